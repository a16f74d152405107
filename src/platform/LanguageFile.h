#pragma once
// The text of a language file: UTF-8 lines of source text, "=", translation.
#include <QByteArray>
#include <QString>
#include <vector>

namespace rz {

struct LanguageLine {
    QString name;   // everything before the first "=", untrimmed
    QString value;  // everything after it
};

// The lines of a language file that hold "=", in file order. A UTF-8 byte-order mark is skipped;
// lines end in CR LF, LF or CR.
std::vector<LanguageLine> ParseLanguageText(const QByteArray& bytes);
// Reads and parses a file; false when it cannot be read.
bool ReadLanguageFile(const QString& path, std::vector<LanguageLine>& lines);

}  // namespace rz
