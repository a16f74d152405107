// The box blank window: its size and menu, drawing anew at every size, the clipboard, the DXF
// save and what it tells the batch command.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonObject>
#include <QMenuBar>
#include <QTemporaryDir>

#include "box/BlankPicture.h"
#include "box/PojasBoxBlank.h"
#include "platform/Errors.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

class BoxBlankWindow : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    }

    // Shown without a screen at its own size, as the batch command shows it.
    std::unique_ptr<TPojasBoxBlankForm> Shown(double glue = 45, int type = 0, double L = 300) {
        // The defaults give the worked box: L = 300, then 200, 100, board 3, glue flap 45 and type
        // 0. Every test that checks x1 = 208, x5 = 795 or the slotted title relies on these
        // values.
        auto form = std::make_unique<TPojasBoxBlankForm>(nullptr, L, 200, 100, 3, glue, type);
        // WA_DontShowOnScreen lets show() lay out and size the window without a display.
        // processEvents() then runs the pending resize and drawing before anything is checked.
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Tests queue file names in saveAnswers. They read what the window asked in saveDialogTitles
    // and what it said in messages.
    test::FakeServices fake;
};

}  // namespace

TEST_F(BoxBlankWindow, ClientAreaIs900By650BelowItsMenuWithTheDrawing) {
    auto form = Shown();
    EXPECT_STREQ(form->metaObject()->className(), "TPojasBoxBlankForm");
    EXPECT_EQ(form->windowTitle(), "Развёртка ящика");
    EXPECT_EQ(form->FImage->size(), QSize(900, 650));
    // QRect::bottom() is inclusive, so the "+ 1" means the image starts on the first row under the
    // menu, with no gap or overlap.
    EXPECT_EQ(form->FImage->geometry().top(), form->FMenu->geometry().bottom() + 1);
    EXPECT_EQ(form->Picture().size(), QSize(900, 650));
    // The copy test converts the clipboard image to this format before comparing it with
    // Picture().
    EXPECT_EQ(form->Picture().format(), QImage::Format_RGB888);
    QStringList items;
    for (const QAction* item : form->FMenu->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{"Копировать", "Сохранить DXF…", "Выход"}));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    // The drawing: the worked 0201 blank.
    const QJsonObject values = form->Inspect()["values"].toObject();
    // At the default 900 px width the scale is 725 / 1057. Here 725 = 900 − 175, which is the same
    // (width − 175) / 1057 rule the resize test checks at 700 px.
    EXPECT_EQ(values["x1"].toDouble(), 208);
    EXPECT_EQ(values["gd"].toDouble(), 78);
}

TEST_F(BoxBlankWindow, GlueFlapOfZeroOrLessIsTheUsual45) {
    for (double glue : {0.0, -10.0}) {
        auto form = Shown(glue);
        // Both 0 and −10 become 45. The glue flap's free edge x5 then lands on 795, the same as
        // the default blank.
        EXPECT_EQ(form->FGlue, 45);
        EXPECT_EQ(form->Inspect()["values"].toObject()["x5"].toDouble(), 795) << glue;
    }
    auto wide = Shown(60);
    EXPECT_EQ(wide->FGlue, 60);
    // With a 60 mm flap the divisor grows by exactly the extra 15 mm, from 1057 to 1072. The
    // usable width stays 900 − 175 = 725.
    EXPECT_DOUBLE_EQ(wide->Inspect()["values"].toObject()["scale"].toDouble(), 725.0 / 1072);
}

TEST_F(BoxBlankWindow, ResizingDrawsAnewAtTheNewSizeAndCopyTakesThatPicture) {
    auto form = Shown();
    // The menu's height is taken as the window height minus the image height. The resize can then
    // ask for an exact 700 × 500 client area.
    const int menu = form->height() - form->FImage->height();
    form->resize(700, 500 + menu);
    QApplication::processEvents();
    EXPECT_EQ(form->FImage->size(), QSize(700, 500));
    EXPECT_EQ(form->Picture().size(), QSize(700, 500));
    // The scale is (700 − 175) / 1057 ≈ 0.497, so the redraw uses the new width, not the old 900.
    EXPECT_DOUBLE_EQ(form->Inspect()["values"].toObject()["scale"].toDouble(), (700.0 - 175) / 1057);

    form->FCopyItem->trigger();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(700, 500));
    // The clipboard may hand the image back in another format, so it is converted before the pixel
    // comparison.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB888), form->Picture());
}

