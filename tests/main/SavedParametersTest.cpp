/*
 * Checks that the window's parameters survive a round trip through bottle.ini in the working
 * directory. C1Click writes the file, and a TFBottle built with Options whose first flag is true
 * reads it back as it is constructed. The file holds 68 lines, each ended by CR LF, in a fixed
 * control order. The tests cover that order, a 67-line file lacking the densest layer line, a
 * short file that restores its leading lines and then reports an error, a write cut short by a
 * file size limit, and a missing file. Messages shown by the window are collected in the fixture's
 * fake and checked after each step.
 */
#include <sys/resource.h>
#include <QFile>

#include <csignal>

#include "main/BottleWindowFixture.h"

using namespace rz;

namespace {
// A file that cannot be opened reads as an empty array, so a missing file gives empty content
// rather than stopping the test.
QByteArray ReadFile(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void WriteFile(const QString& name, const QByteArray& content) {
    QFile f(name);
    // ASSERT_TRUE can only return from this void helper, so a failed open ends the helper and
    // records a failure while the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}
}  // namespace

TEST_F(BottleWindowTest, SavesSixtyEightLinesInTheFixedOrder) {
    window->CheckBox9->setChecked(false);
    window->CheckBox7->setChecked(true);
    window->DensestLayerCheckBox->setChecked(true);
    Set("Edit2", "");
    window->C1Click();
    const QByteArray content = ReadFile("bottle.ini");
    // Splitting on '\n' alone leaves each '\r' on its piece and adds an empty piece after the
    // final newline: 68 lines give 69 pieces.
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_EQ(lines.size(), 69);  // 68 lines, each ended by CR LF
    EXPECT_TRUE(content.endsWith("\r\n"));
    EXPECT_EQ(lines[0], "200\r");
    EXPECT_EQ(lines[1], "\r");       // an empty edit gives an empty line
    EXPECT_EQ(lines[18], "4\r");     // Edit19
    EXPECT_EQ(lines[43], "0.05\r");  // Edit44
    EXPECT_EQ(lines[49], "0\r");     // CheckBox1
    EXPECT_EQ(lines[55], "0\r");     // CheckBox9 comes before CheckBox7
    EXPECT_EQ(lines[56], "1\r");     // CheckBox7
    EXPECT_EQ(lines[60], "1\r");     // CheckBox12
    EXPECT_EQ(lines[63], "1\r");     // RadioGroup3
    EXPECT_EQ(lines[66], "0\r");     // RadioGroup6
    EXPECT_EQ(lines[67], "1\r");     // DensestLayerCheckBox, appended after the first 67
}

// A file of the 67 lines saved before the densest layer line was added loads whole, the densest layer
// off; a file with the line restores it.
TEST_F(BottleWindowTest, AFileWithoutTheDensestLayerLineLoadsWithItOff) {
    // The box is checked before saving so that the 68th line is "1" and its loss can be seen.
    window->DensestLayerCheckBox->setChecked(true);
    window->C1Click();
    QList<QByteArray> lines = ReadFile("bottle.ini").split('\n');
    TFBottle withLine(TFBottle::Options{true, false, false});
    EXPECT_TRUE(withLine.DensestLayerCheckBox->isChecked());

    // Index 67 is the densest layer line; the empty piece after it stays, so the join still ends
    // the file with CR LF, giving 67 full lines.
    lines.removeAt(67);  // the 68th line
    WriteFile("bottle.ini", lines.join('\n'));
    TFBottle older(TFBottle::Options{true, false, false});
    // Loading the older 67-line file raises no message.
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_FALSE(older.DensestLayerCheckBox->isChecked());
    EXPECT_EQ(older.RadioGroup6->itemIndex(), 0);
    EXPECT_EQ(older.Edit1->text(), "200");
}

TEST_F(BottleWindowTest, RestoreGivesBackWhatWasSaved) {
    Set("Edit1", "215.5");
    Set("Edit19", "6");
    window->CheckBox12->setChecked(false);
    window->CheckBox13->setChecked(true);
    window->RadioGroup4->setItemIndex(2);
    window->RadioGroup7->setItemIndex(2);
    window->C1Click();
    TFBottle restored(TFBottle::Options{true, false, false});
    EXPECT_EQ(restored.Edit1->text(), "215.5");
    // The up-down takes its position from Edit19's saved line, so both show 6.
    EXPECT_EQ(restored.UpDown1->position(), 6);
    EXPECT_EQ(restored.Edit19->text(), "6");
    EXPECT_FALSE(restored.CheckBox12->isChecked());
    // CheckBox13 and RadioGroup7 are changed before the save but come back at their defaults, so
    // neither is among the saved lines.
    EXPECT_FALSE(restored.CheckBox13->isChecked());  // not saved
    EXPECT_EQ(restored.RadioGroup4->itemIndex(), 2);
    EXPECT_EQ(restored.RadioGroup7->itemIndex(), 0);  // not saved
    EXPECT_FALSE(restored.manualBoxDimensions());
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleWindowTest, AShortFileRestoresWhatItHasThenFails) {
    QByteArray content;
    for (int line = 1; line <= 40; ++line)
        content += (line == 19 ? QByteArray("6") : QByteArray::number(line)) + "\r\n";
    WriteFile("bottle.ini", content);
    window->CheckBox8->setChecked(true);
    TFBottle restored(TFBottle::Options{true, false, false});
    // The first failure shows this single message, naming the file.
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Ошибка в файле bottle.ini"});
    EXPECT_EQ(restored.Edit1->text(), "1");
    EXPECT_EQ(restored.UpDown1->position(), 6);
    EXPECT_EQ(restored.Edit20->text(), "20");
    EXPECT_EQ(restored.Edit40->text(), "40");
    // Edits past the file's 40 lines are read as empty rather than left at their defaults.
    EXPECT_EQ(restored.Edit41->text(), "");
    EXPECT_EQ(restored.Edit49->text(), "");
    EXPECT_FALSE(restored.CheckBox8->isChecked());
    // CheckBox12 is checked by default, yet after the short file it is unchecked.
    EXPECT_FALSE(restored.CheckBox12->isChecked());
    EXPECT_EQ(restored.RadioGroup3->itemIndex(), 1);  // failed on line 62: the rest keep theirs
}

TEST_F(BottleWindowTest, RestoreFromTheMenuReportsTheConversionError) {
    // The second line is missing, so restoring converts an empty text.
    WriteFile("bottle.ini", "1\r\n");
    // Run from the menu, the restore shows the conversion's own text rather than the file error
    // that construction shows.
    Command([&] { window->N2Click(); });
    EXPECT_EQ(fake.MessageTexts(), QStringList{"'' is not a valid integer value"});
}

TEST_F(BottleWindowTest, CheckBoxLinesOtherThanOneUncheck) {
    window->C1Click();
    QList<QByteArray> lines = ReadFile("bottle.ini").split('\n');
    // Only the text "1" checks a box, so "true" unchecks CheckBox8; CheckBox10, on its own line,
    // stays checked.
    lines[57] = "true\r";  // CheckBox8
    WriteFile("bottle.ini", lines.join('\n'));
    TFBottle restored(TFBottle::Options{true, false, false});
    EXPECT_FALSE(restored.CheckBox8->isChecked());
    EXPECT_TRUE(restored.CheckBox10->isChecked());
}

TEST_F(BottleWindowTest, AFailedSaveKeepsThePreviousFile) {
    window->C1Click();
    const QByteArray saved = ReadFile("bottle.ini");
    // A file size limit makes the write fail part way, as a full disk would (also for root).
    std::signal(SIGXFSZ, SIG_IGN);
    // The current limit is kept so it can be put back after the failing save.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    // 64 bytes is less than any full file: 68 lines of at least CR LF take at least 136 bytes, so
    // the write must stop part way.
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    Set("Edit1", "999");
    Command([&] { window->C1Click(); });
    // The limit goes back before any ASSERT, so a failing check cannot leave later tests unable to
    // write files.
    setrlimit(RLIMIT_FSIZE, &previous);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(ReadFile("bottle.ini"), saved);
    // The listing equals just bottle.ini only when the working directory holds no other file.
    EXPECT_EQ(QDir(".").entryList(QDir::Files), QStringList{"bottle.ini"});  // no temporary left behind
}

// No file is written first, so construction finds none and reports nothing.
TEST_F(BottleWindowTest, MissingFileKeepsTheDefaults) {
    TFBottle restored(TFBottle::Options{true, false, false});
    EXPECT_EQ(restored.Edit1->text(), "200");
    EXPECT_TRUE(fake.messages.empty());
}
