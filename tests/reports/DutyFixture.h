/*
 * Gives each duty test a fresh temporary folder and a fake clock stopped at a fixed moment, so
 * every time-stamped name ends in 20250302_140309. SetUp creates only the inbox folder and builds
 * an offscreen main window with all three options false. The helpers build the expected request,
 * report and archive paths from `settings` each time they are called, so a test may repoint a
 * folder after SetUp and the helpers follow. Drop writes a request under the watched name, and
 * Process runs it through ProcessDutyRequest on the fixture's window.
 */
#pragma once
// A duty-mode inbox, report and archive folder in a temporary folder, an offscreen main window,
// and a clock stopped at 14:03:09 on 2 March 2025.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "reports/DutyProcessing.h"
#include "reports/DutySettings.h"
#include "support/FakeServices.h"

class DutyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Report and Archived hard-code the stamp of this moment, so changing the clock means
        // changing those names too.
        fake.fixedNow = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));
        settings.inputDir = dir.filePath("inbox");
        settings.fileName = "bottle-request.ini";
        settings.outputDir = dir.filePath("reports");
        settings.archiveDir = dir.filePath("archive");
        // Only the inbox is made here. The report and archive folders are left to the code under
        // test, so tests can check whether anything created them.
        ASSERT_TRUE(QDir().mkpath(settings.inputDir));
        window = std::make_unique<TFBottle>(TFBottle::Options{false, false, false});
    }
    void TearDown() override {
        window.reset();
    }

    QString Request() const { return rz::PathInFolder(settings.inputDir, settings.fileName); }
    QString Report(const char* extension) const {
        return settings.outputDir + "/BottleReport_20250302_140309." + extension;
    }
    QString Archived() const { return settings.archiveDir + "/20250302_140309_bottle-request.ini"; }

    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // A failed ASSERT here returns only from this helper. gtest still records the failure, and
        // the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        // A missing or unreadable file reads as an empty array, so a comparison with empty bytes
        // cannot tell absent from empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Drop(const QByteArray& bytes) { WriteBytes(Request(), bytes); }
    rz::DutyOutcome Process() { return rz::ProcessDutyRequest(window.get(), Request(), settings); }
    // A regular file where a folder would have to be created.
    QString PathUnderAFile(const char* name) {
        // For example, name "reports" makes the regular file plain-reports and returns
        // plain-reports/reports. Any attempt to create that folder fails.
        const QString file = dir.filePath(QStringLiteral("plain-%1").arg(name));
        WriteBytes(file, "not a folder");
        return file + "/" + name;
    }
    QStringList ReportFiles() const {
        // Hidden and System are listed too, so a leftover dot-file or special file in the report
        // folder shows up in the comparison.
        return QDir(settings.outputDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    rz::test::FakeServices fake;
    QTemporaryDir dir;
    rz::DutySettings settings;
    std::unique_ptr<TFBottle> window;
};
