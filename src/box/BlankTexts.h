#pragma once
// The texts a box blank drawing shows, in the interface language, numbers with one decimal and
// the process's decimal separator.
#include <QString>

#include "box/BlankProgram.h"

namespace rz {

QString BlankNumber(double value);
QString Blank0201Title(const BlankSizes& sizes);
QString OverallSizeText(double overallWidth);
QString WrapAroundTitle(const QString& name, const BlankSizes& sizes);

}  // namespace rz
