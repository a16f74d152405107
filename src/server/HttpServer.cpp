/*
 * Replaces cpp-httplib's per-connection handling with ServeConnection while the library still
 * accepts, parses and routes. The Rules built once in the constructor are shared by reference with
 * every connection, and a thread_local Connection lets the static calls made by handlers
 * (BodyStarts, CloseAfterResponse, ReadTimedOut) reach the stream served on their own thread. Stop
 * sets stopping_ and shuts the listening socket; the connection loops read the same flag to end
 * idle connections and to make the request under way the last one. Bind must come before Listen,
 * which only calls listen_after_bind.
 */
#include "server/HttpServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <type_traits>

#include "platform/Errors.h"
#include "server/ConnectionPool.h"
#include "server/ConnectionStream.h"

namespace rz::server {

// Millisecond limits from ServerSettings; `header` also bounds the TLS handshake.
struct HttpServer::Rules {
    std::chrono::milliseconds header, body, write, keepAlive;
    int keepAliveRequests;
};

namespace {

constexpr int kBacklog = 511;

// The connection served on this thread.
struct Connection {
    // Lives on ServeConnection's stack; tConnection points to it only while the loop runs, so the
    // static calls outside a served connection do nothing.
    ConnectionStream* stream = nullptr;
    const HttpServer::Rules* rules = nullptr;
    bool closeAfter = false;
};
thread_local Connection* tConnection = nullptr;

using Processor = std::function<bool(httplib::Stream&, bool last, bool& closed, SSL* ssl)>;

// Non-blocking, so every wait goes through poll with a deadline instead of blocking inside recv or
// send.
void PrepareSocket(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    // Headers and body go out as two writes: without this the second waits for the client's
    // delayed acknowledgement.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Closes a connection whose client may still be sending (a body refused unread): the answer is
// sent, our side shut for writing, and what still comes is read and dropped for a moment, so the
// client reads the answer instead of a reset.
void LingeringClose(int fd) {
    ::shutdown(fd, SHUT_WR);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
    char sink[16384];
    std::int64_t dropped = 0;
    // Stops after 2 seconds, after the client closes or fails, or once 16 << 20 = 16,777,216 bytes
    // have been dropped; the count is checked before each recv, so it may pass that by up to one
    // buffer of 16384.
    while (dropped < (16 << 20) && WaitForSocket(fd, POLLIN, until)) {
        const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n > 0) {
            dropped += n;
            continue;
        }
        // A read interrupted or woken with nothing to read retries; the deadline inside
        // WaitForSocket still bounds the loop.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        break;
    }
}

// Returns false when the connection was turned away (stopping, or a failed TLS setup or
// handshake); `open` counts it either way until the socket is closed.
bool ServeConnection(int fd, SSL_CTX* tls, const HttpServer::Rules& rules, const std::atomic<bool>& stopping,
                     std::atomic<int>& open, const Processor& process) {
    ++open;
    PrepareSocket(fd);
    SSL* ssl = nullptr;
    bool served = !stopping;
    bool linger = false;
    if (served && tls) {
        ssl = SSL_new(tls);
        served = ssl && SSL_set_fd(ssl, fd) == 1 && AcceptTls(ssl, fd, Clock::now() + rules.header);
    }
    if (served) {
        ConnectionStream stream(fd, ssl, rules.write);
        Connection connection{&stream, &rules};
        tConnection = &connection;
        for (int count = 1;; ++count) {
            // Every request waits for its first byte up to the keep-alive limit, the first request
            // too; a stop ends the wait.
            if (!stream.WaitForRequest(Clock::now() + rules.keepAlive, stopping)) break;
            // The header limit counts from the first byte of this request, not from the end of the
            // previous answer.
            stream.SetReadDeadline(Clock::now() + rules.header);
            connection.closeAfter = false;
            // With keepAliveRequests 100, the 100th request is handed to the library as the last
            // of its connection, and so is the request under way when a stop has begun.
            const bool last = count >= rules.keepAliveRequests || stopping;
            bool closed = false;
            const bool answered = process(stream, last, closed, ssl);
            // Unanswered requests and those marked to close may leave client data unread, so their
            // close lingers.
            if (!answered || connection.closeAfter) linger = true;
            if (!answered || closed || last || connection.closeAfter) break;
        }
        tConnection = nullptr;
    }
    // TLS close_notify goes out before LingeringClose shuts the write side; the session is freed
    // only after that, and the socket is closed last.
    if (ssl) SSL_shutdown(ssl);
    if (linger) LingeringClose(fd);
    if (ssl) SSL_free(ssl);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    --open;
    return served;
}

// cpp-httplib's server (plain or TLS) with the connection loop above in place of its own.
template <class Base>
class GuardedServer final : public Base {
public:
    template <class... Args>
    GuardedServer(const HttpServer::Rules& rules, const std::atomic<bool>& stopping, std::atomic<int>& open,
                  Args&&... args)
        : Base(std::forward<Args>(args)...), rules_(rules), stopping_(stopping), open_(open) {}

