/*
 * Writes one worksheet through libxlsxwriter in constant-memory mode: the constructor opens the
 * workbook and adds the sheet and a bold format, Header and each Row write at row_ and advance it,
 * and Close writes the file. The header is the first row only when called before any Row. Any
 * libxlsxwriter error raises EInOutError naming the shown name.
 */
#include "platform/XlsxSheet.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>

#include "platform/Errors.h"

namespace rz {
namespace {

// A cell holds at most this many characters.
constexpr qsizetype kMostCellCharacters = 32767;

EInOutError WorkbookError(const QString& name, lxw_error error) {
    return EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(name, QString::fromUtf8(lxw_strerror(error))));
}

}  // namespace

XlsxCell XlsxCell::Of(const QString& text) {
    // Only an optional minus, digits, an optional fraction and an optional exponent match: "+3",
    // ".5" and "1,5" stay texts.
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.\\d+)?([eE][-+]?\\d+)?$"));
    if (text.isEmpty()) return {};
    if (!plain.match(text).hasMatch()) return Text(text);
    const QByteArray latin = text.toLatin1();
    double value = 0;
    // from_chars can still fail on a matched text whose value does not fit a double, such as
    // "1e400"; that text also stays a text.
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (error != std::errc() || end != latin.constData() + latin.size()) return Text(text);
    return Number(value);
}

XlsxSheet::XlsxSheet(const QString& path, const QString& shownName, const QString& sheetName) : shownName_(shownName) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (workbook_) sheet_ = workbook_add_worksheet(workbook_, sheetName.toUtf8().constData());
    if (!workbook_ || !sheet_) throw EInOutError(QStringLiteral("Cannot create file \"%1\".").arg(shownName));
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
}

XlsxSheet::~XlsxSheet() {
    if (workbook_) workbook_close(workbook_);
}

void XlsxSheet::Write(int column, const XlsxCell& cell, lxw_format* format) {
    lxw_error error = LXW_NO_ERROR;
    switch (cell.kind) {
        case XlsxCell::Kind::Empty:
            return;
        case XlsxCell::Kind::Number:
            error = worksheet_write_number(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column),
                                           cell.number, format);
            break;
        case XlsxCell::Kind::Text:
            error = worksheet_write_string(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column),
                                           cell.text.left(kMostCellCharacters).toUtf8().constData(), format);
            break;
    }
    if (error != LXW_NO_ERROR) throw WorkbookError(shownName_, error);
}

void XlsxSheet::Header(const QStringList& names) {
    for (int c = 0; c < names.size(); ++c) {
        Write(c, XlsxCell::Text(names[c]), bold_);
        // The name's length plus two, held within 10 to 40: "Count" gives 7, then 10; a
        // 50-character name gives 40.
        const double width = std::clamp<double>(static_cast<double>(names[c].size()) + 2, 10, 40);
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    ++row_;
}

void XlsxSheet::Row(const std::vector<XlsxCell>& cells) {
    // The header counts among the rows: after it, 1048575 data rows fit and the next one raises.
    if (row_ >= kMostRows)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": a sheet holds at most %2 rows; write a .csv file")
                              .arg(shownName_)
                              .arg(kMostRows));
    for (std::size_t c = 0; c < cells.size(); ++c) Write(static_cast<int>(c), cells[c], nullptr);
    ++row_;
}

void XlsxSheet::Close() {
    lxw_workbook* workbook = workbook_;
    // Cleared before closing, so the destructor never closes the workbook a second time, even when
    // this close fails and throws.
    workbook_ = nullptr;
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) throw WorkbookError(shownName_, error);
}

}  // namespace rz
