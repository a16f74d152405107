// Every refusal of the server with its status and problem document, and the limits that protect
// it: body sizes, media types, rates, a full queue, the time limit, slow clients, a graceful stop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonArray>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

#include "platform/CsvTable.h"
#include "ServerProcess.h"
#include "support/RandomDesigns.h"

using namespace server_test;
using namespace std::chrono_literals;

namespace {

// A design that sets one control, accepted by calculate and search.
const std::string kDesign = R"({"parameters": {"Edit1": "220"}})";

// A raw connection, for clients no library would make: slow, or sending too much.
class RawConnection {
public:
    // Connects a blocking TCP socket to the port on 127.0.0.1. A failed connect is kept in
    // connected_ rather than reported, so a test can expect a refusal.
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A 100ms receive timeout makes recv return -1 with EAGAIN or EWOULDBLOCK when nothing
        // comes, so Closed never blocks for long.
        timeval timeout{0, 100000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawConnection() { ::close(fd_); }
    bool Connected() const { return connected_; }
    // MSG_NOSIGNAL keeps a send on a connection the server closed from raising SIGPIPE. The result
    // is true only when every byte went out in this one call.
    bool Send(const std::string& text) { return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()); }
    // Whether the server has closed the connection (what it sent before is read into `received`).
    bool Closed() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // recv returning 0 is an orderly close. Any error other than the timeout's EAGAIN or
            // EWOULDBLOCK, a reset say, counts as closed too; a timeout means the connection is
            // still open.
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    std::string received;

private:
    int fd_ = -1;
    bool connected_ = false;
};

// One server serves all ServerErrors tests: SetUpTestSuite makes it once and TearDownTestSuite
// stops it once. gtest calls both as static functions, hence the static members.
class ServerErrors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // BodyLimit=4096 and RangeBodyLimit=20000 are the sizes the 413 cases below go past. The
        // rate limit is off, so the many requests are never refused with 429.
        server_ = new ServerProcess("RatePerSecond=0\nBodyLimit=4096\nRangeBodyLimit=20000\n");
        ASSERT_TRUE(server_->Start());
        token_ = server_->AddToken("mes", "viewer");
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(server_->Stop(), 0);
        delete server_;
    }
    // Posts with the viewer token made at set-up, on a new client each time.
    static httplib::Result Post(const std::string& path, const std::string& body, const std::string& type = "application/json") {
        return server_->Client()->Post(path, Bearer(token_), body, type);
    }
    static ServerProcess* server_;
    static std::string token_;
};
ServerProcess* ServerErrors::server_ = nullptr;
std::string ServerErrors::token_;

}  // namespace

TEST_F(ServerErrors, EachRefusalIsAProblemDocument) {
    auto client = server_->Client();
    // A cut-off JSON body is bad-json, and an unknown control is unknown-control.
    ExpectProblem(Post("/api/v1/calculate", "{\"parameters\": "), 400, "bad-json");
    ExpectProblem(Post("/api/v1/calculate", R"({"parameters": {"Edit77": "1"}})"), 400, "unknown-control");
    // A comma as the decimal point is refused with bad-value. The problem names the control and
    // quotes the value.
    const httplib::Result bad = Post("/api/v1/calculate", R"({"parameters": {"Edit26": "0,5"}})");
    ExpectProblem(bad, 400, "bad-value");
    EXPECT_EQ(JsonOf(bad)["control"].toString(), "Edit26");
    EXPECT_EQ(JsonOf(bad)["detail"].toString(), "'0,5' is not a valid floating point value");
    ExpectProblem(Post("/api/v1/calculate", ""), 400, "empty-body");
    ExpectProblem(Post("/api/v1/calculate?language=fr", kDesign), 400, "bad-language");

    const httplib::Result anonymous = client->Post("/api/v1/calculate", kDesign, "application/json");
    ExpectProblem(anonymous, 401, "unauthorized");
    // A 401 without credentials tells the client to use a Bearer token.
    EXPECT_EQ(anonymous->get_header_value("WWW-Authenticate"), "Bearer realm=\"rurozorer\"");
    ExpectProblem(client->Get("/api/v1/version", Bearer("rzt_guessed")), 401, "unauthorized");
    // Basic credentials are refused just like a wrong token.
    ExpectProblem(client->Get("/api/v1/version", {{"Authorization", "Basic YTpi"}}), 401, "unauthorized");
    // The viewer's token is good but its role may not make files, hence 403 rather than 401.
    ExpectProblem(Post("/api/v1/files/bottle.pdf", kDesign), 403, "forbidden");
    ExpectProblem(client->Get("/api/v2/calculate", Bearer(token_)), 404, "not-found");

    // A known path with the wrong method is 405, and Allow gives the method it takes.
    const httplib::Result method = client->Get("/api/v1/calculate", Bearer(token_));
    ExpectProblem(method, 405, "method-not-allowed");
    EXPECT_EQ(method->get_header_value("Allow"), "POST");
    ExpectProblem(client->Delete("/api/v1/health"), 405, "method-not-allowed");

    // Calculate takes only JSON.
    ExpectProblem(Post("/api/v1/calculate", kDesign, "text/csv"), 415, "unsupported-media-type");
    // 5000 bytes passes the 4096 BodyLimit. The range route has a limit of its own, so 20001 bytes
    // is one byte over its 20000.
    ExpectProblem(Post("/api/v1/calculate", std::string(5000, ' '), "application/json"), 413, "body-too-large");
    ExpectProblem(Post("/api/v1/range", std::string(20001, 'x'), "text/csv"), 413, "body-too-large");
    // The connection of a body refused after it was read goes on.
    EXPECT_EQ(client->Get("/api/v1/health")->status, 200);
    // One refused unread is answered before the connection closes.
    const httplib::Result huge = Post("/api/v1/calculate", std::string(3 << 20, ' '));
    // 3 << 20 bytes is 3 MiB, far past the limit. The 413 must arrive even though the server does
    // not read the body, and SIGPIPE is ignored in ServerProcess.h so the client's failing write
    // does not end the test.
    ExpectProblem(huge, 413, "body-too-large");
}

