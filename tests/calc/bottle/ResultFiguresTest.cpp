// The figures of a shown result: the numbers of its text in order, plain, with their units.
#include <gtest/gtest.h>

#include "bottle/ResultFigures.h"

using namespace rz;

// FigureText returns the number-th number of the text as written, so index 1 of the first case is
// 1.76; an empty text or an index past the last number gives an empty string.
TEST(ResultFigures, TheNumbersOfAShownTextComeOutPlainInTheirOrder) {
    const struct {
        const char* shown;
        int number;
        const char* figure;
    } cases[] = {
        {"0.441 (1.76 на 1л.)", 0, "0.441"}, {"0.441 (1.76 на 1л.)", 1, "1.76"},
        {"1.905 на 1 л.", 0, "1.905"},       {"525 кг.", 0, "525"},
        {"-0.5 у.е.", 0, "-0.5"},            {"1.79769313486232E308 кг.", 0, "1.79769313486232E308"},
        {"", 0, ""},                         {"525 кг.", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FigureText(QString::fromUtf8(c.shown), c.number), QString::fromUtf8(c.figure));
    }
}

// Label60 has two figures, and each name puts its unit in brackets, the second with the per-litre
// words; a translating function passed in replaces both the unit and those words.
TEST(ResultFigures, AFiguresNameCarriesItsUnitInTheLanguageAsked) {
    ASSERT_EQ(FiguresOf("Label60").size(), 2u);
    EXPECT_TRUE(ShowsWords("Label60"));
    EXPECT_FALSE(ShowsWords("Label68"));  // a plain number is its own figure
    EXPECT_EQ(FigureName("Label60", FiguresOf("Label60")[0]), "Label60 [у.е.]");
    EXPECT_EQ(FigureName("Label60", FiguresOf("Label60")[1]), "Label60 на 1 л [у.е.]");
    const auto english = [](const QString& text) {
        return text == "у.е." ? QString("c.u.") : text == "на 1 л" ? QString("per l") : text;
    };
    EXPECT_EQ(FigureName("Bottle cost", FiguresOf("Label60")[1], english), "Bottle cost per l [c.u.]");
    EXPECT_TRUE(FiguresOf("Label125").empty());
}
