/*
 * Builds one JSON object from a request's outcome and serializes it as indented text, so both
 * outputs carry the same keys.
 */
#include "requests/RequestJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace rz {

QJsonObject RequestOutcomeJson(const RequestOutcome& outcome) {
    QJsonObject values;
    for (const auto& [name, text] : outcome.controls) values.insert(name, text);
    QJsonObject root;
    root.insert(QStringLiteral("controls"), values);
    root.insert(QStringLiteral("messages"), QJsonArray::fromStringList(outcome.messages));
    // An empty error becomes JSON null, so the "error" key is present on every outcome.
    root.insert(QStringLiteral("error"), outcome.error.isEmpty() ? QJsonValue() : QJsonValue(outcome.error));
    if (!outcome.window.isEmpty()) root.insert(QStringLiteral("window"), outcome.window);
    return root;
}

QByteArray RequestOutcomeJsonText(const RequestOutcome& outcome) {
    return QJsonDocument(RequestOutcomeJson(outcome)).toJson(QJsonDocument::Indented);
}

}  // namespace rz
