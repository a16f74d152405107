#pragma once
// Tables a spreadsheet opens as columns in a Russian locale: UTF-8 with a byte-order mark, ";"
// between the cells, CR LF after each row; a cell holding ";", a quote or a line break is quoted.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace rz {

QByteArray CsvRow(const QStringList& cells);
// The byte-order mark and the rows.
QByteArray CsvContent(const std::vector<QStringList>& rows);

// The rows of a table as a spreadsheet saves it: UTF-8 (a byte-order mark is skipped), cells
// separated by ";" (by "," when the first row has no ";"), quoted cells with doubled quotes, rows
// ended by CR LF, LF or CR. Blank rows are left out.
std::vector<QStringList> ParseCsv(const QByteArray& content);

}  // namespace rz
