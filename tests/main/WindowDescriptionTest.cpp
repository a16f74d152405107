// The main window described for the browser page: captions, units, defaults and tabs read from
// the window's own layout.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QSet>

#include "bottle/DesignParameters.h"
#include "main/BottleWindowFixture.h"
#include "main/WindowDescription.h"
#include "packing/VehicleLoadingForm.h"
#include "packing/VehicleSettings.h"

namespace {

// Builds the JSON description of the fixture's main window once for each test.
class WindowDescriptionTest : public BottleWindowTest {
protected:
    void SetUp() override {
        BottleWindowTest::SetUp();
        // This must follow the base SetUp, which creates the window being described.
        description = rz::DescribeMainWindow(*window);
    }
    // The input of a control and the tab it stands on.
    QJsonObject Input(const QString& control, QString* tab = nullptr) const {
        // Searches every tab's inputs in order and returns the first input whose control matches,
        // storing that tab's own control name when tab is given. When nothing matches, an empty
        // object comes back, so lookups on it give their default values.
        for (const QJsonValue& t : description.value("tabs").toArray())
            for (const QJsonValue& input : t.toObject().value("inputs").toArray())
                if (input.toObject().value("control").toString() == control) {
                    if (tab) *tab = t.toObject().value("control").toString();
                    return input.toObject();
                }
        return {};
    }
    // Joins the caption's parts with '|': a caption of "A" and "B" becomes "A|B", as checked for
    // Edit44 in the results panel.
    static QString Caption(const QJsonObject& object) {
        QStringList texts;
        for (const QJsonValue& text : object.value("caption").toArray()) texts << text.toString();
        return texts.join('|');
    }
    // Filled in SetUp; the tests only read it.
    QJsonObject description;
};

TEST_F(WindowDescriptionTest, EveryInputOfTheWindowIsDescribedOnce) {
    QStringList described;
    for (const QJsonValue& t : description.value("tabs").toArray())
        for (const QJsonValue& input : t.toObject().value("inputs").toArray())
            described << input.toObject().value("control").toString();
    // A list and its set have the same size only when no control is described twice.
    EXPECT_EQ(described.size(), QSet<QString>(described.begin(), described.end()).size());
    // Each design parameter must appear somewhere in the tabs, apart from those skipped just
    // below.
    for (const rz::DesignParameterField& field : rz::DesignParameterFields()) {
        const QString control = QString::fromLatin1(field.control);
        // The angle's up-down is its edit's, the vehicle's inputs are the vehicle window's, and the
        // factor and the radius stand in the results panel.
        if (control == "UpDown4" || control.startsWith("Vehicle") || control == "TripCostEdit" || control == "Edit2" ||
            control == "Edit44")
            continue;
        // An up-down is described through the edit it stands beside: UpDown1 as Edit19, UpDown2 as
        // Edit20, UpDown3 as Edit30.
        const QString shown = control == "UpDown1" ? "Edit19" : control == "UpDown2" ? "Edit20"
                              : control == "UpDown3" ? "Edit30" : control;
        EXPECT_TRUE(described.contains(shown)) << shown.toStdString();
    }
}

TEST_F(WindowDescriptionTest, CaptionsUnitsDefaultsAndTabsAreTheWindows) {
    struct Case {
        // Each case gives a control, the tab expected to hold it, its kind, its default as text,
        // its caption and its unit.
        const char *control, *tab, *kind, *defaultText, *caption, *unit;
    };
    const Case cases[] = {
        {"Edit1", "TabSheet1", "number", "200", "Высота бутылки с горлышком (h)", "мм"},
        {"Edit4", "TabSheet1", "number", "0", "Дно ", ""},                    // D1's caption is not its height's
        {"Edit13", "TabSheet1", "number", "4000", "Стоимость 1 м3 ", "у.е."},  // the currency, not "val"
        {"Edit23", "TabSheet1", "number", "0.5", "Стоимость бутылки", "у.е."}, // the check box beside it
        {"CheckBox12", "TabSheet1", "flag", "1", "Округлять разм.", ""},
        {"RadioGroup4", "TabSheet1", "choice", "0", "Тип бутылки", ""},
        {"Edit45", "TabSheet2", "number", "0", "Внутренние размеры ящика (длина, ширина, высота)", ""},
        {"Edit50", "TabSheet2", "number", "0", "Угол поворота для эллипсов, град.", ""},
        {"Edit19", "TabSheet3", "integer", "4", "Количество ячеек по длине", ""},
        {"Edit51", "TabSheet3", "number", "100", "Высота равна", ""},        // the radio item it belongs to
        {"Edit39", "TabSheet3", "number", "0.25", "Стоимость высечки и сборки одного элемента", "у.е."},
        {"Edit18", "TabSheet4", "number", "1000", "Транспортно-складские расходы на 1 поддон", "у.е."},
        {"Edit27", "TabSheet4", "number", "1200", "Поддон", "х"},
        {"Edit28", "TabSheet4", "number", "1000", "Поддон", "мм"},  // "х" is the length's, not a caption
        {"Edit30", "TabSheet4", "integer", "7", "Число слоёв в укладке", ""},
    };
    for (const Case& c : cases) {
        // Names the control in any failure message, since all cases share one loop.
        SCOPED_TRACE(c.control);
        QString tab;
        const QJsonObject input = Input(c.control, &tab);
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(input.value("kind").toString(), c.kind);
        // Defaults are compared as text, so "0.5" must match exactly and not merely as a number.
        EXPECT_EQ(input.value("default").toString(), QString::fromUtf8(c.defaultText));
        EXPECT_EQ(Caption(input), QString::fromUtf8(c.caption));
        EXPECT_EQ(input.value("unit").toString(), QString::fromUtf8(c.unit));
    }
    // The fallback true counts a missing "enabled" key as enabled, so only an explicit false
    // passes.
    EXPECT_FALSE(Input("Edit4").value("enabled").toBool(true));
    EXPECT_EQ(Input("Edit19").value("maximum").toInt(), 100);
    // The choice lists every item of its radio group: four for RadioGroup5.
    EXPECT_EQ(Input("RadioGroup5").value("items").toArray().size(), 4);
    EXPECT_EQ(Input("Edit13").value("section").toString(), "Стекло");
    EXPECT_EQ(Input("Edit1").value("section").toString(), "Параметры бутылки");
}

TEST_F(WindowDescriptionTest, TheResultsPanelKeepsItsRows) {
    QList<QStringList> rows;
    QJsonObject radius;
    // Each result row is an array of items; the row is reduced to its control names, and Edit44's
    // item is kept for its caption.
    for (const QJsonValue& row : description.value("results").toArray()) {
        QStringList controls;
        for (const QJsonValue& item : row.toArray()) {
            controls << item.toObject().value("control").toString();
            if (controls.back() == "Edit44") radius = item.toObject();
        }
        rows << controls;
    }
    // contains compares whole rows, so both the controls and their order within a row must match.
    EXPECT_TRUE(rows.contains(QStringList({"Label67", "Label68", "Label84"})));
    EXPECT_TRUE(rows.contains(QStringList({"Button2", "Button6"})));
    EXPECT_TRUE(rows.contains(QStringList({"Label117", "Label118", "Edit44"})));
    EXPECT_EQ(Caption(radius), "Радиус окрестн.|лок. минимума");
    // The panel's first row holds Label54 alone.
    EXPECT_EQ(rows.front(), QStringList{"Label54"});
}

TEST_F(WindowDescriptionTest, TheVehicleWindowsInputsAreDescribedFromThatWindow) {
    // The vehicle window is built on its own, with no parent and an empty pallet and choice.
    TVehicleLoadingForm vehicle(nullptr, rz::LoadedPallet{}, 0, rz::VehicleChoice{});
    // activate lays out the children at once instead of waiting for the event loop.
    vehicle.layout()->activate();
    const QJsonObject described =
        rz::DescribeWindowInputs(vehicle, {"VehicleComboBox", "TripCostEdit", "VehicleCostCheckBox", "Edit1"});
    EXPECT_EQ(described.value("caption").toString(), vehicle.windowTitle());
    const QJsonArray inputs = described.value("inputs").toArray();
    // The three inputs keep the order in which they were asked for.
    ASSERT_EQ(inputs.size(), 3);  // Edit1 is no control of that window
    const QJsonObject combo = inputs[0].toObject();
    EXPECT_EQ(combo.value("kind").toString(), "choice");
    EXPECT_EQ(Caption(combo), "Транспорт");
    // The combo's items number as many as the default vehicles.
    EXPECT_EQ(combo.value("items").toArray().size(), static_cast<int>(rz::DefaultVehicles().size()));
    const QJsonObject trip = inputs[1].toObject();
    EXPECT_EQ(Caption(trip), "Стоимость рейса");
    EXPECT_EQ(trip.value("unit").toString(), "у.е.");
    EXPECT_EQ(trip.value("default").toString(), "30000");
    EXPECT_EQ(inputs[2].toObject().value("kind").toString(), "flag");
}

}  // namespace
