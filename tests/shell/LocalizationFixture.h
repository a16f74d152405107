/*
 * Gives each test fresh localization state, its own APPDATA folder holding Zedoruda/settings.ini,
 * and its own language folder. Whether the user interface counts as English is read from
 * englishUserInterface_. SetUp must run before the helpers, and TearDown restores APPDATA.
 */
#pragma once
// A fresh localization state with its own settings folder (APPDATA) and language folder.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "platform/Localization.h"

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(appData_.isValid() && languages_.isValid());
        rz::ResetLocalizationForTests();
        // Remembers whether APPDATA existed at all, so TearDown can unset it instead of leaving it
        // set but empty.
        hadAppData_ = qEnvironmentVariableIsSet("APPDATA");
        oldAppData_ = qgetenv("APPDATA");
        qputenv("APPDATA", appData_.path().toUtf8());
        rz::SetLanguageFolderForTests(languages_.path());
        // The lambda reads the field each time it is called, so a test can still change
        // englishUserInterface_ after SetUp.
        rz::SetUserInterfaceEnglishCheckForTests([this] { return englishUserInterface_; });
    }

    void TearDown() override {
        rz::ResetLocalizationForTests();
        if (hadAppData_)
            qputenv("APPDATA", oldAppData_);
        else
            qunsetenv("APPDATA");
    }

    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // An ASSERT inside a void helper only leaves the helper, so the test goes on after a
        // failed write.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    void WriteLanguage(const QString& fileName, const QByteArray& bytes) {
        WriteFile(languages_.filePath(fileName), bytes);
    }
    QString SettingsPath() const { return appData_.path() + "/Zedoruda/settings.ini"; }
    void WriteSettings(const QByteArray& bytes) {
        QDir().mkpath(appData_.path() + "/Zedoruda");
        WriteFile(SettingsPath(), bytes);
    }
    rz::IniFile ReadSettings() const {
        rz::IniFile settings(SettingsPath());
        settings.Load();
        return settings;
    }

    QTemporaryDir appData_;
    QTemporaryDir languages_;
    bool englishUserInterface_ = false;

private:
    bool hadAppData_ = false;
    QByteArray oldAppData_;
};
