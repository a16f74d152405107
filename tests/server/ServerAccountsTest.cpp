// Accounts on the command line, and who may call what: tokens (revoked while the server runs),
// roles, the page's session cookie (its attributes, expiry, sign-out) and slowed failed sign-ins.
#include <sys/stat.h>

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "server/Accounts.h"

using namespace server_test;

namespace {

// The smallest design the calculate and files routes accept here: no parameters set at all.
const std::string kDesign = R"({"parameters": {}})";

// Keeps only the name=value part of Set-Cookie, cut at the first ';' before the attributes, which
// is what a client sends back in its Cookie header. With no ';' the whole header is kept.
std::string SessionCookie(const httplib::Result& login) {
    const std::string cookie = login->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

}  // namespace

TEST(ServerAccounts, TheCommandLineManagesUsersAndTokens) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    // Every command works on the same data folder in the temporary directory, so users and tokens
    // stay from one run to the next. The input is fed to standard input, where the password is
    // read.
    auto run = [&](QStringList words, const QByteArray& input = {}) { return RunServerCommand(QStringList{"--data", data} + words, input); };
    EXPECT_EQ(run({"user", "add", "alice", "--role", "admin"}, "correct horse\n").exitCode, 0);
    // A password shorter than 8 characters is refused with exit code 1 and a message on standard
    // error.
    const CommandResult shortPassword = run({"user", "add", "bob"}, "short\n");
    EXPECT_EQ(shortPassword.exitCode, 1);
    EXPECT_TRUE(shortPassword.err.contains("at least 8 characters"));
    // A name already in use is refused with 1 as well.
    EXPECT_EQ(run({"user", "add", "alice"}, "another password\n").exitCode, 1);
    EXPECT_EQ(run({"user", "add", "bob"}, "battery staple\n").exitCode, 0);
    // Without --role a user is a viewer. The list gives name and role, one user per line.
    EXPECT_EQ(run({"user", "list"}).out, "alice admin\nbob viewer\n");
    EXPECT_EQ(run({"user", "passwd", "bob"}, "new battery staple\n").exitCode, 0);
    EXPECT_EQ(run({"user", "remove", "bob"}).exitCode, 0);
    // Removing a user who is already gone fails with 1.
    EXPECT_EQ(run({"user", "remove", "bob"}).exitCode, 1);

    const CommandResult token = run({"token", "add", "mes", "--role", "engineer"});
    ASSERT_EQ(token.exitCode, 0);
    // The secret is the last line of the command's output.
    const QString secret = token.out.trimmed().split('\n').last();
    EXPECT_TRUE(secret.startsWith("rzt_"));
    EXPECT_EQ(secret.size(), 4 + 43);
    // The token list shows the name and role, never the secret.
    EXPECT_FALSE(run({"token", "list"}).out.contains(secret));
    EXPECT_TRUE(run({"token", "list"}).out.startsWith("mes engineer "));

    // Nothing secret is kept in the clear, and the file is its owner's alone.
    QFile file(rz::server::AccountsFileName(data));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("correct horse"));
    EXPECT_FALSE(content.contains(secret.toUtf8()));
    // Passwords are stored as Argon2id hashes.
    EXPECT_TRUE(content.contains("$argon2id$"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(file.fileName()).constData(), &info), 0);
    // Only the owner may read and write the accounts file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(run({"token", "revoke", "mes"}).exitCode, 0);
    // Exit code 2, unlike the 1 of the refusals above, marks a command line that is wrong in
    // itself: a missing or unknown role, a name with a space, an unknown subcommand or command.
    EXPECT_EQ(run({"token", "add", "x"}).exitCode, 2);                     // no role
    EXPECT_EQ(run({"token", "add", "x", "--role", "boss"}).exitCode, 2);   // no such role
    EXPECT_EQ(run({"user", "add", "a b"}, "long enough\n").exitCode, 2);  // no such name
    EXPECT_EQ(run({"user", "rename", "alice"}).exitCode, 2);
    EXPECT_EQ(run({"group", "list"}).exitCode, 2);
}