TEST_F(BoxBlankWindow, UnderAHundredPixelsThePictureIsLeftAsItWas) {
    auto form = Shown();
    // The window's minimum keeps a user well above this; the drawing keeps its rule all the same.
    form->setMinimumSize(0, 0);
    const QImage before = form->Picture();
    const int menu = form->height() - form->FImage->height();
    // The image widget takes the 99 px width, but Picture() stays the old 900 × 650 drawing. Under
    // 100 px in either direction nothing is redrawn.
    form->resize(99, 400 + menu);
    QApplication::processEvents();
    EXPECT_EQ(form->FImage->width(), 99);
    EXPECT_EQ(form->Picture(), before);
    form->resize(400, 99 + menu);
    QApplication::processEvents();
    EXPECT_EQ(form->Picture(), before);
    form->resize(400, 100 + menu);
    QApplication::processEvents();
    // At exactly 100 px the picture is redrawn at 400 × 100. The slotted blank needs more height
    // than that, so it comes out blank.
    EXPECT_EQ(form->Picture().size(), QSize(400, 100));  // white: no room for the 0201 blank
}

// Made as small as it goes, the window still shows the whole title and keeps every label of the
// blank inside the picture: 640 x 480 below the menu, wider where a title needs it.
TEST_F(BoxBlankWindow, TheSmallestWindowShowsTheWholeTitleAndEveryLabel) {
    // inkIn counts pixels with grey below 128 inside the rectangle. It walks to right() and
    // bottom() inclusive, as QRect defines them.
    auto inkIn = [](const QImage& picture, QRect area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) ink += qGray(picture.pixel(x, y)) < 128;
        return ink;
    };
    // Twelve cases: two languages, three box types and two box sizes. The second size makes the
    // box taller than it is long.
    for (const char* language : {"Russian.lng", "English.lng"})
        for (int type : {0, 1, 2})
            for (const BoxBlankValues& box :
                 {BoxBlankValues{300, 200, 100, 3, 45, type}, BoxBlankValues{235, 176, 201, 3, 45, type}}) {
                SCOPED_TRACE(QStringLiteral("%1, type %2, %3 mm").arg(language).arg(type).arg(box.L).toStdString());
                ASSERT_TRUE(LoadLanguage(language));
                TPojasBoxBlankForm form(nullptr, box.L, box.B, box.H, box.W, box.Glue, box.BoxType);
                form.setAttribute(Qt::WA_DontShowOnScreen);
                form.show();
                // resize(1, 1) is clamped to the window's minimum. The client area therefore comes
                // out at the least size, 640 × 480.
                form.resize(1, 1);
                QApplication::processEvents();
                ASSERT_EQ(form.FImage->size(), QSize(640, 480));
                const QImage picture = form.Picture();
                EXPECT_TRUE(form.Inspect()["values"].toObject()["drawn"].toBool());
                // Nothing reaches the picture's edges: no title runs out, no label is pushed off.
                EXPECT_EQ(inkIn(picture, QRect(0, 0, 3, 480)), 0);
                EXPECT_EQ(inkIn(picture, QRect(637, 0, 3, 480)), 0);
                // The title plus the left margin on both sides fits in the least width, so the
                // minimum was not widened for these boxes.
                EXPECT_LE(BlankTitleWidth(box) + 2 * kBlankTitleLeft, 640);
            }
    // A title longer than the picture's least width widens the window.
    const BoxBlankValues large{1234567.8, 2345678.9, 3456789.1, 12.5, 45, 2};
    TPojasBoxBlankForm form(nullptr, large.L, large.B, large.H, large.W, large.Glue, large.BoxType);
    EXPECT_GT(BlankTitleWidth(large) + 2 * kBlankTitleLeft, 640);
    // The window is never shown here. The widened minimum is set when the window is constructed,
    // as the title width plus twice kBlankTitleLeft.
    EXPECT_EQ(form.minimumWidth(), BlankTitleWidth(large) + 2 * kBlankTitleLeft);
}

