// The main window's "Укладка на поддон" opens the palletizer with its own values after the full
// calculation.
#include <QJsonObject>
#include <QPushButton>

#include "main/BottleWindowFixture.h"
#include "packing/PalletizerPreview.h"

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
