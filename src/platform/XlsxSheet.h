#pragma once
// A workbook of one sheet for people: numbers as typed number cells, which a spreadsheet adds up
// in any locale, texts beside them, a bold header row kept in view. libxlsxwriter writes it row by
// row (its constant-memory mode holds one row) into a file, normally a save's temporary file
// (platform/AtomicFile), so that the workbook appears whole or not at all.
#include <QString>
#include <QStringList>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rz {

// One cell: nothing, a number, or a text.
struct XlsxCell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;

    static XlsxCell Number(double value) { return {Kind::Number, value, {}}; }
    static XlsxCell Text(const QString& value) { return {Kind::Text, 0, value}; }
    // A number when the text is a plain decimal number ("-0.5", "3", "1.2E5"), otherwise the text.
    static XlsxCell Of(const QString& text);
};

class XlsxSheet {
public:
    // The most rows a sheet holds, the header among them.
    static constexpr int kMostRows = 1048576;

    // A workbook in the file at path with one sheet of that name; shownName names it in messages.
    // Raises EInOutError.
    XlsxSheet(const QString& path, const QString& shownName, const QString& sheetName);
    // A workbook not closed is closed; what it wrote is the caller's to throw away.
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    // The header row: bold, kept in view, the columns wide enough for it.
    void Header(const QStringList& names);
    // The next row. Raises EInOutError past kMostRows.
    void Row(const std::vector<XlsxCell>& cells);
    // Writes the file. Raises EInOutError.
    void Close();

private:
    void Write(int column, const XlsxCell& cell, lxw_format* format);

    QString shownName_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    int row_ = 0;
};

}  // namespace rz
