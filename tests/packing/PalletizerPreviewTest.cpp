// The palletizer window: its counts, its summary, its drawing, its size and its exports.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

#include "packing/PalletizerFixture.h"
#include "packing/PalletizerScheme.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

// The stack picture's base yellow and its two shades, each channel scaled by 0.75 and 0.5 (255 ×
// 0.75 = 191.25 gives 191, 255 × 0.5 = 127.5 gives 128).
const QColor kYellow(255, 255, 0), kShade75(191, 191, 0), kShade50(128, 128, 0);
// The divider between the two halves, the plan's box outlines, and the pallet where no box covers
// it.
const QColor kSilver(192, 192, 192), kNavy(0, 0, 128), kPalletGrey(232, 232, 232);

}  // namespace

// With no arguments the box is 394 × 294 × 294 inside and 3 mm of board on each side, so it is 400
// × 300 × 300 outside.
TEST_F(PalletizerFixture, WorkedExampleCountsAndSummary) {
    TPalletizerPreviewForm& w = Open();
    EXPECT_EQ(w.windowTitle(), "Паллетировщик — схема укладки ящиков");
    const QJsonObject v = Values();
    EXPECT_EQ(v["FBoxLength"].toDouble(), 400);
    EXPECT_EQ(v["FBoxWidth"].toDouble(), 300);
    EXPECT_EQ(v["FBoxHeight"].toDouble(), 300);
    EXPECT_EQ(v["FRenderPalletLength"].toDouble(), 1200);
    EXPECT_EQ(v["FRenderPalletWidth"].toDouble(), 1000);
    EXPECT_EQ(v["FOpt"].toDouble(), 2);
    EXPECT_EQ(v["FPerLayer"].toInt(), 10);
    // 1600 − 150 = 1450 mm of stack height, and 1450 / 300 = 4.83 whole layers gives 4.
    EXPECT_EQ(v["FLayers"].toInt(), 4);
    EXPECT_EQ(v["FTotal"].toInt(), 40);
    EXPECT_EQ(w.FInfo->text(),
              "Поддон: 1200.0 × 1000.0 мм; предельная высота укладки: 1600.0 мм\r\n"
              "Ящик: внутренний 394.0 × 294.0 × 294.0 мм; наружный 400.0 × 300.0 × 300.0 мм\r\n"
              "Картон: толщина 3.0 мм, плотность 520.0 г/м². В слое: 10; слоёв: 4; всего: 40 ящиков.");

    // Each placement is [x, y, length, width] in millimetres. Box 5 lies lengthwise at (800, 300),
    // and box 6 lies turned (300 × 400) at (0, 600) in the band across the pallet.
    const QJsonArray placements = w.Inspect()["placements"].toArray();
    ASSERT_EQ(placements.size(), 10);
    EXPECT_EQ(placements[5].toArray(), (QJsonArray{800, 300, 400, 300}));
    EXPECT_EQ(placements[6].toArray(), (QJsonArray{0, 600, 300, 400}));
}

TEST_F(PalletizerFixture, WindowSizeAndMinimum) {
    TPalletizerPreviewForm& w = Open();
    Show();
    // The paint area is the window less 92 pixels of height, and Picture() has the paint area's
    // size.
    EXPECT_EQ(w.size(), QSize(1080, 700));
    EXPECT_EQ(w.FPaint->size(), QSize(1080, 700 - 92));
    EXPECT_EQ(w.Picture().size(), QSize(1080, 608));
    // A resize below the minimum is held at 820 × 560, and the picture keeps the same 92-pixel
    // difference.
    w.resize(300, 200);
    EXPECT_EQ(w.size(), QSize(820, 560));
    EXPECT_EQ(w.Picture().size(), QSize(820, 468));
}

