/*
 * Writes whole tables and reads them incrementally. CsvReader decodes the device in 64 KiB pieces
 * into buffer_, and Peek looks ahead from pos_, pulling in more pieces as needed. Fill drops the
 * consumed prefix before it appends, so the buffer keeps only unread text. Next is a
 * character-by-character state machine over quoted and unquoted text. The separator is chosen
 * once, on the first call, from the first line.
 */
#include "platform/CsvTable.h"

#include <QBuffer>
#include <QFileDevice>

#include "platform/Errors.h"

namespace rz {
namespace {

// Written ahead of the rows so that a spreadsheet reads the file as UTF-8.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");
constexpr qint64 kReadBytes = 64 * 1024;

// A cell is quoted only when it holds the separator, a quote or a line break, and its inner quotes
// are doubled: a"b becomes "a""b".
QString Quoted(const QString& cell) {
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

}  // namespace

QByteArray CsvRow(const QStringList& cells) {
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString& cell : cells) quoted << Quoted(cell);
    return quoted.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

QByteArray CsvContent(const std::vector<QStringList>& rows) {
    QByteArray content = kByteOrderMark;
    for (const QStringList& row : rows) content += CsvRow(row);
    return content;
}

CsvReader::CsvReader(QIODevice& device) : device_(device) {}

bool CsvReader::Fill() {
    if (atEnd_) return false;
    if (!started_) {
        // The byte-order mark chooses the decoding; the decoder drops it.
        started_ = true;
        const QByteArray mark = device_.peek(2);
        // peek does not consume the bytes, so the mark reaches the decoder with the first piece. A
        // piece may end in the middle of a character; the stateful decoder carries those bytes
        // into the next call.
        decoder_ = QStringDecoder(mark == "\xFF\xFE"   ? QStringDecoder::Utf16LE
                                  : mark == "\xFE\xFF" ? QStringDecoder::Utf16BE
                                                       : QStringDecoder::Utf8);
    }
    const QByteArray bytes = device_.read(kReadBytes);
    if (bytes.isEmpty()) {
        // An empty read means the end, except on a file device that reports an error: then the
        // read failure is raised instead of the table ending early.
        if (const auto* file = qobject_cast<const QFileDevice*>(&device_); file && file->error() != QFileDevice::NoError)
            throw EInOutError(QStringLiteral("cannot read the table (%1)").arg(file->errorString()));
        atEnd_ = true;
        return false;
    }
    // What the last rows took is dropped before the buffer grows.
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_ += decoder_.decode(bytes);
    return true;
}

bool CsvReader::Peek(qsizetype ahead, QChar& c) {
    // ahead can reach past what one Fill adds, so filling goes on until the wanted index exists or
    // the device ends.
    while (pos_ + ahead >= buffer_.size())
        if (!Fill()) return false;
    c = buffer_[pos_ + ahead];
    return true;
}

void CsvReader::DecideSeparator() {
    // The first line, up to its end or the longest row, decides.
    QChar c;
    qsizetype end = 0;
    while (end < kMostRowCharacters && Peek(end, c) && !IsLineEnd(c)) ++end;
    const QStringView first = QStringView(buffer_).mid(pos_, end);
    separator_ = first.contains(QLatin1Char(';')) || !first.contains(QLatin1Char(',')) ? QLatin1Char(';')
                                                                                       : QLatin1Char(',');
}

bool CsvReader::Next(QStringList& row) {
    if (separator_.isNull()) DecideSeparator();
    row.clear();
    QString cell;
    bool quoted = false, rowHasText = false;
    qsizetype rowCharacters = 0;
    rowLine_ = line_;
    const auto refuse = [this](const QString& why) {
        return EConvertError(QStringLiteral("row %1: %2").arg(rowLine_).arg(why));
    };
    for (QChar c; Peek(0, c);) {
        // pos_ advances before any look-ahead, so Peek(0) below sees the character after c.
        ++pos_;
        if (++rowCharacters > kMostRowCharacters)
            throw refuse(QStringLiteral("the row is longer than %1 characters").arg(kMostRowCharacters));
        QChar next;
        // CR LF counts as one line end. Outside quotes the LF is consumed together with the CR;
        // inside quotes the CR adds no line and the LF that follows does.
        const bool nextIsLineFeed = c == QLatin1Char('\r') && Peek(0, next) && next == QLatin1Char('\n');
        if (quoted) {
            // A quoted cell keeps its line breaks as they are.
            if (c != QLatin1Char('"')) {
                cell += c;
                if (IsLineEnd(c) && !nextIsLineFeed) ++line_;
            } else if (Peek(0, next) && next == QLatin1Char('"')) {
                cell += c;
                ++pos_;
            } else {
                // A single quote closes the quoted part, but the cell goes on: "a"b reads as ab.
                quoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            rowHasText = true;
        } else if (c == separator_) {
            row << cell;
            cell.clear();
        } else if (IsLineEnd(c)) {
            if (nextIsLineFeed) ++pos_;
            ++line_;
            row << cell;
            // A row made of one empty cell with no quote is blank and is skipped. A row ";" has
            // two cells and is kept, and so is "", because its quote set rowHasText.
            if (rowHasText || row.size() > 1) return true;
            // A blank row: the next one begins on the next line.
            row.clear();
            cell.clear();
            rowLine_ = line_;
            rowCharacters = 0;
        } else {
            cell += c;
            rowHasText = true;
        }
        // The length is checked after every character, so an overlong cell fails as soon as it
        // passes the limit.
        if (cell.size() > kMostCellCharacters)
            throw refuse(QStringLiteral("a cell is longer than %1 characters").arg(kMostCellCharacters));
    }
    // At the end of the input, an open quote is an error. Otherwise a last row without a line
    // break is still returned, unless nothing was read since the previous row.
    if (quoted) throw refuse(QStringLiteral("a quote opened in this row is never closed"));
    if (cell.isEmpty() && row.isEmpty() && !rowHasText) return false;
    row << cell;
    return true;
}

std::vector<QStringList> ParseCsv(const QByteArray& content) {
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    std::vector<QStringList> rows;
    // The reader's limits and errors apply to content held in memory as well.
    for (QStringList row; reader.Next(row);) rows.push_back(row);
    return rows;
}

}  // namespace rz
