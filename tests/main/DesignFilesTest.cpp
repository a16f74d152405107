// Design files in the main window: save as and open, a file that is no design, the caption, the
// question before unsaved changes are lost, the recent files, and bottle.ini as it always was.
#include <QContextMenuEvent>
#include <QFile>

#include "bottle/DesignFile.h"
#include "main/BottleWindowFixture.h"
#include "platform/Errors.h"
#include "platform/RecentDesigns.h"
#include "support/FileBytes.h"

using namespace rz;

namespace {

QByteArray ReadFile(const QString& name) { return test::ReadFileBytes(name); }

// bottle.ini as the window has always written it: the texts of Edit1 … Edit49, the check boxes in
// file order, the radio groups, each line ended by CR LF.
QByteArray ControlsInFileOrder(TFBottle& w) {
    QByteArray content;
    auto line = [&](const QString& text) { content += text.toLocal8Bit() + "\r\n"; };
    for (int n = 1; n <= 49; ++n) line(w.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n))->text());
    for (QCheckBox* box : {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5, w.CheckBox6, w.CheckBox9,
                           w.CheckBox7, w.CheckBox8, w.CheckBox10, w.CheckBox11, w.CheckBox12})
        line(box->isChecked() ? "1" : "0");
    for (RadioGroup* group : {w.RadioGroup1, w.RadioGroup2, w.RadioGroup3, w.RadioGroup4, w.RadioGroup5, w.RadioGroup6})
        line(QString::number(group->itemIndex()));
    line(w.DensestLayerCheckBox->isChecked() ? "1" : "0");
    return content;
}

class DesignFilesTest : public BottleWindowTest {
protected:
    QString SaveAs(const QString& name) {
        const QString path = folder.filePath(name);
        fake.saveAnswers.push_back(path);
        EXPECT_TRUE(window->SaveDesignAsClick());
        return path;
    }
};

}  // namespace

TEST_F(DesignFilesTest, BottleIniHoldsTheControlsAsTheyStandAlsoTextsThatAreNoNumbers) {
    Set("Edit2", "");
    Set("Edit19", "abc");   // no position: the last valid one stays, the text is written
    Set("Edit30", "07");    // a position written as typed
    Set("Edit26", "0,5");   // a decimal comma stays as typed
    Set("Edit50", "12.5");  // not saved
    window->CheckBox9->setChecked(false);
    window->RadioGroup4->setItemIndex(-1);
    window->C1Click();
    EXPECT_EQ(ReadFile("bottle.ini"), ControlsInFileOrder(*window));

    // Restored into a fresh window, the same controls give the same file again.
    TFBottle restored(TFBottle::Options{false, false, false});
    EXPECT_THROW(restored.N2Click(), EConvertError);  // line 19 "abc" is no integer ...
    EXPECT_EQ(restored.Edit2->text(), "");            // ... after the lines before it were entered
    Set("Edit19", "5");
    window->C1Click();
    restored.N2Click();
    EXPECT_EQ(ControlsInFileOrder(restored), ControlsInFileOrder(*window));
    EXPECT_EQ(restored.Edit30->text(), "07");
    EXPECT_EQ(restored.UpDown3->position(), 7);
}

TEST_F(DesignFilesTest, RestoringAnotherBoxSizeFromTheMenuIsAnEditOfIt) {
    Set("Edit45", "300");
    window->C1Click();
    window->Button12Click();  // the calculated size again, not manual
    ASSERT_FALSE(window->manualBoxDimensions());
    window->N2Click();
    EXPECT_TRUE(window->manualBoxDimensions());
    EXPECT_EQ(window->Edit45->text(), "300");
}

