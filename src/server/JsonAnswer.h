#pragma once
// Answers in JSON and refusals as problems, the way every route writes them.
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

#include "server/CalculationInput.h"
#include "server/Problem.h"

namespace rz::server {

inline void SetJson(httplib::Response& response, const QJsonObject& object, int status = 200) {
    response.status = status;
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n", "application/json");
}

// A body refused: its status and problem, the detail in the request's language.
inline void SetRefusal(httplib::Response& response, const InputRefusal& refusal,
                       const std::function<QString(const QString&)>& translate) {
    QJsonObject members;
    if (!refusal.control.isEmpty()) members.insert(QStringLiteral("control"), refusal.control);
    SetProblem(response, Problem{refusal.status, refusal.type, refusal.Detail(translate), members});
}

}  // namespace rz::server
