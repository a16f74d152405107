#pragma once
// A main window on the offscreen platform with recording services, working in a temporary folder
// (bottle.ini lives in the current folder).
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "support/FakeServices.h"

class BottleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        window = std::make_unique<TFBottle>(TFBottle::Options{false, false, false});
    }
    void TearDown() override {
        window.reset();
        QDir::setCurrent(previousFolder);
    }
    QString Text(const char* name) const {
        QObject* o = window->findChild<QObject*>(QString::fromLatin1(name));
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        ADD_FAILURE() << "no edit or label " << name;
        return QString();
    }
    void Set(const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
    // Runs a command as a click does: an error becomes a message, the window stays.
    template <class F>
    void Command(F&& f) {
        window->Guarded(std::forward<F>(f));
    }

    rz::test::FakeServices fake;
    QTemporaryDir folder;
    QString previousFolder;
    std::unique_ptr<TFBottle> window;
};
