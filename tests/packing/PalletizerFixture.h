#pragma once
// A palletizer window test: its own settings and language folders, recorded dialogs, "." as the
// decimal separator as after the main window's first calculation.
#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <memory>

#include "packing/PalletizerPreview.h"
#include "platform/NumberFormat.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"

struct PreviewArguments {
    double innerLength = 394, innerWidth = 294, innerHeight = 294;
    double boardThickness = 3, boardDensity = 520;
    double palletLength = 1200, palletWidth = 1000, stackHeight = 1600, palletHeight = 150;
};

class PalletizerFixture : public LocalizationFixture {
protected:
    void TearDown() override {
        window_.reset();
        LocalizationFixture::TearDown();
    }

    // The worked example: an outer box of 400 x 300 x 300 on a 1200 x 1000 pallet.
    TPalletizerPreviewForm& Open(const PreviewArguments& a = {}) {
        window_ = std::make_unique<TPalletizerPreviewForm>(nullptr, a.innerLength, a.innerWidth, a.innerHeight,
                                                           a.boardThickness, a.boardDensity, a.palletLength,
                                                           a.palletWidth, a.stackHeight, a.palletHeight);
        return *window_;
    }
    // Laid out at its size as on the screen, without a screen.
    void Show() {
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        window_->show();
    }
    QJsonObject Values() const { return window_->Inspect()["values"].toObject(); }

    static QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
    // Pixels of exactly this colour within the rectangle x1 <= x < x2, y1 <= y < y2.
    static int Count(const QImage& image, const QColor& colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (QColor(image.pixel(x, y)) == colour) ++n;
        return n;
    }

    rz::test::FakeServices services_;
    std::unique_ptr<TPalletizerPreviewForm> window_;
};