TEST_F(BoxBlankWindow, ExitClosesTheWindow) {
    auto form = Shown();
    ASSERT_TRUE(form->isVisible());
    form->FExitItem->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(BoxBlankWindow, WrapAroundsTellTheirExtent) {
    auto form = Shown(45, 1);
    const QJsonObject window = form->Inspect();
    const QJsonObject values = window["values"].toObject();
    EXPECT_EQ(values["FBoxType"].toInt(), 1);
    // Type 1 reports its overall extent instead of the slotted frame, so frame keys such as x0 are
    // absent.
    EXPECT_EQ(values["extentWidth"].toDouble(), 761);
    EXPECT_EQ(values["extentHeight"].toDouble(), 601);
    // The 520 px of room is 650 − 130, divided by the 601 mm extent height. The height is what
    // limits this blank.
    EXPECT_DOUBLE_EQ(values["scale"].toDouble(), 520.0 / 601);
    EXPECT_FALSE(values.contains("x0"));
    EXPECT_EQ(window["texts"].toObject()["Title"].toString(),
              "Репераунд 4 гр. — развёртка 300.0 × 200.0 × 100.0 мм; картон 3.0 мм");
}

TEST_F(BoxBlankWindow, SaveDxfAsksForAFileAndWritesTheBlank) {
    QTemporaryDir dir;
    const QString file = dir.filePath("blank.dxf");
    // The first save dialog consumes this answer. Later dialogs find the queue empty.
    fake.saveAnswers.push_back(file);
    auto form = Shown();
    form->FSaveDxfItem->trigger();
    EXPECT_EQ(fake.saveDialogTitles, QStringList{"Сохранить DXF"});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray dxf = written.readAll();
    // The file starts and ends with DXF group code 0 lines: a SECTION at the start and EOF at the
    // end.
    EXPECT_TRUE(dxf.startsWith("  0\nSECTION\n"));
    EXPECT_TRUE(dxf.endsWith("  0\nEOF\n"));
    EXPECT_TRUE(fake.messages.empty());

    // Cancelled: nothing written, nothing said.
    form->FSaveDxfItem->trigger();
    EXPECT_EQ(fake.saveDialogTitles.size(), 2);
    EXPECT_TRUE(fake.messages.empty());

    // A folder that does not exist: the error is shown and the window stays.
    fake.saveAnswers.push_back(dir.filePath("missing/blank.dxf"));
    // The parent folder does not exist, so writing fails. The failure appears as exactly one error
    // message.
    form->FSaveDxfItem->trigger();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BoxBlankWindow, NoDxfForSizesWithoutABlank) {
    // A length of 0 gives no type 2 blank. Save then shows a message before any file dialog opens.
    auto form = Shown(45, 2, 0);
    form->FSaveDxfItem->trigger();
    EXPECT_TRUE(fake.saveDialogTitles.isEmpty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Развёртку с такими размерами построить нельзя");
    QTemporaryDir dir;
    // Export("dxf") throws AppError and leaves no file behind. Export("pattern") only yields
    // false.
    EXPECT_THROW(form->Export("dxf", dir.filePath("x.dxf")), AppError);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.dxf")));
    EXPECT_FALSE(form->Export("pattern", dir.filePath("x.json")));
    EXPECT_FALSE(form->Inspect()["values"].toObject()["drawn"].toBool());
}

TEST_F(BoxBlankWindow, SpeaksEnglish) {
    ASSERT_TRUE(LoadLanguage("English.lng"));
    auto form = Shown(45, 2);
    EXPECT_EQ(form->windowTitle(), "Box blank");
    QStringList items;
    for (const QAction* item : form->FMenu->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{"Copy", "Save DXF…", "Close"}));
    EXPECT_EQ(form->Inspect()["texts"].toObject()["Title"].toString(),
              "Wrap-around, 8 panels — blank 300.0 × 200.0 × 100.0 mm; board 3.0 mm");
    auto slotted = Shown();
    EXPECT_EQ(slotted->Inspect()["texts"].toObject()["Title"].toString(),
              "Box blank 300.0 × 200.0 × 100.0 mm; board 3.0 mm");
    // With nothing queued, any dialog would count as cancelled. The message checked below can only
    // come from the check that no blank can be drawn.
    fake.saveAnswers.clear();
    auto none = Shown(45, 0, -1);
    none->FSaveDxfItem->trigger();
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, "No blank can be drawn for these sizes");
}
