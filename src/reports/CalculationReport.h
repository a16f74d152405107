#pragma once
// The criterion report (one page) and the optimisation report (one page and, when the main window
// holds a cost graph, the graph page) as PDF files, made from what the main window shows.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;

namespace rz {

// The page pictures of a report; graphPage is null when the report has one page.
struct ReportPages {
    QImage page1;
    QImage graphPage;
};
// The JPEG data of those pages; graphPage is empty when the report has one page.
struct ReportJpegs {
    QByteArray page1;
    QByteArray graphPage;
};

// Reads the main window's components by name and draws the pages (stamped `created`).
ReportPages ComposeCalculationReport(QWidget* mainWindow, bool optimization, const QDateTime& created);
ReportJpegs CompressReportPages(const ReportPages& pages);
// One page, or two when there is a graph page. Raises EInOutError; the file is then as it was.
void WriteReportPdf(const ReportJpegs& jpegs, const QString& fileName);

// Compose, compress and write, stamped with the current time. Failures are raised to the caller.
void WriteCalculationReport(QWidget* mainWindow, const QString& fileName, bool optimization);
void WriteCriterionReport(QWidget* mainWindow, const QString& fileName);
void WriteOptimizationReport(QWidget* mainWindow, const QString& fileName);

// What a report command does once it has its file name: clicks Button6 (optimisation) or Button2
// (criterion) so that the report shows the current inputs, then writes the report. An error of the
// calculation ends it before anything is written.
void RecalculateAndWriteReport(QWidget* mainWindow, bool optimization, const QString& fileName);

// "BottleOptimization_" or "BottleCriterion_", the time stamp, ".pdf".
QString SuggestedReportFileName(bool optimization, const QDateTime& time);

}  // namespace rz
