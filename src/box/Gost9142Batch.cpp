/*
 * Reads the six result labels of a GOST 9142 window into named key-value pairs and writes its
 * report, for a batch command that drives the window without a user.
 */
#include "box/Gost9142Batch.h"

#include <QLabel>

#include "box/Gost9142Form.h"

namespace rz {
Gost9142Values Gost9142Results(const TFGOST914290& window) {
    Gost9142Values results;
    for (QLabel* label :
         {window.Label10, window.Label11, window.Label14, window.Label15, window.Label17, window.Label19})
        results.emplace_back(QStringLiteral("Gost9142.") + label->objectName(), label->text());
    return results;
}

void WriteGost9142ReportFile(TFGOST914290& window, const QString& fileName) { window.WriteReport(fileName); }

}  // namespace rz