// Whatever bytes come, the answer is a 4xx (the library's own refusals as problems too) and the
// server goes on.
TEST_F(ServerErrors, MalformedRequestsAreRefusedAndTheServerGoesOn) {
    // Each junk request gets a fresh raw connection: a line that is not HTTP, an unknown version,
    // a 20000-byte path, a Content-Length that is not a number, and a path climbing out with '..'.
    for (const std::string& junk : {std::string("GARBAGE\r\n\r\n"), std::string("GET / HTTP/9.9\r\n\r\n"),
                                    std::string("GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n"),
                                    std::string("POST /api/v1/calculate HTTP/1.1\r\nContent-Length: x\r\n\r\n"),
                                    std::string("GET /../../etc/passwd HTTP/1.1\r\n\r\n")}) {
        RawConnection raw(server_->Port());
        ASSERT_TRUE(raw.Connected());
        raw.Send(junk);
        // Reads for up to 5 seconds, until the server closes or a complete header block has
        // arrived.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!raw.Closed() && raw.received.find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < until) {
        }
        // 12 bytes covers "HTTP/1.1 " and the three status digits; received[9] is the first digit
        // of the status.
        ASSERT_GE(raw.received.size(), 12u) << junk.substr(0, 40);
        EXPECT_EQ(raw.received[9], '4') << raw.received.substr(0, 200);
    }
    // After all the junk the server still answers.
    EXPECT_EQ(server_->Client()->Get("/api/v1/health")->status, 200);
}

TEST(ServerLimits, AClientBeyondItsRateIsToldWhenToComeBack) {
    // With a rate of 0.5 and a burst of 2, two requests pass and the third is refused. Retry-After
    // is 2 seconds, the time 0.5 per second takes to give back one request.
    ServerProcess server("RatePerSecond=0.5\nRateBurst=2\n");
    ASSERT_TRUE(server.Start());
    const std::string token = server.AddToken("mes", "viewer");
    auto client = server.Client();
    EXPECT_EQ(client->Get("/api/v1/version", Bearer(token))->status, 200);
    EXPECT_EQ(client->Get("/api/v1/version", Bearer(token))->status, 200);
    const httplib::Result limited = client->Get("/api/v1/version", Bearer(token));
    ExpectProblem(limited, 429, "rate-limit");
    EXPECT_EQ(limited->get_header_value("Retry-After"), "2");
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerLimits, AFullQueueAndTheTimeLimitAnswer503WithRetryAfter) {
    {
        // One job at a time and no waiting places, so of eight searches sent at once, any that
        // arrives while another runs is refused.
        ServerProcess server("Jobs=1\nQueueLength=0\nRatePerSecond=0\n");
        ASSERT_TRUE(server.Start());
        const std::string token = server.AddToken("mes", "viewer");
        std::vector<std::future<int>> answers;
        for (int i = 0; i < 8; ++i)
            answers.push_back(std::async(std::launch::async, [&] {
                const httplib::Result r = server.Client()->Post("/api/v1/search", Bearer(token), kDesign, "application/json");
                // Only the 503 answers are checked as queue-full problems with a Retry-After of 1.
                if (r && r->status == 503) ExpectProblem(r, 503, "queue-full");
                if (r && r->status == 503) EXPECT_EQ(r->get_header_value("Retry-After"), "1");
                // A request with no answer returns 0, which is neither done nor refused, so the
                // sum check below fails.
                return r ? r->status : 0;
            }));
        int done = 0, refused = 0;
        for (auto& answer : answers) {
            const int status = answer.get();
            done += status == 200;
            refused += status == 503;
        }
        // Timing decides how many pass, so the test asks only for at least one of each, and
        // nothing besides 200 and 503.
        EXPECT_GE(done, 1);
        EXPECT_GE(refused, 1);
        EXPECT_EQ(done + refused, 8);
        EXPECT_EQ(server.Stop(), 0);
    }
    // With a time limit of one millisecond the search does not finish and is answered 503
    // time-limit, yet the server goes on serving health.
    ServerProcess server("TimeLimitSec=0.001\n");
    ASSERT_TRUE(server.Start());
    const std::string token = server.AddToken("mes", "viewer");
    const httplib::Result late = server.Client()->Post("/api/v1/search", Bearer(token), kDesign, "application/json");
    ExpectProblem(late, 503, "time-limit");
    EXPECT_EQ(server.Client()->Get("/api/v1/health")->status, 200);
    EXPECT_EQ(server.Stop(), 0);
}

