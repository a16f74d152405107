/*
 * Checks reading a box's length, width and height from clipboard text: ReadLeadingNumber reads one
 * number and reports where it stopped, AdvanceToDigit moves on to the next digit, and
 * ParseBoxDimensionsText takes three values this way, repeating the last when the text runs out.
 */
#include <gtest/gtest.h>

#include "box/BoxDimensionsText.h"

using namespace rz;

TEST(BoxDimensionsText, ClipboardTextsGiveLengthWidthHeight) {
    struct Case {
        const char* text;
        double length, width, height;
    };
    // A comma is no decimal mark, so "300,5" yields 300 then 5; a leading word gives length 0
    // before the numbers follow.
    const Case cases[] = {
        {"300 х 200 х 100", 300, 200, 100},  // Cyrillic х
        {"300x200x100", 300, 200, 100},
        {"300*200*100", 300, 200, 100},
        {"300 × 200 × 100", 300, 200, 100},
        {"300.5 х 200 х 100", 300.5, 200, 100},
        {"300,5 х 200 х 100", 300, 5, 200},  // a comma ends the number
        {"300", 300, 300, 300},              // a missing number repeats the last one
        {"300 х 200", 300, 200, 200},
        {"Ящик 300х200х100", 0, 300, 200},  // no number at the start
        {"300 х 200 х 100 мм", 300, 200, 100},
        {"300 х 200 х 100 х 50", 300, 200, 100},
        {"  -300 x +2e2 x 1E+2", -300, 200, 100},
        {"3e x 4.x .5", 3, 4, 5},  // an exponent or fraction without digits adds nothing; advancing skips the "."
        {"300\t200\r\n100", 300, 200, 100},
        {"размеры", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::array<double, 3> d = ParseBoxDimensionsText(QString::fromUtf8(c.text));
        EXPECT_EQ(d[0], c.length) << c.text;
        EXPECT_EQ(d[1], c.width) << c.text;
        EXPECT_EQ(d[2], c.height) << c.text;
    }
}

TEST(BoxDimensionsText, NumberReadingStopsAtTheFirstCharacterThatDoesNotFit) {
    struct Case {
        const char* text;
        double value;
        int stop;
    };
    // stop is the 1-based position of the first character that does not fit, 0 when all was read:
    // "300 х" stops at the space, 4; "1e" reads as 1 to the end; "- 3" gives 0 and stops at the
    // space, 2.
    const Case cases[] = {
        {"300", 300, 0}, {"300 х", 300, 4}, {"  12.5мм", 12.5, 7}, {"1.5e3x", 1500, 6}, {"-7", -7, 0},  {"x300", 0, 1},
        {"+", 0, 0},     {"- 3", 0, 2},     {"1e", 1, 0},          {"1e+x", 1, 4},      {".5", 0.5, 0}, {"5.", 5, 0},
    };
    for (const Case& c : cases) {
        const LeadingNumber n = ReadLeadingNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.stop, c.stop) << c.text;
    }
}

TEST(BoxDimensionsText, AdvanceKeepsTheRestFromTheNextDigit) {
    // The position is 1-based like ReadLeadingNumber's stop: 4 is the space of "300 х 200", and
    // the rest from the next digit is "200".
    EXPECT_EQ(AdvanceToDigit("300 х 200", 4), "200");
    EXPECT_EQ(AdvanceToDigit("300", 0), "300");  // 0 counts as the first character
    EXPECT_EQ(AdvanceToDigit("abc", 1), "c");    // no digit: the last character stays
    EXPECT_EQ(AdvanceToDigit("", 0), "");
}
