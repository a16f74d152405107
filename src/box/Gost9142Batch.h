#pragma once
// The GOST 9142 window driven by a request instead of a user: controls set by name as a user's
// entries would set them, the result labels read back, the report written without dialogs.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TFGOST914290;

namespace rz {

using Gost9142Values = std::vector<std::pair<QString, QString>>;

// Applies the values in order to the controls of the same name (compared without regard to case):
// an edit takes the text unchanged; a check box is checked for a number other than 0 or "true"
// (any case) and unchecked otherwise, its click handler running; the radio group selects the
// item with the integer index (not an integer: item 0; below 0: none; beyond the last: the last);
// the up-down takes the integer as its position (not an integer: unchanged). Returns the keys
// that name no such control; they change nothing.
QStringList ApplyGost9142Values(TFGOST914290& window, const Gost9142Values& values);

// "Gost9142.Label10", "Gost9142.Label11", "Gost9142.Label14", "Gost9142.Label15",
// "Gost9142.Label17", "Gost9142.Label19" with the texts the labels show, in this order.
Gost9142Values Gost9142Results(const TFGOST914290& window);

// Recalculates and writes the report to fileName; no dialog, the file is not opened.
// Raises the calculation's errors and EInOutError.
void WriteGost9142ReportFile(TFGOST914290& window, const QString& fileName);

}  // namespace rz
