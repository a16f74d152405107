/*
 * Builds the notice that a report was saved and hands the file to the platform services to open,
 * showing that notice only when opening fails.
 */
#include "reports/SavedReport.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FormatPattern.h"
#include "platform/Services.h"
#include "platform/Localization.h"

namespace rz {

QString ReportSavedMessage(const QString& fileName) {
    // The path is made absolute before the separators are converted, so a relative file name shows
    // in full.
    return FormatPattern(LocalizedText(QStringLiteral("Отчёт сохранён: %s")),
                         {QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())});
}

void OpenSavedReport(const QString& fileName, QWidget* parent) {
    if (!services().OpenDocument(fileName))
        services().ShowMessage(parent, ReportSavedMessage(fileName), MessageKind::Information);
}

}  // namespace rz
