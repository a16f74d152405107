#include "platform/CsvTable.h"

namespace rz {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

QString Quoted(const QString& cell) {
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QChar SeparatorOf(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const QString first = text.left(end < 0 ? text.size() : end);
    return first.contains(QLatin1Char(';')) || !first.contains(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
}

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

std::vector<QStringList> ParseCsv(const QByteArray& content) {
    const QString text =
        QString::fromUtf8(content.startsWith(kByteOrderMark) ? content.mid(kByteOrderMark.size()) : content);
    const QChar separator = SeparatorOf(text);
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false, rowHasText = false;
    auto endCell = [&] {
        row << cell;
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        if (rowHasText || row.size() > 1) rows.push_back(row);
        row.clear();
        rowHasText = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"')) {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            rowHasText = true;
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
        } else {
            cell += c;
            rowHasText = true;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty() || rowHasText) endRow();
    return rows;
}

}  // namespace rz
