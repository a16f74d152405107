#pragma once
// The one-page PDF report of the GOST 9142 window: the inputs and results as the window shows
// them, drawn as text lines on a white A4 page picture.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/DateTimeFormat.h"
#include "reports/ReportPage.h"

namespace rz {

// The texts and states of the window's controls that the report prints.
struct Gost9142ReportInput {
    QString length;      // Edit1
    QString width;       // Edit2
    QString height;      // Edit3
    QString grossMass;   // Edit4
    QString stackCount;  // Edit5
    bool cutouts = false;
    bool productLoad = false;
    bool humidity = false;  // checked, whether or not the box is enabled
    QString boardType;      // the selected radio item, empty when none is selected
    QString force;          // Label10
    QString stackingMass;   // Label11
    QString edgeCrush;      // Label14
    QString burst;          // Label15
    QString scoreLine;      // Label17
    QString grade;          // Label19
    QDateTime created;
};

inline constexpr int kGostReportJpegQuality = 95;

// Every text line of the page, from the title down, with its position and font.
std::vector<ReportLine> ComposeGost9142Report(const Gost9142ReportInput& input);
// 595 x 842, 24-bit, white, "Arial" black text at x = 36.
QImage DrawGost9142ReportPage(const std::vector<ReportLine>& lines);
// Draws, compresses (JPEG quality 95) and writes the page as a one-page PDF. Raises EInOutError.
void WriteGost9142Report(const Gost9142ReportInput& input, const QString& fileName);

// "gost914290_" + yyyymmdd_hhnnss + ".pdf".
QString Gost9142ReportFileName(const QDateTime& time);

}  // namespace rz
