#pragma once
// The interface languages a request may ask for ("ru", "en") and their language files, held as
// tables that many threads read at once (the comparison and the range run translate with them).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace rz::server {

class Languages {
public:
    // Reads Russian.lng and English.lng of the folder; a missing file leaves its language
    // untranslated (the source texts).
    explicit Languages(const QString& folder);

    static QStringList Codes() { return {QStringLiteral("ru"), QStringLiteral("en")}; }
    static bool Known(const QString& code) { return Codes().contains(code); }
    // "Russian.lng" / "English.lng".
    static QString FileOf(const QString& code);

    // The text in the language; the source text when it has no translation.
    QString Translate(const QString& code, const QString& source) const;
    std::function<QString(const QString&)> Translator(const QString& code) const;

private:
    QHash<QString, QHash<QString, QString>> tables_;
    QHash<QString, QHash<QString, QStringList>> valuesWithEquals_;
};

}  // namespace rz::server
