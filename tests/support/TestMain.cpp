// One QApplication on the offscreen platform for every test.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Localization.h"

namespace {
// Every test starts in the source language, whatever an earlier test in this process loaded.
class FreshLanguage : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { rz::ResetLocalizationForTests(); }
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLanguage);
    return RUN_ALL_TESTS();
}
