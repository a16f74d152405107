/*
 * Lays out report text lines with fixed vertical steps and paints them onto a white page image.
 */
#include "reports/ReportPage.h"

#include "platform/Canvas.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

constexpr int kHeadingGap = 8;
constexpr int kLineStep = 18;
constexpr int kHeadingSize = 12;
constexpr int kLineSize = 10;

}  // namespace

void ReportLineCursor::Heading(const QString& text) {
    // A heading adds a gap above itself and a full step below: from y 100 it lands at 108, and the
    // next line at 126.
    y_ += kHeadingGap;
    lines_.push_back({y_, kHeadingSize, true, text});
    y_ += kLineStep;
}

void ReportLineCursor::Line(const QString& text, bool bold) {
    lines_.push_back({y_, kLineSize, bold, text});
    y_ += kLineStep;
}

int ReportFontHeight(int points) {
    // A point is 1/72 inch, so the height in pixels is the points times the page's pixels per
    // inch, divided by 72 and rounded.
    return static_cast<int>(Round(static_cast<double>(points) * kReportPixelsPerInch / 72));
}

QImage DrawReportPage(const std::vector<ReportLine>& lines) {
    QImage page(kReportPageWidth, kReportPageHeight, QImage::Format_RGB888);
    page.fill(Qt::white);
    Canvas canvas(page);
    canvas.brush.style = Qt::NoBrush;
    canvas.font.name = QStringLiteral("Arial");
    canvas.font.color = Colors::Black;
    for (const ReportLine& line : lines) {
        canvas.font.size = line.size;
        // Fixed pixel heights: the page's line pitch is fixed, whatever the screen's density.
        canvas.font.height = ReportFontHeight(line.size);
        canvas.font.bold = line.bold;
        canvas.TextOut(kReportLeft, line.y, line.text);
    }
    return page;
}

}  // namespace rz
