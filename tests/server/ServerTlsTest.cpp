// TLS with a certificate and key of the settings, made here by the openssl command.
#include <QProcess>
#include <gtest/gtest.h>

#include "ServerProcess.h"

using namespace server_test;

namespace {

// A self-signed certificate for 127.0.0.1 and localhost, and its key, in `folder`.
bool MakeCertificate(const QString& folder, const QString& name) {
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-keyout", folder + "/" + name + ".key", "-out", folder + "/" + name + ".pem", "-days", "2",
                              "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    // False when openssl is absent, takes longer than 30 s, or exits with an error.
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

}  // namespace

TEST(ServerTls, ItServesHttpsWithTheCertificateOfItsSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(MakeCertificate(dir.path(), "server")) << "the openssl command is needed";
    // The settings point Certificate and Key at the files just made.
    ServerProcess server("RatePerSecond=0\nCertificate=" + dir.filePath("server.pem").toUtf8() + "\nKey=" +
                         dir.filePath("server.key").toUtf8() + "\n");
    ASSERT_TRUE(server.Start()) << server.StandardError().toStdString();
    // Adds a user with the viewer role and a password for the login below.
    server.AddUser("alice", "viewer", "correct horse");

    httplib::SSLClient client("127.0.0.1", server.Port());
    // The client trusts only this certificate as its authority, and verification is switched on,
    // so the handshake succeeds only with the server's own certificate.
    client.set_ca_cert_path(dir.filePath("server.pem").toStdString().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(120, 0);  // a password's hash is slow on purpose, and slower on a loaded machine
    const httplib::Result health = client.Get("/api/v1/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    const httplib::Result login = client.Post("/api/v1/login", R"({"user": "alice", "password": "correct horse"})", "application/json");
    ASSERT_TRUE(login);
    // Over TLS the login cookie is marked Secure.
    EXPECT_NE(login->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
    // The cookie's name=value part, before its first ';', is sent back as the Cookie header of the
    // calculation.
    const std::string cookie = login->get_header_value("Set-Cookie").substr(0, login->get_header_value("Set-Cookie").find(';'));
    const httplib::Result calculated = client.Post("/api/v1/calculate", {{"Cookie", cookie}}, R"({"parameters": {}})", "application/json");
    ASSERT_TRUE(calculated);
    EXPECT_EQ(calculated->status, 200);

    // A client that does not trust the certificate, or speaks plain HTTP, gets nothing.
    QTemporaryDir other;
    // The stranger trusts only a different self-signed certificate, so its handshake with the
    // server fails.
    ASSERT_TRUE(MakeCertificate(other.path(), "other"));
    httplib::SSLClient stranger("127.0.0.1", server.Port());
    stranger.set_ca_cert_path(other.filePath("other.pem").toStdString().c_str());
    stranger.enable_server_certificate_verification(true);
    EXPECT_FALSE(stranger.Get("/api/v1/health"));
    // The server's plain HTTP client gets no answer from the TLS port.
    EXPECT_FALSE(server.Client()->Get("/api/v1/health"));
    // The trusting client still works after the failed connections.
    EXPECT_EQ(client.Get("/api/v1/health")->status, 200);
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerTls, AKeyThatIsNotTheCertificatesStopsTheStartWithItsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(MakeCertificate(dir.path(), "a") && MakeCertificate(dir.path(), "b"));
    // A certificate from one pair with the key of another: the start fails and the reason appears
    // on standard error.
    ServerProcess mismatched("Certificate=" + dir.filePath("a.pem").toUtf8() + "\nKey=" + dir.filePath("b.key").toUtf8() + "\n");
    EXPECT_FALSE(mismatched.Start());
    EXPECT_TRUE(mismatched.StandardError().contains("do not make a valid pair"));
    // A certificate path that does not exist fails the start with its own reason.
    ServerProcess missing("Certificate=" + dir.filePath("none.pem").toUtf8() + "\nKey=" + dir.filePath("b.key").toUtf8() + "\n");
    EXPECT_FALSE(missing.Start());
    EXPECT_TRUE(missing.StandardError().contains("cannot read the TLS certificate"));
}
