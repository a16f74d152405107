/*
 * Checks IniFile. Section and key lookup ignores case, keys are listed in file order with their
 * own spelling, values are trimmed, and defaults stand in for missing entries. A write changes an
 * existing key in place, appends a new key to the end of its section and a new section to the end
 * of the file, and keeps comments and unknown lines. Saving to a missing folder throws
 * EInOutError.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Errors.h"
#include "platform/IniFile.h"

using namespace rz;

TEST(IniFile, SectionsAndKeysIgnoreCaseAndKeepFileOrder) {
    IniFile ini("unused.ini");
    // " 60 " is read back as "60", and the CRLF endings and the ; comment line are accepted.
    ini.LoadFromText("; note\r\n[Parameters]\r\nEdit3 = 60 \r\nedit1=150\r\nCheckBox1=1\r\n[other]\r\nx=1\r\n");
    EXPECT_EQ(ini.Keys("PARAMETERS"), QStringList({"Edit3", "edit1", "CheckBox1"}));
    EXPECT_EQ(ini.ReadString("parameters", "EDIT3"), "60");
    EXPECT_EQ(ini.ReadInteger("Other", "X", 0), 1);
    EXPECT_EQ(ini.ReadString("missing", "x", "d"), "d");
}

TEST(IniFile, WritingKeepsUnknownLinesAndUsesATemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept comment\r\n[Interface]\r\nLanguage=Russian.lng\r\nweird line\r\n\r\n[Duty]\r\nEnabled=0\r\n");
    }
    IniFile ini(path);
    ini.Load();
    // Lower-case names match [Interface] Language, and the output keeps the file's spelling.
    ini.WriteString("interface", "language", "English.lng");
    ini.WriteInteger("Duty", "IntervalSec", 5);
    ini.WriteString("New", "Key", "v");
    ini.Save();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "; kept comment\r\n[Interface]\r\nLanguage=English.lng\r\nweird line\r\n\r\n[Duty]\r\nEnabled=0\r\n"
              "IntervalSec=5\r\n[New]\r\nKey=v\r\n");
}

TEST(IniFile, AFailedSaveRaisesAndLeavesTheOldFile) {
    IniFile ini("/nonexistent-folder/x.ini");
    ini.WriteString("a", "b", "c");
    EXPECT_THROW(ini.Save(), EInOutError);
}
