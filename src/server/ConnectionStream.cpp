/*
 * An httplib stream over a non-blocking socket, plain or TLS. Reads go through buffer_ and are
 * refilled by Fill. Each wait is a poll bounded by a deadline: readDeadline_ for reads,
 * writeTimeout_ from the start of each write. Receive and Send turn each transfer into a Transfer
 * that tells the caller whether to go on, poll, or stop.
 */
#include "server/ConnectionStream.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace rz::server {
namespace {

// What a non-blocking transfer did: moved bytes, must wait for the socket, or the connection ended.
struct Transfer {
    ssize_t bytes = 0;  // > 0 moved
    short wait = 0;     // POLLIN / POLLOUT to wait for; 0 with no bytes: the connection ended
};

// What an SSL_read or SSL_write that returned n did.
Transfer TlsTransfer(SSL* ssl, int n) {
    if (n > 0) return {n, 0};
    // Any SSL error other than a want-read or want-write is treated as the end of the connection.
    switch (SSL_get_error(ssl, n)) {
        case SSL_ERROR_WANT_READ: return {0, POLLIN};
        case SSL_ERROR_WANT_WRITE: return {0, POLLOUT};
        default: return {};
    }
}

// SSL_read and SSL_write take an int length, so each call moves at most 2^30 bytes.
int TlsLength(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, 1 << 30)); }

Transfer Receive(int fd, SSL* ssl, char* data, std::size_t size) {
    if (ssl) return TlsTransfer(ssl, SSL_read(ssl, data, TlsLength(size)));
    for (;;) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n > 0) return {n, 0};
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {0, POLLIN};
        // recv returning 0 (the peer closed), or any error other than EINTR or EAGAIN, ends the
        // connection.
        return {};
    }
}

Transfer Send(int fd, SSL* ssl, const char* data, std::size_t size) {
    if (ssl) return TlsTransfer(ssl, SSL_write(ssl, data, TlsLength(size)));
    for (;;) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) return {n, 0};
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {0, POLLOUT};
        return {};
    }
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    // For any family other than IPv4 or IPv6, ip becomes empty and port keeps its previous value.
    ip = text;
}

}  // namespace

bool WaitForSocket(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) return false;
        pollfd entry{fd, events, 0};
        // One millisecond is added so that poll does not return just before the deadline. The
        // timeout is capped so that it fits poll's int argument.
        const int n = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left + 1, 1 << 30)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return true;  // the next transfer reports what is wrong
        // A poll that times out before the deadline is retried with the time that is left.
        if (n == 0 && Clock::now() >= deadline) return false;
    }
}

bool AcceptTls(SSL* ssl, int fd, Clock::time_point deadline) {
    for (;;) {
        const int result = SSL_accept(ssl);
        if (result == 1) return true;
        const int error = SSL_get_error(ssl, result);
        // The handshake is repeated over the non-blocking socket, polling in whatever direction
        // OpenSSL asks for, until it completes, fails or the deadline passes.
        const short wait = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
        if (wait == 0 || !WaitForSocket(fd, wait, deadline)) return false;
    }
}

ConnectionStream::ConnectionStream(int fd, SSL* ssl, std::chrono::milliseconds writeTimeout)
    : fd_(fd), ssl_(ssl), writeTimeout_(writeTimeout) {}

// SSL_pending counts bytes OpenSSL has already decrypted. poll cannot see those on the socket, so
// they count as buffered.
bool ConnectionStream::HasBuffered() const { return begin_ < end_ || (ssl_ && SSL_pending(ssl_) > 0); }

bool ConnectionStream::WaitForRequest(Clock::time_point idleUntil, const std::atomic<bool>& stop) {
    while (!HasBuffered()) {
        if (stop) return false;
        // The wait is cut into slices of at most 100 ms so that stop is checked often; an idle
        // time of 5 s means up to 50 polls.
        const Clock::time_point slice = std::min(idleUntil, Clock::now() + std::chrono::milliseconds(100));
        if (WaitForSocket(fd_, POLLIN, slice)) return !stop;
        if (Clock::now() >= idleUntil) return false;
    }
    return true;
}

// Replaces the whole buffer, so it is called only once buffer_ has been fully read. A poll that
// times out sets readTimedOut_ so it can be told apart from a closed connection.
bool ConnectionStream::Fill() {
    for (;;) {
        const Transfer t = Receive(fd_, ssl_, buffer_, sizeof buffer_);
        if (t.bytes > 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(t.bytes);
            return true;
        }
        if (t.wait == 0) return false;
        if (!WaitForSocket(fd_, t.wait, readDeadline_)) {
            readTimedOut_ = true;
            return false;
        }
    }
}

bool ConnectionStream::is_readable() const {
    return HasBuffered() || WaitForSocket(fd_, POLLIN, readDeadline_);
}

bool ConnectionStream::is_writable() const { return WaitForSocket(fd_, POLLOUT, Clock::now() + writeTimeout_); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // Returns at most what is already buffered, so a single call may give fewer bytes than asked
    // for. -1 means the connection ended or timed out.
    if (begin_ == end_ && !Fill()) return -1;
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // One deadline covers the whole write, however many partial sends it takes, and a timeout
    // returns -1 even if some bytes were already sent.
    const Clock::time_point deadline = Clock::now() + writeTimeout_;
    std::size_t done = 0;
    while (done < size) {
        const Transfer t = Send(fd_, ssl_, ptr + done, size - done);
        if (t.bytes > 0) {
            done += static_cast<std::size_t>(t.bytes);
            continue;
        }
        if (t.wait == 0 || !WaitForSocket(fd_, t.wait, deadline)) return -1;
    }
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

}  // namespace rz::server
