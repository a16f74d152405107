#pragma once
// The pages of the criterion and optimisation reports, composed from the main window's values:
// which line stands where, in which font, and the drawing of those lines (and of the cost graph)
// on report pages. Nothing here knows the windows; the values come through ReportValues.
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "reports/ReportPage.h"

namespace rz {

inline constexpr int kReportJpegQuality = 94;     // page 1 of both reports
inline constexpr int kGraphPageJpegQuality = 96;  // the graph page of the optimisation report

// The main window's values by component name, as its controls show them.
class ReportValues {
public:
    virtual ~ReportValues() = default;
    // An edit's text, a label's caption, an up-down's position; empty for anything else or nothing.
    virtual QString ControlValueText(const QString& name) const = 0;
    // The text of the selected item of a radio group; empty when none is selected or no radio group.
    virtual QString RadioGroupItemText(const QString& name) const = 0;
};

// The largest profile diameter (Edit3, Edit5, Edit7, Edit9, Edit31, Edit33) among those that parse
// as numbers; 0 when none does.
double MaxProfileDiameter(const ReportValues& values);

// Page 1 from the title down: title, date line, the sections and rows of the report.
std::vector<ReportLine> CalculationReportLines(const ReportValues& values, bool optimization, const QDateTime& created);
// The title and the two result lines of the graph page (Label58, Label81).
std::vector<ReportLine> GraphPageLines(const QString& optimalDiameter, const QString& lowestCost);

// Where the graph is drawn on its page: fitted into 523 x 690 with its proportions, centred, at
// y = 112. An empty size gives an empty rectangle.
QRect GraphRectangle(const QSize& graph);

// The graph page: its lines and the graph stretched into GraphRectangle.
QImage DrawGraphPage(const QString& optimalDiameter, const QString& lowestCost, const QImage& graph);

}  // namespace rz
