// Texts built from a pattern: the system's own patterns and the translated ones a language file
// may spoil.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Errors.h"
#include "platform/FormatPattern.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

// An empty fixture.
class FormatPatternTest : public ::testing::Test {};

TEST_F(FormatPatternTest, FillsTextsIntegersAndFixedDecimalsInOrder) {
    // Arguments fill placeholders from left to right: %s takes a QString and %d an integer.
    EXPECT_EQ(FormatPattern("Режим: %s. В ярусе: %d шт. (%d × %d).", {QString("решётка"), 6, 3, 2}),
              "Режим: решётка. В ярусе: 6 шт. (3 × 2).");
    EXPECT_EQ(FormatPattern("%.1f%%; %.1f%%.", {42.5673, 0.0}), "42.6%; 0.0%.");
    // Plain %f printed 2.5 as "2.50", not printf's six decimals, and %.0f turned 2.5 into 2.
    EXPECT_EQ(FormatPattern("%.3f|%f|%.0f", {1.0, 2.5, 2.5}), "1.000|2.50|2");
    // 12345678901 does not fit in 32 bits, so %d takes a 64-bit integer.
    EXPECT_EQ(FormatPattern("%d", {std::int64_t{12345678901}}), "12345678901");
    EXPECT_EQ(FormatPattern("no arguments", {}), "no arguments");
    EXPECT_EQ(FormatPattern("H = %.1f мм", {101.25}), "H = 101.2 мм");  // half to even
}

TEST_F(FormatPatternTest, APatternThatDoesNotFitItsArgumentsIsAnError) {
    const auto attempt = [](const char* pattern, std::initializer_list<FormatArg> args) {
        // Each attempt is wrapped in a lambda so that EXPECT_THROW is the one that calls it.
        return [=] { FormatPattern(QString::fromUtf8(pattern), args); };
    };
    // Each line breaks one rule: a double for %d, an int for %s or %.1f, too few arguments, a
    // trailing lone %, an unknown %x, or a precision with no digits.
    EXPECT_THROW(attempt("%d", {1.5})(), EConvertError);
    EXPECT_THROW(attempt("%s", {3})(), EConvertError);
    EXPECT_THROW(attempt("%.1f", {3})(), EConvertError);
    EXPECT_THROW(attempt("%d and %d", {3})(), EConvertError);
    EXPECT_THROW(attempt("100%", {})(), EConvertError);
    EXPECT_THROW(attempt("%x", {3})(), EConvertError);
    EXPECT_THROW(attempt("%.f", {3.0})(), EConvertError);
}

TEST_F(FormatPatternTest, ANumberThatIsNotFiniteIsNeverShown) {
    for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(FormatPattern("%.1f", {bad}), EInvalidOp);
}

}  // namespace
