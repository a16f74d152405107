#include "server/Languages.h"

#include <vector>

#include "platform/LanguageFile.h"

namespace rz::server {

Languages::Languages(const QString& folder) {
    for (const QString& code : Codes()) {
        std::vector<LanguageLine> lines;
        QHash<QString, QString>& table = tables_[code];
        if (!ReadLanguageFile(folder + QLatin1Char('/') + FileOf(code), lines)) continue;
        QHash<QString, QStringList>& withEquals = valuesWithEquals_[code];
        for (const LanguageLine& line : lines) {
            if (line.value.contains(QLatin1Char('='))) withEquals[line.name] << line.value;
            if (!table.contains(line.name)) table.insert(line.name, line.value);
        }
    }
}

QString Languages::FileOf(const QString& code) {
    return code == QLatin1String("en") ? QStringLiteral("English.lng") : QStringLiteral("Russian.lng");
}

QString Languages::Translate(const QString& code, const QString& source) const {
    const auto table = tables_.constFind(code);
    if (table == tables_.constEnd()) return source;
    const auto found = table->constFind(source);
    if (found != table->constEnd() && !found->isEmpty()) return *found;
    // A text holding "=" is written in the file as it stands: the line's name ends at its first
    // "=", and its value begins with the rest of the text and "=" (as the interface reads it).
    const qsizetype equals = source.indexOf(QLatin1Char('='));
    if (equals < 0) return source;
    const QString rest = source.mid(equals + 1) + QLatin1Char('=');
    for (const QString& value : valuesWithEquals_.value(code).value(source.left(equals)))
        if (value.startsWith(rest) && value.size() > rest.size()) return value.mid(rest.size());
    return source;
}

std::function<QString(const QString&)> Languages::Translator(const QString& code) const {
    return [this, code](const QString& source) { return Translate(code, source); };
}

}  // namespace rz::server