TEST_F(PalletizerFixture, PlanAlternatesColoursFromLightOrangeWithNavyOutlines) {
    TPalletizerPreviewForm& w = Open();
    Show();
    const QImage picture = w.Picture();
    // Left half 540 x 608: s = min(492 / 1200, 536 / 1000) = 0.41; the pallet is 492 x 410 pixels at
    // (24, 117).
    EXPECT_EQ(At(picture, 106, 178), QColor(255, 216, 168));  // box 0: (0, 0) 400 x 300
    EXPECT_EQ(At(picture, 270, 178), QColor(168, 212, 255));  // box 1: (400, 0)
    EXPECT_EQ(At(picture, 85, 445), QColor(255, 216, 168));   // box 6: (0, 600) 300 x 400
    EXPECT_EQ(At(picture, 208, 445), QColor(168, 212, 255));  // box 7: (300, 600)
    // y = 117 is the pallet's top edge, so box 0's outline, drawn over it, wins there.
    EXPECT_EQ(At(picture, 106, 117), kNavy);                  // box 0's top edge over the pallet's
    // x = 540 is half of the 1080-pixel picture, where the plan ends and the stack picture begins.
    EXPECT_EQ(At(picture, 540, 15), kSilver);                 // the divider above the stack picture
}

TEST_F(PalletizerFixture, PlanShowsThePalletWhereNoBoxLies) {
    // Boxes of 500 x 500 leave a 200 mm strip of the 1200 mm pallet free.
    PreviewArguments a;
    // 494 + 2 × 3 = 500 mm outside, so 2 boxes go along 1200 and 2 across 1000. That leaves
    // 1000..1200 of the length bare.
    a.innerLength = a.innerWidth = 494;
    TPalletizerPreviewForm& w = Open(a);
    Show();
    EXPECT_EQ(Values()["FPerLayer"].toInt(), 4);
    const QImage picture = w.Picture();
    // 1100 mm lies in the bare strip, giving x = 24 + 451. y = 117 + 205 is halfway across the
    // 410-pixel pallet.
    EXPECT_EQ(At(picture, 24 + static_cast<int>(1100 * 0.41), 117 + 205), kPalletGrey);
    // One pixel in from the pallet's left edge, box 0's outline covers the pallet grey.
    EXPECT_EQ(At(picture, 24 + 1, 117 + 205), kNavy);
}

TEST_F(PalletizerFixture, StackPictureShadesTheBoxesInTheRightHalf) {
    TPalletizerPreviewForm& w = Open();
    Show();
    const QImage picture = w.Picture();
    // Rows 28..597 of the right half hold the stack, and each of its three face colours covers
    // over 1000 pixels there. The plan uses other colours, so the left half has no yellow.
    EXPECT_GT(Count(picture, kYellow, 540, 28, 1080, 598), 1000);
    EXPECT_GT(Count(picture, kShade75, 540, 28, 1080, 598), 1000);
    EXPECT_GT(Count(picture, kShade50, 540, 28, 1080, 598), 1000);
    EXPECT_EQ(Count(picture, kYellow, 0, 0, 540, 608), 0);
}