TEST(ServerAccounts, TokensAndRolesDecideWhoMayCallWhat) {
    // RatePerSecond=0 turns the rate limit off, so no request in this test is refused with 429.
    ServerProcess server("RatePerSecond=0\n");
    ASSERT_TRUE(server.Start());
    const std::string viewer = server.AddToken("mes", "viewer");
    const std::string engineer = server.AddToken("cad", "engineer");
    auto client = server.Client();
    // Health and the OpenAPI document need no account; version and metrics do.
    EXPECT_EQ(client->Get("/api/v1/health")->status, 200);
    EXPECT_EQ(client->Get("/api/openapi.json")->status, 200);
    ExpectProblem(client->Get("/api/v1/version"), 401, "unauthorized");
    ExpectProblem(client->Get("/metrics"), 401, "unauthorized");
    // A viewer may calculate but not make files, which needs an engineer.
    EXPECT_EQ(client->Post("/api/v1/calculate", Bearer(viewer), kDesign, "application/json")->status, 200);
    ExpectProblem(client->Post("/api/v1/files/bottle.stl", Bearer(viewer), kDesign, "application/json"), 403, "forbidden");
    EXPECT_EQ(client->Post("/api/v1/files/bottle.stl", Bearer(engineer), kDesign, "application/json")->status, 200);
    // /me describes the caller: its name, its role, and its kind, here a token.
    const QJsonObject me = JsonOf(client->Get("/api/v1/me", Bearer(engineer)));
    EXPECT_EQ(me["name"].toString(), "cad");
    EXPECT_EQ(me["role"].toString(), "engineer");
    EXPECT_EQ(me["kind"].toString(), "token");

    // Revoked from the command line while the server runs: refused at its next request.
    ASSERT_EQ(RunServerCommand({"--data", server.DataFolder(), "token", "revoke", "cad"}).exitCode, 0);
    // Revoking the token in the accounts file takes effect at the server's next request, without a
    // restart. Other tokens keep working.
    ExpectProblem(client->Get("/api/v1/me", Bearer(engineer)), 401, "unauthorized");
    EXPECT_EQ(client->Get("/api/v1/me", Bearer(viewer))->status, 200);
    // Stop sends SIGTERM, and 0 is the exit code of a normal end.
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerAccounts, ThePagesSessionCookieSignsInAndOutAndEnds) {
    // SessionIdleSec=1 ends a session after one unused second, which the 1300ms sleep below goes
    // past.
    ServerProcess server("RatePerSecond=0\nSessionIdleSec=1\n");
    ASSERT_TRUE(server.Start());
    server.AddUser("alice", "engineer", "correct horse");
    server.AddUser("bob", "viewer", "battery staple");
    auto client = server.Client();
    // A wrong password is 401 login-failed, while a body without a password is 400 bad-json.
    ExpectProblem(client->Post("/api/v1/login", R"({"user": "alice", "password": "wrong"})", "application/json"), 401,
                  "login-failed");
    ExpectProblem(client->Post("/api/v1/login", R"({"user": "alice"})", "application/json"), 400, "bad-json");
    const httplib::Result login =
        client->Post("/api/v1/login", R"({"user": "alice", "password": "correct horse"})", "application/json");
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200) << login->body;
    const std::string setCookie = login->get_header_value("Set-Cookie");
    // The session cookie comes first in the header, before its attributes.
    EXPECT_EQ(setCookie.find("rurozorer_session="), 0u);
    EXPECT_NE(setCookie.find("; HttpOnly"), std::string::npos);
    EXPECT_NE(setCookie.find("; SameSite=Strict"), std::string::npos);
    // The test server runs without TLS, so the cookie must not be Secure, or a browser would not
    // send it back over plain HTTP.
    EXPECT_EQ(setCookie.find("Secure"), std::string::npos);  // not without TLS
    // Only name=value goes back, as a browser would send it.
    const httplib::Headers session{{"Cookie", SessionCookie(login)}};
    EXPECT_EQ(JsonOf(client->Get("/api/v1/me", session))["name"].toString(), "alice");
    // An engineer's session may make files.
    EXPECT_EQ(client->Post("/api/v1/files/bottle.pdf", session, kDesign, "application/json")->status, 200);

    // The user's language is kept for the next sign-in.
    EXPECT_EQ(JsonOf(client->Put("/api/v1/me", session, R"({"language": "en"})", "application/json"))["language"].toString(), "en");
    EXPECT_EQ(JsonOf(client->Get("/api/v1/me", session))["language"].toString(), "en");

    // Unused for longer than its idle time, a session ends.
    QThread::msleep(1300);
    // After 1300ms without use, longer than the one-second idle time, the same cookie is refused.
    ExpectProblem(client->Get("/api/v1/me", session), 401, "unauthorized");

    // Signed out, the cookie no longer opens anything; a removed user's session ends at once.
    const httplib::Result again = client->Post("/api/v1/login", R"({"user": "alice", "password": "correct horse"})", "application/json");
    const httplib::Headers second{{"Cookie", SessionCookie(again)}};
    // The language set during the earlier session comes back at this new sign-in.
    EXPECT_EQ(JsonOf(again)["language"].toString(), "en");
    const httplib::Result logout = client->Post("/api/v1/logout", second, "", "application/json");
    EXPECT_EQ(logout->status, 204);
    // Max-Age=0 tells the browser to drop the cookie at once.
    EXPECT_NE(logout->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
    // The server forgets the session as well, so the old cookie is refused even if a client keeps
    // sending it.
    ExpectProblem(client->Get("/api/v1/me", second), 401, "unauthorized");
    const httplib::Result bobs = client->Post("/api/v1/login", R"({"user": "bob", "password": "battery staple"})", "application/json");
    // Bob is removed on the command line while he is signed in.
    ASSERT_EQ(RunServerCommand({"--data", server.DataFolder(), "user", "remove", "bob"}).exitCode, 0);
    // His session ends at his next request, without his signing out.
    ExpectProblem(client->Get("/api/v1/me", {{"Cookie", SessionCookie(bobs)}}), 401, "unauthorized");
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerAccounts, FailedSignInsAreSlowedPerUserAndAddress) {
    ServerProcess server("RatePerSecond=0\n");
    ASSERT_TRUE(server.Start());
    server.AddUser("alice", "viewer", "correct horse");
    auto client = server.Client();
    // Four wrong passwords in a row from the same client.
    for (int i = 0; i < 4; ++i)
        ExpectProblem(client->Post("/api/v1/login", R"({"user": "alice", "password": "guess"})", "application/json"), 401,
                      "login-failed");
    // Even the right password waits now.
    const httplib::Result slowed =
        client->Post("/api/v1/login", R"({"user": "alice", "password": "correct horse"})", "application/json");
    // The right password is now refused as well, with 429 login-throttled instead of a check of
    // the password, and Retry-After asks for 1 second.
    ExpectProblem(slowed, 429, "login-throttled");
    EXPECT_EQ(slowed->get_header_value("Retry-After"), "1");
    // After 1100ms, just past the one second asked for, the right password signs in.
    QThread::msleep(1100);
    EXPECT_EQ(client->Post("/api/v1/login", R"({"user": "alice", "password": "correct horse"})", "application/json")->status, 200);
    EXPECT_EQ(server.Stop(), 0);
}
