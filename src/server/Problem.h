#pragma once
// Errors as RFC 9457 problem details (application/problem+json): a type naming the kind of
// problem, the status's title, a detail for people, and members a program can read (the control
// named by a bad value). Every refusal of the service is one of these.
#include <QJsonObject>
#include <QString>
#include <httplib.h>

namespace rz::server {

struct Problem {
    Problem() = default;
    Problem(int status_, QString type_, QString detail_, QJsonObject members_ = {}, int retryAfter_ = 0)
        : status(status_), type(std::move(type_)), detail(std::move(detail_)), members(std::move(members_)),
          retryAfter(retryAfter_) {}

    int status = 400;
    QString type;    // the kind, e.g. "bad-value"; the document's type is urn:rurozorer:problem:<kind>
    QString detail;  // for people
    QJsonObject members;  // further members, e.g. {"control": "Edit1"}
    int retryAfter = 0;   // seconds for a Retry-After header; 0: none
};

// The standard reason phrase of a status ("Not Found").
QString StatusTitle(int status);
// Writes the problem as the response: status, body, Content-Type and Retry-After.
void SetProblem(httplib::Response& response, const Problem& problem);
// The problem a refused request gets when its handler wrote no body of its own (the library's own
// refusals: a malformed request line, an unknown path).
void FillProblemBody(httplib::Response& response);
inline constexpr const char* kProblemType = "application/problem+json";

}  // namespace rz::server
