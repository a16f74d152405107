#pragma once
// rurozorer-server run as a plant's IT runs it: the program beside the tests, started on a free
// loopback port with a settings file and a data folder of its own, talked to by cpp-httplib's
// client, stopped with SIGTERM. Its accounts are made with its own command line.
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>

namespace server_test {

// A client writing to a connection the server closed (a body refused unread) gets an error of
// that write, not the end of the test program.
inline const bool kPipeSignalIgnored = [] {
    signal(SIGPIPE, SIG_IGN);
    return true;
}();

inline QString ServerProgram() { return QCoreApplication::applicationDirPath() + "/rurozorer-server"; }

struct CommandResult {
    int exitCode = -1;
    QString out, err;
};

// The server's command line (accounts), with `input` on its standard input.
inline CommandResult RunServerCommand(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(ServerProgram(), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class ServerProcess {
public:
    // `settings`: further lines of [Server] (the address, data folder and access log are set).
    explicit ServerProcess(const QByteArray& settings = {}) : settings_(settings) {
        QDir().mkpath(DataFolder());
    }
    ~ServerProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    QString Folder() const { return folder_.path(); }
    QString DataFolder() const { return folder_.filePath("data"); }
    QString SettingsFile() const { return folder_.filePath("server.ini"); }
    int Port() const { return port_; }

    // Starts it and waits for "listening on HOST:PORT"; false when it does not come.
    bool Start(const QStringList& extra = {}) {
        QFile file(SettingsFile());
        file.open(QIODevice::WriteOnly);
        file.write("[Server]\nListen=127.0.0.1:0\nData=" + DataFolder().toUtf8() + "\nAccessLog=" +
                   folder_.filePath("access.log").toUtf8() + "\n" + settings_);
        file.close();
        process_.start(ServerProgram(), QStringList{"--config", SettingsFile()} + extra);
        if (!process_.waitForStarted(10000)) return false;
        QByteArray out;
        while (!out.contains('\n')) {
            if (!process_.waitForReadyRead(30000)) return false;
            out += process_.readAllStandardOutput();
        }
        firstLine_ = QString::fromUtf8(out.left(out.indexOf('\n')));
        const QString prefix = "listening on 127.0.0.1:";
        if (!firstLine_.startsWith(prefix)) return false;
        port_ = firstLine_.mid(prefix.size()).toInt();
        return port_ > 0;
    }
    QString FirstLine() const { return firstLine_; }

    // SIGTERM; the exit code once it ended (-1: it did not end in time).
    int Stop(int waitMs = 30000) {
        ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
        if (!process_.waitForFinished(waitMs)) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    QString StandardError() { return QString::fromUtf8(process_.readAllStandardError()); }

    std::unique_ptr<httplib::Client> Client() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client->set_read_timeout(120, 0);
        client->set_keep_alive(true);
        return client;
    }

    // A user (with this password) or an API token of the role; the token's text.
    void AddUser(const QString& name, const QString& role, const QByteArray& password) const {
        const CommandResult r = RunServerCommand({"--data", DataFolder(), "user", "add", name, "--role", role}, password + "\n");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    std::string AddToken(const QString& name, const QString& role) const {
        const CommandResult r = RunServerCommand({"--data", DataFolder(), "token", "add", name, "--role", role});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.trimmed().split('\n').last().toStdString();
    }
    QStringList AccessLog() const {
        QFile file(folder_.filePath("access.log"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QByteArray settings_;
    QProcess process_;
    QString firstLine_;
    int port_ = 0;
};

inline httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// A POST whose answer is taken chunk by chunk as it comes (a range). False when it failed.
inline bool PostStreamed(httplib::Client& client, const std::string& token, const std::string& path,
                         const QByteArray& body, const std::string& type, httplib::Response& response,
                         const std::function<void(const char*, std::size_t)>& chunk) {
    httplib::Request request;
    request.method = "POST";
    request.path = path;
    request.headers = Bearer(token);
    request.body = body.toStdString();
    request.set_header("Content-Type", type);
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        chunk(data, length);
        return true;
    };
    httplib::Error error = httplib::Error::Success;
    return client.send(request, response, error);
}

inline QJsonObject JsonOf(const httplib::Result& result) {
    return result ? QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object() : QJsonObject();
}

// A refusal's status and problem document: type, status and detail.
inline void ExpectProblem(const httplib::Result& result, int status, const char* type) {
    ASSERT_TRUE(result) << "no answer";
    EXPECT_EQ(result->status, status) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/problem+json");
    const QJsonObject problem = JsonOf(result);
    EXPECT_EQ(problem.value("status").toInt(), status);
    EXPECT_EQ(problem.value("type").toString(), QString("urn:rurozorer:problem:") + type) << result->body;
    EXPECT_FALSE(problem.value("title").toString().isEmpty());
}

}  // namespace server_test
