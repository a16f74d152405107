#pragma once
// The box blank as a DXF file for a cutting table or a CAD program: millimetres at full scale, y
// upwards, cut lines on layer CUT, crease lines on CREASE, thin helper lines on THIN, the marking
// printed on a wrap-around (signs, letters, a circle) on MARK, dimensions and the title on DIM, the
// half circles as arcs. Made from the same shapes as the picture.
#include <QByteArray>
#include <QString>

#include "box/BoxBlank.h"

namespace rz {

// The file's content; raises AppError when the sizes give no blank.
QByteArray BoxBlankDxf(const BoxBlankValues& values);
// Writes it to fileName through a temporary file, so a failed save keeps the old file.
void WriteBoxBlankDxf(const BoxBlankValues& values, const QString& fileName);

// The message for sizes that give no blank.
QString NoBlankMessage();

}  // namespace rz
