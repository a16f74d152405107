/*
 * Runs the PDF report command: it asks for a file, recalculates and writes the report, then opens
 * it, showing any failure as one localised message.
 */
#include "reports/ReportExport.h"

#include <exception>

#include "platform/Errors.h"
#include "platform/Services.h"
#include "reports/CalculationReport.h"
#include "reports/SavedReport.h"
#include "platform/Localization.h"

namespace rz {
namespace {

void ShowReportFailure(QWidget* mainWindow, const QString& reason) {
    ShowErrorMessage(LocalizedText(QStringLiteral("Не удалось создать PDF-отчёт")) + QStringLiteral(": ") + reason,
                     mainWindow);
}

}  // namespace

void ExportReport(QWidget* mainWindow, bool optimization) {
    const QString fileName = services().AskSaveFileName(
        mainWindow, LocalizedText(QStringLiteral("Сохранить отчёт PDF")),
        SuggestedReportFileName(optimization, services().Now()), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty()) return;
    try {
        RecalculateAndWriteReport(mainWindow, optimization, fileName);
        // The report is opened only after a write that did not throw.
        OpenSavedReport(fileName, mainWindow);
    } catch (const AppError& error) {
        ShowReportFailure(mainWindow, error.text());
    } catch (const std::exception& error) {
        // Exceptions outside AppError get the same message, with their what() text as the reason.
        ShowReportFailure(mainWindow, QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace rz
