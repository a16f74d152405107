#pragma once
// The files the glassworks gets: the drawing as DXF and as a one-page PDF, the bottle as a binary
// STL model. Each file replaces the old one only when it is complete.
#include <QDate>
#include <QString>
#include <QStringList>

#include "bottle/BottleMesh.h"
#include "bottle/BottleSheet.h"

namespace rz {

// Where the cavity of the model goes.
enum class CavityChoice {
    None,      // the outer surface alone
    OwnFile,   // the cavity as a solid of its own, in a second file beside the first
    SameFile,  // the cavity facing inwards in the same file: the file is the glass body
};

// The drawing in the interface language, dated today by the services' clock.
BottleSheet SheetOf(const BottleDesign& design);

void WriteBottleDxf(const BottleSheet& sheet, const QString& fileName);
// The page as a JPEG of quality 95 in the program's PDF writer.
void WriteBottlePdf(const BottleSheet& sheet, const QString& fileName);
// Writes the model and returns the files written. Raises AppError for a chord error that is not
// positive, EInOutError when a file cannot be written, ENoBottleSolid for measures without a solid.
QStringList WriteBottleStl(const BottleProfile& profile, const QString& fileName, CavityChoice cavity,
                           double chordError = kDefaultChordError);
// The second file of CavityChoice::OwnFile: "bottle.stl" gives "bottle-cavity.stl".
QString CavityFileName(const QString& fileName);

}  // namespace rz
