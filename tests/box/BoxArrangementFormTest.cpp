// The box arrangement window opened from the main window: its table against the main window's own
// calculation of the same cells, its strength marking against the GOST window, its list and its button.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "box/BoxArrangementForm.h"
#include "box/Gost9142Form.h"
#include "box/Gost9142Texts.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

namespace {

// Opens the arrangement window through its button; `use` gets it once its rows are priced.
template <class Use>
void OpenArrangements(TFBottle& window, test::FakeServices& fake, Use&& use) {
    bool opened = false;
    fake.onModal = [&](QDialog* dialog) {
        auto* form = qobject_cast<TBoxArrangementForm*>(dialog);
        EXPECT_NE(form, nullptr);
        if (!form) return 0;
        opened = true;
        form->WaitForResult();
        use(*form);
        return 0;
    };
    window.BoxArrangementButton->click();
    EXPECT_TRUE(opened);
}

}  // namespace

// Every row applied to the main window gives the main window's own total for those cells.
TEST_F(BottleWindowTest, ArrangementRowsAreTheMainWindowsTotalsForTheirCells) {
    window->Button2Click(nullptr);
    Set("Edit45", "300");  // a typed box: the rows, and the design they are applied to, size it from the bottle
    std::vector<ArrangementRow> rows;
    OpenArrangements(*window, fake, [&](TBoxArrangementForm& form) {
        rows = form.Rows();
        EXPECT_EQ(form.FTable->rowCount(), 44);
        EXPECT_TRUE(form.FApplyButton->isEnabled());  // the cheapest row is selected
    });
    ASSERT_EQ(rows.size(), 44u);
    int applied = 0;
    for (std::size_t i = 0; i < rows.size(); i += 5) {
        if (!rows[i].Priced()) continue;
        OpenArrangements(*window, fake, [&](TBoxArrangementForm& form) {
            form.SelectRow(static_cast<int>(i));
            form.ApplyClick();
            ASSERT_TRUE(form.Chosen());
            EXPECT_EQ(*form.Chosen(), rows[i].cells);
        });
        EXPECT_EQ(window->UpDown1->position(), rows[i].cells.alongLength);
        EXPECT_EQ(window->UpDown2->position(), rows[i].cells.alongWidth);
        EXPECT_FALSE(window->manualBoxDimensions());
        EXPECT_EQ(Text("Label68"), FormatDecimals(rows[i].shares.total, 3)) << i;
        EXPECT_EQ(window->model().state.BoxesPerPallet, rows[i].perPallet) << i;
        EXPECT_EQ(Text("Edit45"), FloatToStr(rows[i].box[0])) << i;
        ++applied;
    }
    EXPECT_GT(applied, 5);
    // Closed without the button, the window changes nothing.
    const int cells = window->UpDown1->position();
    OpenArrangements(*window, fake, [](TBoxArrangementForm& form) { EXPECT_FALSE(form.Chosen()); });
    EXPECT_EQ(window->UpDown1->position(), cells);
}

// The strength window, given a row's box, gross mass and layers under the scenario it was left with,
// shows the row's force and grade; the rows no grade carries are those where it shows an experiment or a
// grade that falls short.
TEST_F(BottleWindowTest, ArrangementStrengthIsTheGostWindowsForTheSameBoxAndStack) {
    Set("Edit42", "2500");  // heavy product: some boxes need more than any grade gives
    Set("Edit29", "2400");
    const Gost9142Scenario scenario{true, false, true, ThreeLayerBoard};
    fake.onModal = [&](QDialog* dialog) {
        auto* gost = qobject_cast<TFGOST914290*>(dialog);
        if (gost) gost->SetScenario(scenario);
        return 0;
    };
    window->Button11->click();  // the scenario the strength window is left with is the one the table uses
    std::vector<ArrangementRow> rows;
    QString scenarioText;
    OpenArrangements(*window, fake, [&](TBoxArrangementForm& form) {
        rows = form.Rows();
        scenarioText = form.FScenario->text();
    });
    EXPECT_EQ(scenarioText, ArrangementScenarioText(scenario));
    int carried = 0, notCarried = 0;
    for (const ArrangementRow& row : rows) {
        if (!row.Priced()) continue;
        TFGOST914290 gost;
        gost.SetScenario(scenario);
        gost.SetInputValues(row.box[0], row.box[1], row.box[2], row.grossMass, false);
        gost.Edit5->setText(QString::number(row.layers));
        gost.Button1Click();
        const std::string cells =
            QStringLiteral("%1 x %2").arg(row.cells.alongLength).arg(row.cells.alongWidth).toStdString();
        EXPECT_EQ(gost.Label10->text(), ShownTexts(row.strength.load).forceText) << cells;
        if (row.carried) {
            ++carried;
            EXPECT_EQ(gost.Label19->text(), GradeText(row.strength.board.grade)) << cells;
        } else {
            ++notCarried;
            EXPECT_TRUE(gost.Label19->text() == ExperimentalText() || gost.Label19->text() == "Т-27") << cells;
        }
    }
    EXPECT_GT(carried, 0);
    EXPECT_GT(notCarried, 0);
}

TEST_F(BottleWindowTest, ArrangementCountsAreEditedAndKeptForTheNextOpening) {
    OpenArrangements(*window, fake, [&](TBoxArrangementForm& form) {
        form.FCountsEdit->setText("12 abc");
        form.FRecalculateButton->click();
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back().text, "Число бутылок в ящике должно быть целым и больше нуля: «abc»");
        form.FCountsEdit->setText("24;12");
        form.FRecalculateButton->click();
        form.WaitForResult();
        EXPECT_EQ(form.FCountsEdit->text(), "24, 12");
        EXPECT_EQ(form.Rows().size(), 14u);
        const QJsonObject description = form.Inspect();
        const QJsonArray described = description["rows"].toArray();
        ASSERT_EQ(described.size(), 14);
        const QJsonObject first = described[0].toObject();
        for (const char* key : {"nL", "nW", "box", "perLayer", "perPallet", "costPerLitre", "shares",
                                "requiredStrength", "grade", "carried"})
            EXPECT_TRUE(first.contains(key)) << key;
        EXPECT_EQ(first["box"].toArray().size(), 3);
        EXPECT_EQ(first["shares"].toObject().keys(), (QStringList{"box", "glass", "lattice", "pallet"}));
    });
    OpenArrangements(*window, fake, [](TBoxArrangementForm& form) { EXPECT_EQ(form.FCountsEdit->text(), "24, 12"); });
}

TEST_F(BottleWindowTest, DensestLayerCheckBoxReachesTheArrangementsAndThePalletizer) {
    Set("Edit28", "1200");  // 29 boxes a layer in three blocks, 30 in the densest layer
    window->DensestLayerCheckBox->setChecked(true);
    window->Button2Click(nullptr);
    EXPECT_EQ(window->model().state.BoxesPerPallet, 210);
    OpenArrangements(*window, fake, [](TBoxArrangementForm& form) {
        for (const ArrangementRow& row : form.Rows())
            if (row.cells == CellArrangement{4, 3}) EXPECT_EQ(row.perLayer, 30);
    });
}
