#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <cmath>

#include "main/BottleWindowFixture.h"
#include "bottle/DiameterSearch.h"
#include "platform/ImageView.h"
#include "platform/TabSheet.h"

using namespace rz;

TEST_F(BottleWindowTest, SearchOnTheDefaultsFindsTheCheapestOfTheScannedDiameters) {
    window->Button6Click();
    ASSERT_TRUE(fake.messages.empty());
    EXPECT_EQ(window->PageControl1->currentIndex(), 4);
    EXPECT_FALSE(window->model().state.SearchActive);

    // An independent scan through the published criterion over the same hundred factors.
    window->Button2Click(nullptr);
    window->model().state.SearchActive = true;
    double best = 1e9, bestX = 0;
    for (double x : ScanFactors(50.0 / 58, 65.0 / 58)) {
        const double c = window->calccrit(x - 1);
        if (c < best) best = c, bestX = x;
    }
    window->model().state.SearchActive = false;

    EXPECT_EQ(Text("Label81"), FormatDecimals(best, 3) + " у.е.");
    EXPECT_EQ(Text("Label125"), FormatDecimals(bestX, 3));
    EXPECT_EQ(Text("Edit2"), FormatDecimals(bestX, 2));
    EXPECT_EQ(Text("Label58"), FormatDecimals(58 * bestX, 2));
    EXPECT_EQ(Text("Label74"), FormatDecimals(best, 2));
    // The entered design itself (x = 1) is evaluated like the full calculation prices it.
    window->Button2Click(nullptr);
    EXPECT_EQ(FormatDecimals(window->calccrit(0), 3), Text("Label68"));
}

TEST_F(BottleWindowTest, SearchedVariantKeepsTheVolumeAndCanBeWrittenBack) {
    window->Button6Click();
    const double x = StrToFloat(Text("Label125"));
    ASSERT_NE(x, 1.0);
    const double target = window->model().state.TargetVolume;
    EXPECT_NEAR(window->model().geometry.Volume, target, target * 0.002);
    window->CheckBox12->setChecked(true);
    window->Button8Click();
    // Label125 shows the factor to 3 decimals; the written diameters carry the exact one.
    EXPECT_NEAR(StrToFloat(Text("Edit3")), 58 * x, 58 * 0.0005 + 0.005);
    EXPECT_NEAR(StrToFloat(Text("Edit33")), 24 * x, 24 * 0.0005 + 0.005);
    EXPECT_EQ(Text("Edit3"), FormatDecimals(window->model().profile.D[0], 2));
    EXPECT_NE(Text("Edit1"), "200");
    window->Button2Click(nullptr);
    EXPECT_NEAR(window->model().state.TargetVolume, target, target * 0.01);
}

TEST_F(BottleWindowTest, WriteBackOnlyWhenTheHeightMovedMoreThanOneMillimetre) {
    window->Button2Click(nullptr);
    Set("Edit2", "1.001");  // a tiny change of diameter: the height moves less than 1 mm
    window->Button3Click();
    window->Button8Click();
    EXPECT_EQ(Text("Edit3"), "58");
    Set("Edit2", "1.1");
    window->Button3Click();
    window->CheckBox12->setChecked(false);
    window->Button8Click();
    EXPECT_EQ(Text("Edit3"), FloatToStr(58 * 1.1));  // full precision without rounding
    EXPECT_EQ(Text("Edit4"), "0");
}

TEST_F(BottleWindowTest, CriterionForAFactor) {
    window->Button2Click(nullptr);
    Set("Edit2", "1");
    window->Button3Click();
    EXPECT_EQ(Text("Label74"), Text("Label68"));
}

TEST_F(BottleWindowTest, SearchFailuresShowTheirMessageAndTheNextSearchWorks) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> edits;
        std::vector<QCheckBox*> unchecked;
        const char* message;
    } cases[] = {
        // No point is scanned: the initial minima stand, and the factor 10000 prices no pallet.
        {"empty range", {{"Edit24", "70"}}, {}, "Floating point division by zero"},
        {"flat criterion",
         {},
         {window->CheckBox8, window->CheckBox9, window->CheckBox10, window->CheckBox11},
         "Floating point division by zero"},
        // Cells of no width: boxes of partitions alone, more on the pallet than a count can say.
        {"no diameters",
         {{"Edit3", "0"}, {"Edit5", "0"}, {"Edit7", "0"}, {"Edit9", "0"}, {"Edit31", "0"}, {"Edit33", "0"}},
         {},
         "Слишком много ящиков на поддоне: 116662 (расчёт допускает не более 65535). "
         "Проверьте размеры поддона и ящика."},
        {"radius not a number", {{"Edit44", "abc"}}, {}, "'abc' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        TFBottle fresh(TFBottle::Options{false, false, false});
        fake.messages.clear();
        for (const auto& [name, value] : c.edits) fresh.findChild<QLineEdit*>(name)->setText(value);
        for (QCheckBox* box : c.unchecked) fresh.findChild<QCheckBox*>(box->objectName())->setChecked(false);
        fresh.Guarded([&] { fresh.Button6Click(); });
        // The error that stopped the search is the last thing shown.
        ASSERT_FALSE(fake.messages.empty()) << c.what;
        EXPECT_EQ(fake.messages.back().text, c.message) << c.what;
    }
    fake.messages.clear();
    Command([&] { window->Button6Click(); });
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleWindowTest, GraphGoesToTheClipboard) {
    window->Image4->setPicture(QImage(300, 200, QImage::Format_RGB888));
    window->Button6Click();
    window->N1Click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(300, 200));
    // The blue curve is on it.
    bool blue = false;
    for (int x = 0; x < copied.width() && !blue; ++x)
        for (int y = 0; y < copied.height() && !blue; ++y) blue = copied.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}

TEST_F(BottleWindowTest, TheGraphFitsItsTabAndSurvivesShowingIt) {
    window->show();
    QApplication::processEvents();
    window->Button6Click();
    window->grab();  // polishes the hidden pages, as painting the window does
    QApplication::processEvents();
    const QImage& graph = window->Image4->picture();
    EXPECT_EQ(graph.size(), window->TabSheet5->size());
    EXPECT_GT(graph.width(), 400);
    bool blue = false;
    for (int x = 0; x < graph.width() && !blue; ++x)
        for (int y = 0; y < graph.height() && !blue; ++y) blue = graph.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}

TEST_F(BottleWindowTest, ASearchWithADerivedGlassPriceRanksWithThatPrice) {
    window->CheckBox3->setChecked(true);
    Set("Edit23", "1.5");  // three times the default glass cost: narrower bottles win
    window->Button6Click();
    const QStringList first = {Text("Label81"), Text("Label125"), Text("Label120"), Text("Label123")};
    window->Button6Click();  // runs forward from the derived price shown in Edit13
    const QStringList second = {Text("Label81"), Text("Label125"), Text("Label120"), Text("Label123")};
    EXPECT_EQ(first, second);
    EXPECT_NE(StrToFloat(Text("Edit13")), 4000);
}
