#pragma once
// A test of a packing window: recorded dialogs, the shipped language files, "." as the decimal
// separator as after the main window's first calculation, and pixel probes for its drawings.
#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/NumberFormat.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/ShippedFiles.h"

class PackingWindowTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        rz::SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    }
    void TearDown() override {
        LocalizationFixture::TearDown();
    }
    void UseEnglish() { ASSERT_TRUE(rz::LoadLanguage(QStringLiteral("English.lng"))); }

    rz::test::FakeServices fake;
};

// Lays the window out at its own size without a screen, as the batch command shows it.
inline void ShowOffscreen(QWidget& window) {
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();
}

namespace pixels {

inline QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Whether any pixel of the area (edges included) has the colour.
inline bool AnyIn(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour) return true;
    return false;
}

// An area of (2 * reach + 1) pixels square around (x, y).
inline QRect Around(int x, int y, int reach = 1) { return QRect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1); }

inline int CountOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

inline bool AllWhite(const QImage& image) { return CountOf(image, Qt::white) == image.width() * image.height(); }

}  // namespace pixels
