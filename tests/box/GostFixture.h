#pragma once
// A GOST 9142 window test: its own settings and language folders, recorded dialogs, "." as the
// decimal separator as after the main window's first calculation.
#include <memory>

#include "box/Gost9142Form.h"
#include "platform/NumberFormat.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"

// Records what the save dialog was asked with.
class RecordingServices : public rz::test::FakeServices {
public:
    QStringList suggestedNames;
    QStringList filters;
    QStringList extensions;
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
                            const QString& defaultExtension) override {
        suggestedNames << suggestedName;
        filters << filter;
        extensions << defaultExtension;
        return FakeServices::AskSaveFileName(parent, title, suggestedName, filter, defaultExtension);
    }
};

class GostFixture : public LocalizationFixture {
protected:
    void TearDown() override {
        window_.reset();
        LocalizationFixture::TearDown();
    }

    TFGOST914290& Window() {
        if (!window_) window_ = std::make_unique<TFGOST914290>();
        return *window_;
    }

    RecordingServices services_;
    std::unique_ptr<TFGOST914290> window_;
};
