#pragma once
// One line of JSON per answered request: time (UTC), the user or token, the client's address,
// method, route, path, status, milliseconds and bytes of the answer. Secrets never reach it: no
// header, no body, no query.
#include <QString>
#include <cstdio>
#include <mutex>

namespace rz::server {

struct AccessRecord {
    QString who;      // "user NAME", "token NAME", or empty
    QString address;
    QString method;
    QString route;    // the route's name ("/api/v1/windows/{name}"), or the path when none
    QString path;
    int status = 0;
    double milliseconds = 0;
    qint64 bytes = 0;
};

class AccessLog {
public:
    // Standard output when `fileName` is empty. Raises EInOutError when the file cannot be opened.
    explicit AccessLog(const QString& fileName);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(const AccessRecord& record);
    // The line of a record, as written.
    static QByteArray Line(const AccessRecord& record);

private:
    std::FILE* file_ = nullptr;
    bool own_ = false;
    std::mutex mutex_;
};

}  // namespace rz::server
