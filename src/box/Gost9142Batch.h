#pragma once
// The GOST 9142 window driven by a request instead of a user: controls set by name as a user's
// entries would set them, the result labels read back, the report written without dialogs.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/RequestParameters.h"

class TFGOST914290;

namespace rz {

// Its inputs are set by name with ApplyControlValues (requests/RequestParameters.h), as the main
// window's are.
using Gost9142Values = KeyValues;

// "Gost9142.Label10", "Gost9142.Label11", "Gost9142.Label14", "Gost9142.Label15",
// "Gost9142.Label17", "Gost9142.Label19" with the texts the labels show, in this order.
Gost9142Values Gost9142Results(const TFGOST914290& window);

// Recalculates and writes the report to fileName; no dialog, the file is not opened.
// Raises the calculation's errors and EInOutError.
void WriteGost9142ReportFile(TFGOST914290& window, const QString& fileName);

}  // namespace rz
