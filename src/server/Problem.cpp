/*
 * Turns a status, a kind, a detail, extra members and a retry time into an RFC 9457 JSON body on
 * an httplib response. SetProblem is the one writer. FillProblemBody gives a problem body, chosen
 * by status, to a response that ends without one, and turns a 500 into a 503 with Retry-After.
 */
#include "server/Problem.h"

#include <QJsonDocument>

namespace rz::server {

// Any status not listed here gets the title Error.
QString StatusTitle(int status) {
    switch (status) {
        case 400: return QStringLiteral("Bad Request");
        case 401: return QStringLiteral("Unauthorized");
        case 403: return QStringLiteral("Forbidden");
        case 404: return QStringLiteral("Not Found");
        case 405: return QStringLiteral("Method Not Allowed");
        case 408: return QStringLiteral("Request Timeout");
        case 413: return QStringLiteral("Content Too Large");
        case 414: return QStringLiteral("URI Too Long");
        case 415: return QStringLiteral("Unsupported Media Type");
        case 416: return QStringLiteral("Range Not Satisfiable");
        case 417: return QStringLiteral("Expectation Failed");
        case 422: return QStringLiteral("Unprocessable Content");
        case 429: return QStringLiteral("Too Many Requests");
        case 431: return QStringLiteral("Request Header Fields Too Large");
        case 500: return QStringLiteral("Internal Server Error");
        case 503: return QStringLiteral("Service Unavailable");
        default: return QStringLiteral("Error");
    }
}

void SetProblem(httplib::Response& response, const Problem& problem) {
    // The members go in first, so type, title, status and detail overwrite any member of the same
    // name.
    QJsonObject body = problem.members;
    // An empty kind gives about:blank; the kind bad-value gives urn:rurozorer:problem:bad-value.
    body.insert(QStringLiteral("type"), problem.type.isEmpty() ? QStringLiteral("about:blank")
                                                               : QStringLiteral("urn:rurozorer:problem:") + problem.type);
    body.insert(QStringLiteral("title"), StatusTitle(problem.status));
    body.insert(QStringLiteral("status"), problem.status);
    if (!problem.detail.isEmpty()) body.insert(QStringLiteral("detail"), problem.detail);
    response.status = problem.status;
    // The header is sent only for a positive number of seconds.
    if (problem.retryAfter > 0) response.set_header("Retry-After", QByteArray::number(problem.retryAfter).toStdString());
    // The JSON is compact, with a trailing newline.
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString() + "\n", kProblemType);
}

void FillProblemBody(httplib::Response& response) {
    // A body that is already a problem is kept, so a handler's own problem is never replaced.
    if (response.get_header_value("Content-Type") == kProblemType) return;
    Problem problem;
    problem.status = response.status;
    switch (response.status) {
        case 400: problem.detail = QStringLiteral("the request is not valid HTTP/1.1"); break;
        case 404: problem.detail = QStringLiteral("there is nothing at this path"); break;
        case 413: problem.detail = QStringLiteral("the request body is larger than this route takes"); break;
        case 414: problem.detail = QStringLiteral("the request target is too long"); break;
        default: break;
    }
    // A refusal by the library itself (a malformed request, a socket beyond its reach) is no
    // failure of the service: the client is told to try again.
    if (response.status == 500) {
        // The status changes before SetProblem, so the status line and the title both say 503.
        problem.status = 503;
        problem.retryAfter = 1;
        problem.detail = QStringLiteral("the server cannot take this connection now");
    }
    // Any body the library wrote is dropped before the problem is written.
    response.body.clear();
    SetProblem(response, problem);
}

}  // namespace rz::server
