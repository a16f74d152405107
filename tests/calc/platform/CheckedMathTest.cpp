/*
 * Checks that the checked math helpers return plain results inside their domains and raise
 * zero-divide or invalid-operation faults at its edges.
 */
#include <gtest/gtest.h>

#include "platform/CheckedMath.h"

using namespace rz;

TEST(CheckedMath, RaisesTheStandardFaults) {
    EXPECT_DOUBLE_EQ(Div(1, 4), 0.25);
    try {
        Div(1, 0);
        FAIL();
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.text(), "Floating point division by zero");
    }
    try {
        // Zero over zero counts as an invalid operation, not as a division by zero.
        Div(0, 0);
        FAIL();
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(e.text(), "Invalid floating point operation");
    }
    EXPECT_THROW(Sqrt(-1e-12), EInvalidOp);
    EXPECT_DOUBLE_EQ(Sqrt(0), 0);
    EXPECT_THROW(ArcSin(1.0000001), EInvalidOp);
    EXPECT_DOUBLE_EQ(ArcSin(1), std::asin(1.0));
    EXPECT_THROW(Ln(-1), EInvalidOp);
    EXPECT_THROW(Ln(0), EZeroDivide);
}