TEST_F(DesignFilesTest, SaveAsThenOpenGivesTheSameInputsAndResults) {
    Set("Edit1", "230");
    Set("Edit41", "2500");
    window->RadioGroup3->setItemIndex(0);
    window->Button2Click(nullptr);
    const QString path = SaveAs("0.5 l flint.ini");
    EXPECT_EQ(ReadFile(path), ControlsInFileOrder(*window));  // a valid bottle.ini
    EXPECT_EQ(window->DesignFile(), path);

    TFBottle other(TFBottle::Options{false, false, false});
    other.OpenDesignFile(path);
    EXPECT_EQ(ControlsInFileOrder(other), ControlsInFileOrder(*window));
    for (const char* label : {"Label60", "Label62", "Label64", "Label66", "Label68", "Label107", "Label5"})
        EXPECT_EQ(other.findChild<QLabel*>(label)->text(), Text(label)) << label;
    EXPECT_EQ(other.windowTitle(), "Rurozorer — 0.5 l flint.ini[*]");
    EXPECT_FALSE(other.isWindowModified());
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(DesignFilesTest, AFileThatIsNoDesignShowsTheMessageAndChangesNothing) {
    const QString design = SaveAs("kept.ini");
    Set("Edit1", "240");
    const QByteArray before = ControlsInFileOrder(*window);
    ASSERT_TRUE(test::WriteFileBytes(folder.filePath("notes.txt"), "a shopping list\r\nmilk\r\n"));
    fake.openAnswers.push_back(folder.filePath("notes.txt"));
    fake.questionAnswers.push_back(Answer::No);  // the changes of kept.ini are not kept
    window->OpenDesignClick();
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Ошибка в файле bottle.ini"});
    EXPECT_EQ(ControlsInFileOrder(*window), before);
    EXPECT_EQ(window->DesignFile(), design);
    EXPECT_EQ(RecentDesignFiles().front(), design);
}

TEST_F(DesignFilesTest, TheCaptionNamesTheDesignAndMarksUnsavedChanges) {
    EXPECT_EQ(window->windowTitle(), "Rurozorer");
    SaveAs("flint.ini");
    EXPECT_EQ(window->windowTitle(), "Rurozorer — flint.ini[*]");
    EXPECT_FALSE(window->isWindowModified());
    Set("Edit1", "240");
    EXPECT_TRUE(window->isWindowModified());
    Set("Edit1", "200");  // back as saved
    EXPECT_FALSE(window->isWindowModified());
    window->CheckBox7->setChecked(true);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->SaveDesignClick());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(fake.saveDialogTitles.size() == 1);  // saving the open file asks for no name
}

TEST_F(DesignFilesTest, ClosingWithUnsavedChangesAsks) {
    struct Case {
        Answer answer;
        bool closes;
        QByteArray fileHolds;  // the height saved in the design file afterwards
    } cases[] = {{Answer::Cancel, false, "200"}, {Answer::No, true, "200"}, {Answer::Yes, true, "240"}};
    for (const Case& c : cases) {
        TFBottle w(TFBottle::Options{false, false, false});
        const QString path = folder.filePath("asked.ini");
        fake.saveAnswers.push_back(path);
        w.SaveDesignAsClick();
        w.Edit1->setText("240");
        w.show();
        fake.questions.clear();
        fake.questionAnswers.push_back(c.answer);
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(fake.questions, QStringList{"Сохранить изменения в файле asked.ini?"});
        EXPECT_EQ(ReadFile(path).split('\r').front(), c.fileHolds);
    }
    // Without a design file, or without changes, closing asks nothing.
    fake.questions.clear();
    TFBottle plain(TFBottle::Options{false, false, false});
    plain.Edit1->setText("240");
    plain.show();
    EXPECT_TRUE(plain.close());
    EXPECT_TRUE(fake.questions.isEmpty());
}

TEST_F(DesignFilesTest, TheFiveNewestFilesAreKeptNewestFirst) {
    QStringList saved;
    for (int i = 1; i <= 6; ++i) saved << SaveAs(QStringLiteral("design%1.ini").arg(i));
    window->OpenDesignFile(saved[2]);
    EXPECT_EQ(RecentDesignFiles(), (QStringList{saved[2], saved[5], saved[4], saved[3], saved[1]}));
}