TEST_F(PalletizerFixture, BadSizesOpenTheWindowWithZerosAndTitlesOnly) {
    struct Case {
        const char* name;
        PreviewArguments arguments;
    };
    // Builds the worked example's arguments with one field changed.
    auto with = [](auto change) {
        PreviewArguments a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"AllZero", PreviewArguments{0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ZeroPalletLength", with([](PreviewArguments& a) { a.palletLength = 0; })},
        {"NegativePalletWidth", with([](PreviewArguments& a) { a.palletWidth = -1000; })},
        {"NegativeBoxHeight", with([](PreviewArguments& a) { a.innerHeight = -400; })},
        // The board is part of the outer size: an inner width of -6 with 3 mm board is no box.
        {"ZeroOuterBoxWidth", with([](PreviewArguments& a) { a.innerWidth = -6; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPalletizerPreviewForm& w = Open(c.arguments);
        Show();
        const QJsonObject v = Values();
        EXPECT_EQ(v["FPerLayer"].toInt(), 0);
        EXPECT_EQ(v["FLayers"].toInt(), 0);
        EXPECT_EQ(v["FTotal"].toInt(), 0);
        EXPECT_EQ(v["FRenderPalletLength"].toDouble(), 0);
        EXPECT_TRUE(w.Placements().empty());
        const QString info = w.FInfo->text();
        // Zero or negative sizes must not leak a division by zero into the summary as inf or nan.
        EXPECT_FALSE(info.contains("inf", Qt::CaseInsensitive) || info.contains("nan", Qt::CaseInsensitive))
            << info.toStdString();
        EXPECT_TRUE(info.endsWith("В слое: 0; слоёв: 0; всего: 0 ящиков.")) << info.toStdString();
        // Only the titles: below them the drawing is white but for the divider.
        const QImage picture = w.Picture();
        // 608 − 40 = 568 rows below the titles, across all 540 columns of the left half.
        EXPECT_EQ(Count(picture, Qt::white, 0, 40, 540, 608), 540 * 568);
        // Starts at 541 to skip the divider column at 540, leaving 539 columns.
        EXPECT_EQ(Count(picture, Qt::white, 541, 40, 1080, 608), 539 * 568);
    }
}

TEST_F(PalletizerFixture, NegativeBoardAndPalletHeightCountAsZero) {
    PreviewArguments a;
    a.innerLength = 400;
    a.innerWidth = 300;
    a.innerHeight = 300;
    a.boardThickness = -3;
    a.boardDensity = -520;
    // A negative board counts as no board, so the outer box equals the inner 400 × 300 × 300. The
    // negative pallet height counts as zero.
    a.palletHeight = -150;
    TPalletizerPreviewForm& w = Open(a);
    const QJsonObject v = Values();
    EXPECT_EQ(v["FBoxLength"].toDouble(), 400);
    // 1600 / 300 = 5.33 gives 5 layers, and 5 × 10 gives the total of 50.
    EXPECT_EQ(v["FLayers"].toInt(), 5);  // 1600 / 300 with no pallet below
    EXPECT_TRUE(w.FInfo->text().endsWith(
        "Картон: толщина 0.0 мм, плотность 0.0 г/м². В слое: 10; слоёв: 5; всего: 50 ящиков."));
}

TEST_F(PalletizerFixture, StackLowerThanThePalletShowsOneLayerAndAnEmptyPallet) {
    PreviewArguments a;
    // 100 mm is below the 150 mm pallet, so no layer fits, yet the plan still lays out one layer.
    a.stackHeight = 100;
    TPalletizerPreviewForm& w = Open(a);
    Show();
    const QJsonObject v = Values();
    EXPECT_EQ(v["FPerLayer"].toInt(), 10);
    EXPECT_EQ(v["FLayers"].toInt(), 0);
    EXPECT_EQ(v["FTotal"].toInt(), 0);
    EXPECT_EQ(w.Placements().size(), 10u);
    const QImage picture = w.Picture();
    // The same pixel as box 0 in the worked example, since the plan does not depend on the stack
    // height.
    EXPECT_EQ(At(picture, 106, 178), QColor(255, 216, 168));
    // The pallet base is still drawn.
    EXPECT_GT(Count(picture, kYellow, 540, 28, 1080, 598), 0);
}

TEST_F(PalletizerFixture, ResizingRescalesBothPictures) {
    TPalletizerPreviewForm& w = Open();
    Show();
    const QImage large = w.Picture();
    // At 820 × 560 the picture is 820 × 468, and each half is 410 pixels wide.
    w.resize(820, 560);
    const QImage small = w.Picture();
    EXPECT_LT(Count(small, QColor(255, 216, 168), 0, 0, 410, 468), Count(large, QColor(255, 216, 168), 0, 0, 540, 608));
    EXPECT_LT(Count(small, kYellow, 410, 0, 820, 468), Count(large, kYellow, 540, 0, 1080, 608));
    // The divider follows the new half width.
    EXPECT_EQ(At(small, 410, 15), kSilver);
}

TEST_F(PalletizerFixture, ContextMenuSavesThePatternAndCopiesThePicture) {
    TPalletizerPreviewForm& w = Open();
    Show();
    QTemporaryDir dir;
    const QString csv = dir.filePath("layer.csv");
    // Each queued answer serves one save dialog. Once the queue is empty, the next dialog returns
    // as cancelled.
    services_.saveAnswers.push_back(csv);
    w.FSavePatternItem->trigger();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's lines end in "\r\n", so splitting on '\n' leaves the '\r' on each.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    // Pallet length and width, the box's outer sizes, then per layer, layers and total.
    EXPECT_EQ(lines[1], "1200,1000,400,300,300,10,4,40\r");
    // One row per box: its number from 1, x, y, length, width and 1 when the box is turned. Box 10
    // at (900, 600) is turned.
    EXPECT_EQ(lines[4], "1,0,0,400,300,0\r");
    EXPECT_EQ(lines[13], "10,900,600,300,400,1\r");
    EXPECT_EQ(services_.saveDialogTitles.back(), "Сохранить схему укладки");

    // Cancelled: nothing written, nothing shown.
    w.FSavePatternItem->trigger();
    EXPECT_TRUE(services_.messages.empty());

    // A file that cannot be written: the message, and the window stays.
    services_.saveAnswers.push_back(dir.filePath("missing/folder/layer.json"));
    w.FSavePatternItem->trigger();
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_TRUE(services_.messages[0].text.startsWith("Cannot create file"));

    w.FCopyItem->trigger();
    // The clipboard may hand back another pixel format, so it is converted before comparing with
    // the picture.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.Picture());
}

TEST_F(PalletizerFixture, ExportWritesThePatternForTheBatchCommand) {
    TPalletizerPreviewForm& w = Open(PreviewArguments{394, 294, 294, 3, 520, 1000, 1200, 1600, 150});
    QTemporaryDir dir;
    // Export refuses a kind it does not know and returns false.
    EXPECT_FALSE(w.Export("dxf", dir.filePath("x.dxf")));
    ASSERT_TRUE(w.Export("pattern", dir.filePath("p.json")));
    QFile file(dir.filePath("p.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The pallet is given as 1000 × 1200 here.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // The pallet turned: the pattern lies on 1200 x 1000.
    EXPECT_EQ(root["pallet"].toObject()["length"].toDouble(), 1200);
    EXPECT_EQ(root["pallet"].toObject()["width"].toDouble(), 1000);
    EXPECT_EQ(root["boxes"].toArray().size(), 10);
    // Box 5 lies lengthwise and box 6 across, as in the worked example's placements.
    EXPECT_FALSE(root["boxes"].toArray()[5].toObject()["turned"].toBool());
    EXPECT_TRUE(root["boxes"].toArray()[6].toObject()["turned"].toBool());
}

TEST_F(PalletizerFixture, EnglishTextsComeFromTheLanguageFile) {
    // The language is loaded before Open, so the window builds its texts from the English file.
    rz::SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    ASSERT_TRUE(rz::LoadLanguage("English.lng"));
    TPalletizerPreviewForm& w = Open();
    EXPECT_EQ(w.windowTitle(), "Palletizer — box stacking scheme");
    EXPECT_EQ(w.FInfo->text(),
              "Pallet: 1200.0 × 1000.0 mm; stack height limit: 1600.0 mm\r\n"
              "Box: inner 394.0 × 294.0 × 294.0 mm; outer 400.0 × 300.0 × 300.0 mm\r\n"
              "Board: thickness 3.0 mm, grammage 520.0 g/m². Per layer: 10; layers: 4; total: 40 boxes.");
    EXPECT_EQ(w.FCopyItem->text(), "Copy");
    EXPECT_EQ(w.FSavePatternItem->text(), "Save layer pattern…");
}
