#pragma once
// Helpers for the calculation report tests: a stand-in for the main window's values, reading
// written PDF files back, rendering them with a real reader, and finding ink on page pictures.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "reports/CalculationReportPage.h"

namespace rz::test {

// The main window's values as plain tables.
class TableValues : public ReportValues {
public:
    QHash<QString, QString> controls;
    QHash<QString, QString> radioItems;
    QString ControlValueText(const QString& name) const override { return controls.value(name); }
    QString RadioGroupItemText(const QString& name) const override { return radioItems.value(name); }
};

// A design as the main window shows it after its calculations.
inline TableValues FilledWindow() {
    TableValues v;
    v.controls = {
        {"Edit1", "250"},       {"Edit26", "0.5"},     {"Edit3", "58"},        {"Edit5", "58"},
        {"Edit7", "62.5"},      {"Edit9", "58"},       {"Edit31", "58"},       {"Edit33", "24"},
        {"Edit12", "3.2"},      {"Edit45", "240"},     {"Edit46", "180"},      {"Edit47", "260"},
        {"UpDown1", "4"},       {"UpDown2", "3"},      {"Edit27", "1200"},     {"Edit28", "800"},
        {"Edit29", "1450"},     {"Edit24", "50"},      {"Edit25", "65"},       {"Edit44", "3"},
        {"Label58", "60.12"},   {"Label81", "0.4321"}, {"Label125", "1.0366"}, {"Label120", "55.1"},
        {"Label123", "0.4400"}, {"Label122", "63.9"},  {"Label124", "0.4500"}, {"Label5", "0.512"},
        {"Label60", "0.31"},    {"Label62", "0.05"},   {"Label64", "0.01"},    {"Label66", "0.02"},
        {"Label68", "0.39"},    {"Label105", "6.1"},   {"Label103", "9.9"},    {"Label109", "500.2"},
        {"Label107", "812.4"},
    };
    v.radioItems = {{"RadioGroup4", "круглая"}};
    return v;
}

inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The page count the file's page tree declares; -1 when it has none.
inline int PdfPageCount(const QByteArray& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/Type /Pages .* /Count (\\d+)")).match(QString::fromLatin1(pdf.left(400)));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The pages of a PDF as a real reader renders them at one pixel per point; empty when pdftoppm is
// missing (the caller skips) or fails (the caller fails).
inline std::vector<QImage> RenderPdf(const QString& path, bool* available = nullptr) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (available) *available = !pdftoppm.isEmpty();
    if (pdftoppm.isEmpty()) return {};
    QTemporaryDir dir;
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path,
                             dir.filePath(QStringLiteral("page"))});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    std::vector<QImage> pages;
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

inline bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// The rows between top and bottom (exclusive) that hold ink between x = left and x = right.
inline std::vector<int> InkRows(const QImage& page, int top, int bottom, int left = kReportLeft, int right = 560) {
    std::vector<int> rows;
    for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
        for (int x = left; x < std::min(right, page.width()); ++x)
            if (IsInk(page.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Each line's ink starts just below its top and stays within its 18 rows, with nothing in the row
// above it; the first ink column is at the left margin. Checked in the columns of the line's first
// letter so that a neighbour's descenders do not count.
inline void ExpectLinesStandAtTheirY(const QImage& page, const std::vector<ReportLine>& lines) {
    for (const ReportLine& line : lines) {
        SCOPED_TRACE(QStringLiteral("line at %1: %2").arg(line.y).arg(line.text).toStdString());
        const int letterRight = kReportLeft + line.size;  // the first letter's width, roughly
        const std::vector<int> rows = InkRows(page, line.y - 1, line.y + 18, kReportLeft - 2, letterRight);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), line.y + 1);  // the cell's internal leading is above the capitals
        EXPECT_LE(rows.front(), line.y + 6);
        // A capital (with a descender for some) of the line's character height, not of another size.
        const int letterHeight = rows.back() - rows.front() + 1;
        EXPECT_GE(letterHeight, ReportFontHeight(line.size) * 0.6);
        EXPECT_LE(letterHeight, ReportFontHeight(line.size));
    }
}

}  // namespace rz::test
