// One QApplication on the offscreen platform for every test.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Localization.h"

namespace {
// Every test starts in the source language and without the settings an earlier test in this
// process left (choosing a language writes it to settings.ini, which a batch process started by a
// later test would read).
class FreshLanguage : public ::testing::EmptyTestEventListener {
public:
    explicit FreshLanguage(QString settingsFolder) : settingsFolder_(std::move(settingsFolder)) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        rz::ResetLocalizationForTests();
        QDir(settingsFolder_).removeRecursively();
        QDir().mkpath(settingsFolder_);
    }
    QString settingsFolder_;
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test reads or writes the settings of the user who runs the tests (language, duty mode):
    // settings.ini lives in a folder of this run unless a test chooses its own.
    QTemporaryDir settingsFolder;
    qputenv("APPDATA", settingsFolder.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLanguage(settingsFolder.path()));
    return RUN_ALL_TESTS();
}
