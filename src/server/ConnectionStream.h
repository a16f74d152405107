#pragma once
// One client connection as cpp-httplib reads and writes it, plain or TLS, with the time limits
// that cut a slow client: every read must be done by the deadline of the request's part under way
// (its headers, then its body), and every write within its own time. A client sending a byte a
// second holds its connection until the header limit, no longer.
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <httplib.h>

namespace rz::server {

using Clock = std::chrono::steady_clock;

class ConnectionStream : public httplib::Stream {
public:
    // Takes a non-blocking socket; `ssl` (may be null) is a TLS session on it after its handshake.
    ConnectionStream(int fd, SSL* ssl, std::chrono::milliseconds writeTimeout);

    // Reads fail from then on.
    void SetReadDeadline(Clock::time_point deadline) {
        readDeadline_ = deadline;
        readTimedOut_ = false;
    }
    // Waits for the first byte of a next request: true when it is there, false when the client
    // closed, `idleUntil` passed or `stop` became true.
    bool WaitForRequest(Clock::time_point idleUntil, const std::atomic<bool>& stop);
    // Whether a read failed because its deadline passed (not because the client closed).
    bool ReadTimedOut() const { return readTimedOut_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

private:
    // Moves bytes from the connection into the buffer, waiting until the read deadline.
    bool Fill();
    bool HasBuffered() const;

    int fd_;
    SSL* ssl_;
    std::chrono::milliseconds writeTimeout_;
    Clock::time_point readDeadline_ = Clock::now();
    bool readTimedOut_ = false;
    char buffer_[16384];
    std::size_t begin_ = 0, end_ = 0;
};

// Waits until the socket is ready for `events` (POLLIN, POLLOUT) or the deadline passes: true
// when ready (a closed or failed socket counts as ready, so its next call reports it).
bool WaitForSocket(int fd, short events, Clock::time_point deadline);
// The TLS handshake of a new connection on a non-blocking socket, done by the deadline.
bool AcceptTls(SSL* ssl, int fd, Clock::time_point deadline);

}  // namespace rz::server
