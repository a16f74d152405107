#pragma once
// The HTTP/1.1 service on cpp-httplib (Debian's libcpp-httplib): the library parses requests,
// routes them and writes answers; this class serves each connection with its own loop so that
// slow clients are cut at the header, body and idle limits, idle connections close at a
// graceful stop, and TLS runs on OpenSSL with the library's certificate context.
#include <httplib.h>

#include <atomic>
#include <memory>

#include "server/ServerSettings.h"

namespace rz::server {

class HttpServer {
public:
    // Raises AppError when the certificate or key of TLS cannot be used.
    explicit HttpServer(const ServerSettings& settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The routes, handlers and logger are set on this.
    httplib::Server& http() { return *server_; }
    // Binds and listens; returns the port (the one picked for port 0). AppError when it cannot.
    int Bind();
    // Accepts and serves until Stop(); returns once every connection is done.
    void Listen();
    // Stops accepting; requests under way finish, idle connections close. From any thread.
    void Stop();
    bool Stopping() const { return stopping_; }
    int OpenConnections() const { return open_; }

    // For the request served on the calling thread: its headers are read and its body comes now
    // (the body's time limit starts), or it is to be the last of its connection.
    static void BodyStarts();
    static void CloseAfterResponse();
    // Whether the last read of that request failed at its time limit.
    static bool ReadTimedOut();

    // The time limits of a connection.
    struct Rules;

private:
    std::unique_ptr<Rules> rules_;
    std::unique_ptr<httplib::Server> server_;
    int listening_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0};
    const ServerSettings settings_;
};

}  // namespace rz::server