// A hundred clients sending their headers a byte at a time hold nothing up, and each is cut when
// its header time is over.
TEST(ServerLimits, SlowClientsAreCutAndOthersAreServedMeanwhile) {
    // One second for the header and one for the body. The loop allows at most 6 seconds and the
    // check below expects under 4.
    ServerProcess server("HeaderTimeoutSec=1\nBodyTimeoutSec=1\nRatePerSecond=0\n");
    ASSERT_TRUE(server.Start());
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(slow.back()->Connected());
    }
    // A header with no blank line, so it never ends. Its length is far more than the loop's rounds
    // send one byte at a time.
    const std::string request = "GET /api/v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(100, 'a');
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    int open = 100;
    while (open > 0 && std::chrono::steady_clock::now() - start < 6s) {
        // Each round sends every slow connection its next byte, the modulo wrapping round to the
        // start.
        for (auto& connection : slow) connection->Send(request.substr(sent % request.size(), 1));
        ++sent;
        const auto before = std::chrono::steady_clock::now();
        // Meanwhile an ordinary request must still be answered, and within 500ms.
        EXPECT_EQ(server.Client()->Get("/api/v1/health")->status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
        std::this_thread::sleep_for(200ms);
        open = 0;
        // Each round counts the connections the server has not yet closed.
        for (auto& connection : slow) open += !connection->Closed();
    }
    EXPECT_EQ(open, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    // A cut connection has received nothing or a 4xx status line.
    for (auto& connection : slow) EXPECT_TRUE(connection->received.empty() || connection->received[9] == '4');

    // A body that stops coming: 408 once the body's time is over.
    RawConnection body(server.Port());
    // Content-Length promises 100 bytes but only '{' comes, so the body time runs out.
    body.Send("POST /api/v1/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{");
    const auto sentAt = std::chrono::steady_clock::now();
    while (!body.Closed() && std::chrono::steady_clock::now() - sentAt < 5s) {
    }
    // 408 arrives once the one-second body time is over, well within 3 seconds.
    EXPECT_EQ(body.received.substr(0, 12), "HTTP/1.1 408");
    EXPECT_LT(std::chrono::steady_clock::now() - sentAt, 3s);
    EXPECT_EQ(server.Stop(), 0);
}

// SIGTERM: the range under way is answered to its last row, new connections are refused, and the
// program ends with 0.
TEST(ServerLimits, AGracefulStopFinishesWhatRunsAndRefusesNewConnections) {
    ServerProcess server("RatePerSecond=0\nJobs=1\n");
    ASSERT_TRUE(server.Start());
    const std::string token = server.AddToken("mes", "viewer");
    // The range body is the table's header row followed by its rows.
    const rz::RangeTable table = rz::test::RandomDesigns(400, 5);
    std::vector<QStringList> rows{table.columns};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    // started is set on the first chunk of the answer, so the stop begins only once the range is
    // under way. first makes sure set_value is called once, since a second call would throw.
    std::promise<void> started;
    std::atomic<bool> first{true};
    std::string received;
    std::thread range([&] {
        httplib::Response response;
        PostStreamed(*server.Client(), token, "/api/v1/range?search=true", rz::CsvContent(rows), "text/csv", response,
                     [&](const char* data, std::size_t length) {
                         received.append(data, length);
                         if (first.exchange(false)) started.set_value();
                     });
    });
    started.get_future().wait();
    const int port = server.Port();
    // Stop blocks until the process ends, here up to 60 seconds, so it runs on a thread of its own
    // while the range keeps arriving.
    std::future<int> stopped = std::async(std::launch::async, [&] { return server.Stop(60000); });
    std::this_thread::sleep_for(300ms);
    // 300ms into the stop, a new connection must already be refused.
    EXPECT_FALSE(RawConnection(port).Connected());
    range.join();
    EXPECT_EQ(stopped.get(), 0);
    // The answer parses to as many CSV rows as were sent, header included, so the range was
    // answered to its last row.
    EXPECT_EQ(rz::ParseCsv(QByteArray::fromStdString(received)).size(), rows.size());
}
