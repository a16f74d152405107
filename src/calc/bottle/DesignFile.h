#pragma once
// The design file: the inputs of the main window as bottle.ini keeps them, one value per line in
// a fixed order, each line ended by CR LF, in the system's 8-bit code page. A saved design is a
// valid bottle.ini and bottle.ini is a valid design.
#include <QByteArray>
#include <QString>

#include "bottle/DesignParameters.h"

namespace rz {

// The 68 lines: Edit1 … Edit49 as their texts stand, twelve check boxes "1"/"0" (CheckBox9 before
// CheckBox7), the item indexes of RadioGroup1 … RadioGroup6, then DensestLayerCheckBox "1"/"0".
QByteArray DesignFileContent(const DesignParameters& parameters);

// Enters a file's lines into `parameters` as the window restores them: edits take their line
// unchanged, Edit19 and Edit20 as positions, a check box is checked by exactly "1", a radio group
// takes its line as an item index (one beyond its items leaves it as it was); lines past the end
// read as empty. A line 19, 20 or 62 to 67 that is no integer raises EConvertError, with the lines
// before it entered.
void EnterDesignFileContent(const QByteArray& content, DesignParameters& parameters);

// The largest design file read: a design is 68 short lines; 1 MiB, as for a request.
inline constexpr qint64 kMaxDesignFileBytes = 1024 * 1024;

// The design in a file, starting from the defaults. Raises EInOutError when the file cannot be
// read, is no regular file (a pipe would never end, a device never stop) or holds more than
// kMaxDesignFileBytes, EConvertError when it is no design.
DesignParameters ReadDesignFile(const QString& fileName);

}  // namespace rz
