#pragma once
// Tables a spreadsheet opens as columns in a Russian locale: UTF-8 with a byte-order mark, ";"
// between the cells, CR LF after each row; a cell holding ";", a quote or a line break is quoted.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <vector>

namespace rz {

QByteArray CsvRow(const QStringList& cells);
// The byte-order mark and the rows.
QByteArray CsvContent(const std::vector<QStringList>& rows);

// A table as a spreadsheet saves it, read row by row, so that memory holds one row, whatever the
// length of the table: UTF-16 after its byte-order mark, otherwise UTF-8 (a byte-order mark is
// skipped); cells separated by ";" (by "," when the first row has no ";"); quoted cells with
// doubled quotes, which may hold the separator and line breaks; rows ended by CR LF, LF or CR.
// Blank rows are left out. A row is numbered by the line of the file it begins on, as a
// spreadsheet numbers its rows.
class CsvReader {
public:
    // The longest cell a spreadsheet holds, and the longest row (a request's largest size).
    static constexpr qsizetype kMostCellCharacters = 32767;
    static constexpr qsizetype kMostRowCharacters = 1024 * 1024;

    explicit CsvReader(QIODevice& device);
    // The next row; false at the end of the table. Raises EConvertError naming the row for a
    // quote that is never closed (the rest of the file would be one cell), a cell or a row longer
    // than the limits, and EInOutError when the device cannot be read.
    bool Next(QStringList& row);
    // The line the row returned last begins on (1 for the first line).
    qint64 rowLine() const { return rowLine_; }

private:
    // Decodes more of the device into the buffer; false at its end.
    bool Fill();
    // The character at pos_ + ahead, filling the buffer as needed; none past the end.
    bool Peek(qsizetype ahead, QChar& c);
    void DecideSeparator();

    QIODevice& device_;
    QStringDecoder decoder_;
    bool started_ = false;
    bool atEnd_ = false;
    QString buffer_;
    qsizetype pos_ = 0;
    QChar separator_;
    qint64 line_ = 1;  // the line at pos_
    qint64 rowLine_ = 0;
};

// Every row of a table held in memory (see CsvReader).
std::vector<QStringList> ParseCsv(const QByteArray& content);

}  // namespace rz
