/*
 * Checks text-to-number and number-to-text conversion: floats read with a decimal point only,
 * integers also in hexadecimal, the general format keeps at most 15 significant digits, and fixed
 * decimals round half to even. Every rejected text raises a conversion error that quotes it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

using namespace rz;

TEST(NumberFormat, ParsesFloatsWithADecimalPoint) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"200", 200}, {"0.25", 0.25}, {" 3.5 ", 3.5}, {"-1.5e3", -1500},
                 {"+7", 7},    {".5", 0.5},    {"5.", 5},      {"1E-2", 0.01},
                 // Below the smallest double: zero, as the C library reads it.
                 {"1e-400", 0}, {"-0.0000001e-320", 0}, {"4.9e-324", 4.9e-324}, {"1e-99999999999999999999", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberFormat, RejectsTextsThatAreNotFloats) {
    // A comma, a bare exponent or point, and any magnitude past the largest double all fail.
    // Underflow to zero is accepted above, but overflow is not.
    for (const char* text : {"", "abc", "0,25", "1.2.3", "1e", "--1", "1 2", ".", "1e400", "-2e308", "1e99999999999999999999"}) {
        try {
            StrToFloat(QString::fromUtf8(text));
            FAIL() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromUtf8(text)));
        }
    }
}

TEST(NumberFormat, ParsesIntegers) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7"), -7);
    // A leading $ reads the rest as hexadecimal, as 0x does.
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("0x10"), 16);
    // Leading blanks are skipped but trailing ones are not, and 99999999999 is beyond the integer
    // range.
    for (const char* text : {"", "1.0", "7 ", "abc", "99999999999"}) {
        try {
            StrToInt(QString::fromUtf8(text));
            FAIL() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
}

TEST(NumberFormat, GeneralFormatIsTheShortestFormUpTo15Digits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {200, "200"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {2.0 / 3, "0.666666666666667"},
                 {-2.5, "-2.5"},
                 {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},
                 {0.00001, "1E-5"},
                 {0.0001, "0.0001"},
                 {1.23e-7, "1.23E-7"},
                 {1200, "1200"}};
    // Exponent form takes over at 1E15, which needs 16 digits, and below 0.0001, as 0.00001 shows.
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Fifteen digits round the largest doubles past the largest double, so their text is out of range
// when read again: that stops with the conversion message, not with an infinite value.
TEST(NumberFormat, TheLargestDoubleShowsATextThatReadsAsTheConversionError) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(FloatToStr(largest), "1.79769313486232E308");
    EXPECT_EQ(FloatToStr(-largest), "-1.79769313486232E308");
    // One unit lower in the fifteenth digit stays in range and reads back exactly.
    EXPECT_EQ(StrToFloat(FloatToStr(1.79769313486231e308)), 1.79769313486231e308);
    double value = 0;
    // The try form returns false for the same out-of-range text instead of throwing.
    EXPECT_FALSE(TryStrToFloat(FloatToStr(largest), value));
    try {
        StrToFloat(FloatToStr(largest));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.text(), "'1.79769313486232E308' is not a valid floating point value");
    }
}

TEST(NumberFormat, DecimalsRoundHalfToEvenAndDropTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{0.125, 2, "0.12"},  {0.375, 2, "0.38"},     {2.5, 0, "2"},     {3.5, 0, "4"},
                 {1.10, 2, "1.1"},    {1.0, 3, "1"},          {-0.0001, 3, "0"}, {36726.4, 0, "36726"},
                 {0.2937, 2, "0.29"}, {1000000, 3, "1000000"}};
    // 0.125 and 2.5 lie exactly halfway and go down to the even digit, while 0.375 and 3.5 go up.
    // -0.0001 shows as 0 with no sign.
    for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
    // FormatFixed keeps trailing zeros, so 7 shows as 7.0. It also rounds half to even, so 0.25
    // gives 0.2.
    EXPECT_EQ(FormatFixed(0.25, 1), "0.2");
    EXPECT_EQ(FormatFixed(7, 1), "7.0");
}

TEST(NumberFormat, RoundIsHalfToEvenAndTruncDropsTheFraction) {
    EXPECT_EQ(Round(0.5), 0);
    EXPECT_EQ(Round(1.5), 2);
    // -2.5 goes to its even neighbour -2, and Trunc moves toward zero for both signs.
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.4999), 2);
    EXPECT_EQ(Trunc(7.99), 7);
    EXPECT_EQ(Trunc(-7.99), -7);
    EXPECT_THROW(Round(std::nan("")), EInvalidOp);
}