    int ListeningSocket() const { return this->svr_sock_; }

private:
    bool process_and_close_socket(socket_t sock) override {
        SSL_CTX* tls = nullptr;
        // Only the SSL server has a certificate context; the plain one passes null, and its
        // connections stay plain.
        if constexpr (std::is_same_v<Base, httplib::SSLServer>) tls = this->ssl_context();
        return ServeConnection(sock, tls, rules_, stopping_, open_,
                               [this](httplib::Stream& stream, bool last, bool& closed, SSL* ssl) {
                                   // Each request gets the connection's TLS session (null when
                                   // plain), so handlers can reach it.
                                   return this->process_request(stream, last, closed, [ssl](httplib::Request& r) {
                                       r.ssl = ssl;
                                   });
                               });
    }

    const HttpServer::Rules& rules_;
    const std::atomic<bool>& stopping_;
    std::atomic<int>& open_;
};

// Opening the file first lets the error name the file and the system's reason, which the library's
// constructor does not report.
void CheckReadable(const QString& file, const char* what) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("cannot read the TLS %1 %2: %3").arg(QLatin1String(what), file, f.errorString()));
}

}  // namespace

HttpServer::HttpServer(const ServerSettings& settings)
    : rules_(std::make_unique<Rules>(Rules{std::chrono::milliseconds(settings.headerTimeoutMs),
                                           std::chrono::milliseconds(settings.bodyTimeoutMs),
                                           std::chrono::milliseconds(settings.writeTimeoutMs),
                                           std::chrono::milliseconds(settings.keepAliveTimeoutMs),
                                           settings.keepAliveRequests})),
      settings_(settings) {
    if (settings.Tls()) {
        CheckReadable(settings.certificateFile, "certificate");
        CheckReadable(settings.keyFile, "key");
        // The library takes char paths, so the names are converted to the local file system's
        // encoding.
        const QByteArray certificate = QFile::encodeName(settings.certificateFile);
        const QByteArray key = QFile::encodeName(settings.keyFile);
        auto tls = std::make_unique<GuardedServer<httplib::SSLServer>>(*rules_, stopping_, open_,
                                                                       certificate.constData(), key.constData());
        if (!tls->is_valid())
            throw AppError(QStringLiteral("the TLS certificate %1 and key %2 do not make a valid pair")
                               .arg(settings.certificateFile, settings.keyFile));
        SSL_CTX_set_min_proto_version(tls->ssl_context(), TLS1_2_VERSION);
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<GuardedServer<httplib::Server>>(*rules_, stopping_, open_);
    }
    const int maxConnections = settings.maxConnections;
    // The library builds its task queue through this, and it gets a ConnectionPool sized by
    // maxConnections.
    server_->new_task_queue = [maxConnections] { return new ConnectionPool(maxConnections); };
    server_->set_keep_alive_max_count(static_cast<std::size_t>(settings.keepAliveRequests));
    // The library takes whole seconds, at least 1: 2500 ms gives 2 and 500 ms gives 1.
    server_->set_keep_alive_timeout(std::max<time_t>(1, settings.keepAliveTimeoutMs / 1000));
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
    const std::string host = settings_.host.toStdString();
    int port = settings_.port;
    // Port 0 lets the library choose a free port; a negative result means failure and is mapped to
    // 0, which then raises the error below.
    if (port == 0) {
        port = server_->bind_to_any_port(host);
        if (port < 0) port = 0;
    } else if (!server_->bind_to_port(host, port)) {
        port = 0;
    }
    if (port == 0)
        throw AppError(QStringLiteral("cannot listen on %1: %2")
                           .arg(ListenAddressText(settings_.host, settings_.port), QString::fromLocal8Bit(strerror(errno))));
    // Only the concrete GuardedServer exposes the library's listening socket, so the server is
    // matched against both forms.
    if (auto* plain = dynamic_cast<GuardedServer<httplib::Server>*>(server_.get()))
        listening_ = plain->ListeningSocket();
    else if (auto* tls = dynamic_cast<GuardedServer<httplib::SSLServer>*>(server_.get()))
        listening_ = tls->ListeningSocket();
    // The library's backlog is short; a burst of clients connecting at once should not wait.
    ::listen(listening_, kBacklog);
    return port;
}

void HttpServer::Listen() {
    // When Stop came before Listen, no accept loop starts at all.
    if (!stopping_) server_->listen_after_bind();
}

void HttpServer::Stop() {
    // exchange makes Stop run once: every later call returns at once.
    if (stopping_.exchange(true)) return;
    // A shut-down socket ends the library's accept loop whether or not it has started yet; the
    // loop then closes the socket and waits for the connections.
    if (listening_ >= 0) ::shutdown(listening_, SHUT_RDWR);
}

void HttpServer::BodyStarts() {
    if (tConnection) tConnection->stream->SetReadDeadline(Clock::now() + tConnection->rules->body);
}

bool HttpServer::ReadTimedOut() { return tConnection && tConnection->stream->ReadTimedOut(); }

void HttpServer::CloseAfterResponse() {
    if (tConnection) tConnection->closeAfter = true;
}

}  // namespace rz::server
