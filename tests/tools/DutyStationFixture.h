#pragma once
// The headless duty station as a process: a settings folder (APPDATA) with [Duty] pointing into a
// temporary work folder, and the batch command started with it.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "support/FakeServices.h"
#include "support/ShippedFiles.h"

namespace duty_station_test {

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A settings folder (APPDATA) with [Duty] pointing into a temporary work folder.
class DutyStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(appData.isValid() && work.isValid());
        ASSERT_TRUE(QDir().mkpath(inbox()));
        ASSERT_TRUE(QDir().mkpath(appData.filePath("Zedoruda")));
        WriteSettings("IntervalSec=1\n");
    }
    QString inbox() const { return work.filePath("inbox"); }
    QString reports() const { return work.filePath("reports"); }
    QString archive() const { return work.filePath("archive"); }
    QString settingsFile() const { return appData.filePath("Zedoruda/settings.ini"); }
    QString request() const { return inbox() + "/bottle-request.ini"; }
    void WriteSettings(const QByteArray& lines, const QString& outputDir = QString()) {
        WriteBytes(settingsFile(), "[Interface]\nLanguage=Russian.lng\n[Duty]\nInputDir=" + inbox().toUtf8() +
                                       "\nOutputDir=" + (outputDir.isEmpty() ? reports() : outputDir).toUtf8() +
                                       "\nArchiveDir=" + archive().toUtf8() + "\n" + lines);
    }
    QStringList Entries(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // The batch command with the settings of APPDATA settingsFolder (this test's by default).
    QProcess* Start(const QStringList& arguments, const QString& settingsFolder = QString()) {
        auto* process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("APPDATA", settingsFolder.isEmpty() ? appData.path() : settingsFolder);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(work.path());
        process->start(rz::test::BatchProgram(), arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }
    struct Finished {
        int exitCode;
        QString out, err;
    };
    Finished Run(const QStringList& arguments) {
        std::unique_ptr<QProcess> process(Start(arguments));
        EXPECT_TRUE(process->waitForFinished(120000));
        return {process->exitCode(), QString::fromUtf8(process->readAllStandardOutput()),
                QString::fromUtf8(process->readAllStandardError())};
    }

    QTemporaryDir appData;
    QTemporaryDir work;
};

// The station in this process: a clock stopped at 14:03:09 on 2 March 2025, and its two streams
// in temporary files.
class StationInProcessTest : public DutyStationTest {
protected:
    void SetUp() override {
        DutyStationTest::SetUp();
        fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
        out = std::tmpfile();
        err = std::tmpfile();
    }
    void TearDown() override {
        std::fclose(out);
        std::fclose(err);
    }

    rz::test::FakeServices fake;
    std::FILE* out = nullptr;
    std::FILE* err = nullptr;
};

}  // namespace duty_station_test
