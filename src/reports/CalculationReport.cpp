/*
 * Builds the criterion and optimisation report PDFs in three steps. ComposeCalculationReport reads
 * the main window's values and draws page pictures, CompressReportPages turns those into JPEG
 * data, and WriteReportPdf writes one page or two depending on whether a graph page exists. The
 * Write*Report functions chain the steps with the current time, and RecalculateAndWriteReport
 * first presses the window's calculation button.
 */
#include "reports/CalculationReport.h"

#include "platform/DateTimeFormat.h"
#include "platform/Services.h"
#include "reports/CalculationReportPage.h"
#include "reports/ImagePdf.h"
#include "reports/JpegEncoder.h"
#include "reports/MainWindowValues.h"

namespace rz {

ReportPages ComposeCalculationReport(QWidget* mainWindow, bool optimization, const QDateTime& created) {
    const MainWindowValues values(mainWindow);
    ReportPages pages;
    pages.page1 = DrawReportPage(CalculationReportLines(values, optimization, created));
    // Only the optimisation report can have a graph page, and only when the window's graph picture
    // is not null; otherwise graphPage stays null and the report has one page.
    if (optimization) {
        const QImage graph = values.GraphPicture();
        if (!graph.isNull())
            pages.graphPage = DrawGraphPage(values.ControlValueText(QStringLiteral("Label58")),
                                            values.ControlValueText(QStringLiteral("Label81")), graph);
    }
    return pages;
}

ReportJpegs CompressReportPages(const ReportPages& pages) {
    ReportJpegs jpegs;
    jpegs.page1 = EncodeJpeg(pages.page1, kReportJpegQuality);
    // A null graph page leaves graphPage empty, which WriteReportPdf reads as a one-page report.
    if (!pages.graphPage.isNull()) jpegs.graphPage = EncodeJpeg(pages.graphPage, kGraphPageJpegQuality);
    return jpegs;
}

void WriteReportPdf(const ReportJpegs& jpegs, const QString& fileName) {
    if (jpegs.graphPage.isEmpty())
        WriteImagePdf(jpegs.page1, fileName, kReportPageWidth, kReportPageHeight);
    else
        WriteTwoPageImagePdf(jpegs.page1, jpegs.graphPage, fileName);
}

void WriteCalculationReport(QWidget* mainWindow, const QString& fileName, bool optimization) {
    WriteReportPdf(CompressReportPages(ComposeCalculationReport(mainWindow, optimization, services().Now())), fileName);
}

void WriteCriterionReport(QWidget* mainWindow, const QString& fileName) {
    WriteCalculationReport(mainWindow, fileName, false);
}

void WriteOptimizationReport(QWidget* mainWindow, const QString& fileName) {
    WriteCalculationReport(mainWindow, fileName, true);
}

void RecalculateAndWriteReport(QWidget* mainWindow, bool optimization, const QString& fileName) {
    // The click comes before composing, so the pages read values calculated from the current
    // inputs.
    ClickNamedButton(mainWindow, optimization ? QStringLiteral("Button6") : QStringLiteral("Button2"));
    if (optimization)
        WriteOptimizationReport(mainWindow, fileName);
    else
        WriteCriterionReport(mainWindow, fileName);
}

QString SuggestedReportFileName(bool optimization, const QDateTime& time) {
    // For example, the criterion report gives BottleCriterion_, then the FileTimeStamp text, then
    // .pdf.
    return (optimization ? QStringLiteral("BottleOptimization_") : QStringLiteral("BottleCriterion_")) +
           FileTimeStamp(time) + QStringLiteral(".pdf");
}

}  // namespace rz
