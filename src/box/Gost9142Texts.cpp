/*
 * Turns calculation results into the texts the GOST 9142 window shows. Numbers go through
 * FloatToStr, with force and mass first rounded to tenths, and localized words stand where no
 * figure applies. The report compares label texts with NotRequiredText and ExperimentalText, so it
 * matches them only while the language is the one the labels were written in.
 */
#include "box/Gost9142Texts.h"

#include "platform/NumberFormat.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Rounded to 0.1 for display.
QString TenthsText(double value) { return FloatToStr(static_cast<double>(Round(value * 10)) / 10); }

}  // namespace

QString NotPerformedText() { return LocalizedText(QStringLiteral("не проводится")); }
QString NotRequiredText() { return LocalizedText(QStringLiteral("не требуется")); }
QString ExperimentalText() { return LocalizedText(QStringLiteral("экспериментально")); }

QString GradeText(int grade) {
    // The experimental marker shows a word; every other grade is used as an index into
    // BoardGradeTable.
    if (grade == ExperimentalGrade) return ExperimentalText();
    return QString::fromUtf8(BoardGradeTable[static_cast<size_t>(grade)].name);
}

StackLoadTexts ShownTexts(const StackLoad& load) {
    // With the product bearing the load, both force and mass show the same "not performed" word.
    if (load.scenario == LoadScenario::ProductBearsLoad) return {NotPerformedText(), NotPerformedText()};
    return {TenthsText(load.force), TenthsText(load.stackingMass)};
}

BoardRequirementTexts ShownTexts(const StackLoad&, const BoardRequirements& board) {
    BoardRequirementTexts texts;
    // The edge crush, burst and score-line figures are shown unrounded, unlike force and mass.
    if (!board.edgeCrushRequired)
        texts.edgeCrushText = NotRequiredText();
    else
        texts.edgeCrushText = board.edgeCrushExperimental ? ExperimentalText() : FloatToStr(board.edgeCrush);
    texts.burstText = FloatToStr(board.burst);
    texts.scoreLineText = FloatToStr(board.scoreLine);
    texts.gradeText = GradeText(board.grade);
    return texts;
}

Gost9142Texts ShownTexts(const Gost9142Result& result) {
    return {ShownTexts(result.load), ShownTexts(result.load, result.board)};
}

}  // namespace rz
