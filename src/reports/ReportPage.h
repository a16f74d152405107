#pragma once
// A report page: lines of black Arial text on a white 24-bit A4 picture, one pixel per point, and
// the line layout the reports share.
#include <QImage>
#include <QString>
#include <vector>

namespace rz {

inline constexpr int kReportPageWidth = 595;
inline constexpr int kReportPageHeight = 842;
inline constexpr int kReportLeft = 36;
inline constexpr int kReportPixelsPerInch = 96;  // the density the font sizes are given for

// One line of text on a page: its top, font size in points, weight and text.
struct ReportLine {
    int y = 0;
    int size = 10;
    bool bold = false;
    QString text;
};

// The body of a report below its head: a heading stands 8 below the cursor in 12 pt bold, every
// line takes 18, ordinary lines are 10 pt.
class ReportLineCursor {
public:
    ReportLineCursor(std::vector<ReportLine> head, int top) : lines_(std::move(head)), y_(top) {}

    void Heading(const QString& text);
    void Line(const QString& text, bool bold = false);
    std::vector<ReportLine> Take() { return std::move(lines_); }

private:
    std::vector<ReportLine> lines_;
    int y_;
};

// The character height in pixels of a font size in points at kReportPixelsPerInch, rounded.
int ReportFontHeight(int points);
// A white 595 x 842 picture with the lines drawn in Arial, black, at x = 36.
QImage DrawReportPage(const std::vector<ReportLine>& lines);

}  // namespace rz
