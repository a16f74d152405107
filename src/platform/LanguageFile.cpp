/*
 * Splits the bytes of a language file into name and value pairs: the UTF-8 text is cut at each
 * line end, and only lines holding "=" are kept. ReadLanguageFile reads the whole file and hands
 * its bytes to ParseLanguageText.
 */
#include "platform/LanguageFile.h"

#include <QFile>

namespace rz {

namespace {

void AddLine(const QString& line, std::vector<LanguageLine>& lines) {
    // Only the first "=" splits a line: "a=b=c" gives name "a" and value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    lines.push_back(LanguageLine{line.left(eq), line.mid(eq + 1)});
}

}  // namespace

std::vector<LanguageLine> ParseLanguageText(const QByteArray& bytes) {
    QByteArrayView content(bytes);
    if (content.startsWith("\xEF\xBB\xBF")) content = content.sliced(3);
    const QString text = QString::fromUtf8(content);
    std::vector<LanguageLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        AddLine(text.sliced(start, i - start), lines);
        // A CR followed by LF ends one line, so "a=b\r\nc=d" yields two lines, not an empty one
        // between them.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // A last line with no line end still counts.
    if (start < text.size()) AddLine(text.sliced(start), lines);
    return lines;
}

bool ReadLanguageFile(const QString& path, std::vector<LanguageLine>& lines) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    lines = ParseLanguageText(bytes);
    return true;
}

}  // namespace rz
