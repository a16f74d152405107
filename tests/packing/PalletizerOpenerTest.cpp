// The main window's "Укладка на поддон" opens the palletizer with its own values after the full
// calculation.
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include "main/BottleWindowFixture.h"
#include "packing/PalletizerPreview.h"
#include "platform/Errors.h"

using namespace rz;

TEST_F(BottleWindowTest, PalletButtonOpensThePalletizerWithTheCalculatedBox) {
    Set("Edit27", "1200");
    Set("Edit28", "1000");
    Set("Edit29", "1600");
    QJsonObject seen;
    fake.onModal = [&](QDialog* dialog) {
        auto* preview = qobject_cast<TPalletizerPreviewForm*>(dialog);
        EXPECT_NE(preview, nullptr);
        if (preview) seen = preview->Inspect();
        return 0;
    };
    window->Button9->click();
    ASSERT_FALSE(seen.isEmpty()) << (fake.messages.empty() ? "" : fake.messages.back().text.toStdString());
    EXPECT_EQ(seen["class"].toString(), "TPalletizerPreviewForm");

    const double board = StrToFloat(Text("Edit16"));
    const QJsonObject v = seen["values"].toObject();
    EXPECT_DOUBLE_EQ(v["FBoxLength"].toDouble(), StrToFloat(Text("Edit45")) + 2 * board);
    EXPECT_DOUBLE_EQ(v["FBoxWidth"].toDouble(), StrToFloat(Text("Edit46")) + 2 * board);
    EXPECT_DOUBLE_EQ(v["FBoxHeight"].toDouble(), StrToFloat(Text("Edit47")) + 2 * board);
    // 150 mm of the 1600 belong to the pallet.
    EXPECT_EQ(v["FLayers"].toInt(), static_cast<int>(1450 / v["FBoxHeight"].toDouble()));
    EXPECT_TRUE(seen["texts"].toObject()["FInfo"].toString().startsWith(
        "Поддон: 1200.0 × 1000.0 мм; предельная высота укладки: 1600.0 мм\r\n"));
}

TEST_F(BottleWindowTest, PalletButtonWithATextForANumberOpensNothing) {
    Set("Edit29", "abc");
    fake.onModal = [](QDialog*) {
        ADD_FAILURE() << "opened";
        return 0;
    };
    window->Button9->click();
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, "'abc' is not a valid floating point value");
}

// A pallet typed with two zeros too many: the calculation stops with the count, so no window shows
// a wrapped or clipped one.
TEST_F(BottleWindowTest, PalletOfTooManyBoxesStopsWithTheCountAndOpensNothing) {
    const QString total = Text("Label68");
    Set("Edit27", "120000");
    Set("Edit28", "100000");
    fake.onModal = [](QDialog*) {
        ADD_FAILURE() << "opened";
        return 0;
    };
    window->Button9->click();
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text,
              "Слишком много ящиков на поддоне: 1914241 (расчёт допускает не более 65535). "
              "Проверьте размеры поддона и ящика.");
    EXPECT_EQ(Text("Label68"), total);  // the results panel keeps what it had
}

TEST(PalletizerPreview, LayerOfTooManyBoxesIsRefusedWithTheCount) {
    try {
        TPalletizerPreviewForm preview(nullptr, 1, 1, 1, 0, 0, 1200, 800, 1150, 150);
        ADD_FAILURE() << "opened with " << preview.Inspect()["values"].toObject()["FPerLayer"].toInt();
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(),
                  "Слишком много ящиков в слое: 960000 (расчёт допускает не более 65535). "
                  "Проверьте размеры поддона и ящика.");
    }
}

// A typed box 250 mm high stands in 5 layers of 1450 mm: the pallet tab, the pallet count and the
// palletizer all count 5, not the bottle's 7.
TEST_F(BottleWindowTest, TypedBoxHeightGivesTheLayersEveryPlaceCounts) {
    window->Button2Click(nullptr);
    EXPECT_EQ(Text("Edit30"), "7");
    Set("Edit47", "250");
    ASSERT_TRUE(window->manualBoxDimensions());
    window->Button2Click(nullptr);
    EXPECT_EQ(Text("Edit30"), "5");
    EXPECT_EQ(window->model().state.BoxesPerPallet, 125);
    QJsonObject values;
    fake.onModal = [&](QDialog* dialog) {
        if (auto* preview = qobject_cast<TPalletizerPreviewForm*>(dialog))
            values = preview->Inspect()["values"].toObject();
        return 0;
    };
    window->Button9->click();
    EXPECT_EQ(values["FLayers"].toInt(), 5);
    EXPECT_EQ(values["FTotal"].toInt(), 125);
}

TEST_F(BottleWindowTest, DensestLayerCheckBoxGivesThePalletizerTheDensestLayer) {
    Set("Edit28", "1200");  // 29 boxes a layer in three blocks, 30 in the densest layer
    QJsonObject seen;
    fake.onModal = [&](QDialog* dialog) {
        if (auto* preview = qobject_cast<TPalletizerPreviewForm*>(dialog)) seen = preview->Inspect();
        return 0;
    };
    window->Button9->click();
    EXPECT_EQ(seen["values"].toObject()["FPerLayer"].toInt(), 29);
    window->DensestLayerCheckBox->setChecked(true);
    window->Button9->click();
    EXPECT_EQ(seen["values"].toObject()["FPerLayer"].toInt(), 30);
    EXPECT_EQ(seen["values"].toObject()["FTotal"].toInt(), window->model().state.BoxesPerPallet);
    EXPECT_EQ(seen["placements"].toArray().size(), 30);
}
