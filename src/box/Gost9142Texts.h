#pragma once
// How the strength window shows a result: numbers in the general format rounded as the window
// rounds them, and the words that stand instead of numbers in the language in force.
#include <QString>

#include "box/Gost9142.h"

namespace rz {

struct StackLoadTexts {
    QString forceText;         // Label10
    QString stackingMassText;  // Label11
};

struct BoardRequirementTexts {
    QString edgeCrushText;  // Label14
    QString burstText;      // Label15
    QString scoreLineText;  // Label17
    QString gradeText;      // Label19
};

struct Gost9142Texts {
    StackLoadTexts load;
    BoardRequirementTexts board;
};

QString NotPerformedText();  // "не проводится"
QString NotRequiredText();   // "не требуется"
QString ExperimentalText();  // "экспериментально"

// A grade's name as printed (not translated), or ExperimentalText() for ExperimentalGrade.
QString GradeText(int grade);

StackLoadTexts ShownTexts(const StackLoad& load);
BoardRequirementTexts ShownTexts(const StackLoad& load, const BoardRequirements& board);
Gost9142Texts ShownTexts(const Gost9142Result& result);

}  // namespace rz
