// The design file (bottle.ini's format) without a window: what is written, what is read back, and
// what a file that is no design does.
#include <gtest/gtest.h>

#include "bottle/DesignFile.h"
#include "bottle/FullCalculation.h"
#include "platform/Errors.h"

using namespace rz;

namespace {

QList<QByteArray> Lines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    EXPECT_EQ(lines.takeLast(), "");  // the last line is ended too
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

DesignParameters Unusual() {
    DesignParameters p;
    p.height = "215.5";
    p.factor = "";  // an empty edit is an empty line
    p.cellsAlongLength = 6;
    p.positionTexts[2] = "abc";  // Edit30 holding a text that is no position
    p.useBox = false;
    p.interlock = true;
    p.shapeIndex = 2;
    p.compression = "1.3";
    p.stackMode = 0;
    p.boxSize = {"250", "190", "251"};
    p.productDensity = "Плотность";  // a text in the 8-bit code page
    p.densestLayer = true;
    return p;
}

}  // namespace

TEST(DesignFileTest, WritesSixtyEightLinesInTheFixedOrder) {
    const QList<QByteArray> lines = Lines(DesignFileContent(Unusual()));
    ASSERT_EQ(lines.size(), 68);
    EXPECT_EQ(lines[0], "215.5");  // Edit1
    EXPECT_EQ(lines[1], "");       // Edit2
    EXPECT_EQ(lines[18], "6");     // Edit19, the position of UpDown1
    EXPECT_EQ(lines[19], "3");     // Edit20
    EXPECT_EQ(lines[29], "abc");   // Edit30 as it stands
    EXPECT_EQ(lines[46], "251");   // Edit47
    EXPECT_EQ(lines[47], "1.3");   // Edit48
    EXPECT_EQ(lines[55], "0");     // CheckBox9 comes before CheckBox7 ...
    EXPECT_EQ(lines[56], "1");     // ... and CheckBox8
    EXPECT_EQ(lines[63], "0");     // RadioGroup3
    EXPECT_EQ(lines[64], "2");     // RadioGroup4
    EXPECT_EQ(lines[67], "1");     // the densest layer, added last
}

TEST(DesignFileTest, ReadingBackGivesTheSameFileAndTheSameResults) {
    const DesignParameters saved = Unusual();
    DesignParameters read;
    EnterDesignFileContent(DesignFileContent(saved), read);
    EXPECT_EQ(DesignFileContent(read), DesignFileContent(saved));
    EXPECT_EQ(read.layerCount, 7);  // "abc" leaves the last valid position
    EXPECT_EQ(*read.positionTexts[2], "abc");
    DesignParameters calculated = saved;
    calculated.productDensity = "1000";
    read.productDensity = "1000";
    EXPECT_EQ(FullCalculation(read).shown.size(), FullCalculation(calculated).shown.size());
    EXPECT_EQ(FullCalculation(read).ShownText("Label68"), FullCalculation(calculated).ShownText("Label68"));
}

TEST(DesignFileTest, ReadsLikeTheWindowsRestore) {
    DesignParameters p;
    QByteArray content;
    for (int n = 1; n <= 67; ++n) {
        QByteArray line = "7";
        if (n == 19) line = "250";   // a position beyond the range is clamped
        if (n == 30) line = "07";    // a whole number in range moves the position, the text stays
        if (n == 50) line = "true";  // only "1" checks a check box
        if (n == 51) line = "1";
        if (n == 62) line = "5";   // an item beyond the radio group leaves it
        if (n == 63) line = "-1";  // no item
        content += line + "\r\n";
    }
    EnterDesignFileContent(content, p);
    EXPECT_EQ(p.cellsAlongLength, 100);
    EXPECT_FALSE(p.positionTexts[0].has_value());
    EXPECT_EQ(p.layerCount, 7);
    EXPECT_EQ(*p.positionTexts[2], "07");
    EXPECT_FALSE(p.fixBottom);
    EXPECT_TRUE(p.layerPicture);
    EXPECT_EQ(p.boxType, 0);
    EXPECT_EQ(p.latticePriceMode, -1);
    EXPECT_FALSE(p.densestLayer);  // a file of the older version, without line 68
}

TEST(DesignFileTest, AFileThatIsNoDesignStopsAtItsFirstBadLine) {
    struct Case {
        QByteArray content;
        QString lastEnteredHeight;
    } cases[] = {
        {"", ""},                         // no lines: line 19 is empty
        {"hello\r\nworld\r\n", "hello"},  // a text file
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "\x89PNG"},
    };
    for (const Case& c : cases) {
        DesignParameters p;
        EXPECT_THROW(EnterDesignFileContent(c.content, p), EConvertError) << c.content.toStdString();
        EXPECT_EQ(p.cellsAlongLength, 4);  // line 19 not entered
        if (!c.lastEnteredHeight.isEmpty()) EXPECT_EQ(p.height, QString::fromLocal8Bit(c.content.split('\r').front()));
    }
}

TEST(DesignFileTest, AShortFileFailsAtTheFirstRadioGroupWithTheCheckBoxesCleared) {
    QByteArray content;
    for (int n = 1; n <= 40; ++n) content += "9\r\n";
    DesignParameters p;
    EXPECT_THROW(EnterDesignFileContent(content, p), EConvertError);
    EXPECT_EQ(p.glassDensity, "");  // Edit41 emptied
    EXPECT_FALSE(p.useGlass);       // CheckBox8 unchecked
    EXPECT_EQ(p.boxType, 0);        // RadioGroup1 not reached
}
