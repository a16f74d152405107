/*
 * Checks EncodeJpeg by reading its output back: the frame header is found by walking marker
 * segments, and the bytes are decoded again with QImage to compare pixels at known spots of a
 * drawn test page. The page is drawn once in RGB32 and converted to each tested input format, so
 * every format must yield the same baseline 8-bit three-component picture. Other tests check that
 * quality changes the size, that output repeats for the same input, and that encoder errors raise
 * AppError.
 */
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <optional>

#include "platform/Errors.h"
#include "reports/JpegEncoder.h"

using namespace rz;

namespace {

// What the frame header of a JPEG says.
struct FrameHeader {
    int marker;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...
    int precision;
    int height;
    int width;
    int components;
};

// Walks the marker segments up to the first start-of-frame.
std::optional<FrameHeader> ReadFrameHeader(const QByteArray& jpeg) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    // A JPEG must begin with the start-of-image marker FF D8; fewer than four bytes leave no
    // segment to read.
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        if (byte(i) != 0xFF) return std::nullopt;
        const int marker = byte(i + 1);
        // Big-endian segment length, which counts its own two bytes but not the marker's, hence
        // the step of 2 + length below.
        const int length = byte(i + 2) << 8 | byte(i + 3);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 10 > jpeg.size()) return std::nullopt;
            // After the length come the precision byte, height and width as big-endian 16-bit
            // values, then the component count at i + 9, so ten bytes are needed.
            return FrameHeader{marker, byte(i + 4), byte(i + 5) << 8 | byte(i + 6), byte(i + 7) << 8 | byte(i + 8),
                               byte(i + 9)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// A report-like page: white, a red block top left, a blue block bottom right, some black lines.
QImage TestPage(QImage::Format format) {
    QImage page(595, 842, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(50, 60, 200, 150, QColor(220, 0, 0));
    painter.fillRect(350, 600, 200, 200, QColor(0, 0, 200));
    for (int y = 300; y < 560; y += 13) painter.drawLine(40, y, 555, y + 7);
    painter.end();
    // Drawn in RGB32 and converted last, so every format starts from the same pixels.
    return page.convertToFormat(format);
}

bool Near(QRgb actual, QColor expected, int tolerance = 24) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

class JpegEncoderFormats : public ::testing::TestWithParam<QImage::Format> {};

// Whatever the bitmap's format, the result is a baseline 8-bit JPEG of 3 components of the same size
// that decodes back to the picture.
TEST_P(JpegEncoderFormats, GivesABaselineThreeComponentPictureOfTheSameSize) {
    const QImage page = TestPage(GetParam());
    const QByteArray jpeg = EncodeJpeg(page, 94);

    const std::optional<FrameHeader> frame = ReadFrameHeader(jpeg);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->marker, 0xC0);
    EXPECT_EQ(frame->precision, 8);
    EXPECT_EQ(frame->components, 3);
    EXPECT_EQ(frame->width, 595);
    EXPECT_EQ(frame->height, 842);

    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(jpeg, "JPEG"));
    EXPECT_EQ(decoded.size(), QSize(595, 842));
    EXPECT_FALSE(decoded.isGrayscale());
    EXPECT_TRUE(Near(decoded.pixel(150, 130), QColor(220, 0, 0)));
    EXPECT_TRUE(Near(decoded.pixel(450, 700), QColor(0, 0, 200)));
    // Points inside the red block, inside the blue block and in the white margin above everything
    // drawn.
    EXPECT_TRUE(Near(decoded.pixel(300, 30), Qt::white));
}

INSTANTIATE_TEST_SUITE_P(JpegEncoder, JpegEncoderFormats,
                         ::testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                           QImage::Format_BGR888, QImage::Format_RGB16),
                         [](const ::testing::TestParamInfo<QImage::Format>& info) {
                             switch (info.param) {
                                 case QImage::Format_RGB32:
                                     return "RGB32";
                                 case QImage::Format_ARGB32:
                                     return "ARGB32";
                                 case QImage::Format_RGB888:
                                     return "RGB888";
                                 case QImage::Format_BGR888:
                                     return "BGR888";
                                 default:
                                     return "RGB16";
                             }
                         });

TEST(JpegEncoder, QualityIsApplied) {
    const QImage page = TestPage(QImage::Format_RGB32);
    const QByteArray low = EncodeJpeg(page, 20);
    const QByteArray high = EncodeJpeg(page, 96);
    // Quality 20 must give fewer bytes than 96 for the same page.
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(EncodeJpeg(page, 96), high);  // same input, same bytes
}

// The library's errors come back as AppError with its message; nothing exits or unwinds badly,
// and the encoder still works afterwards.
TEST(JpegEncoder, LibraryErrorsRaiseAppError) {
    EXPECT_THROW(EncodeJpeg(QImage(), 90), AppError);
    // 70000 is wider than JPEG allows; the error text must name the 65500 limit.
    QImage tooWide(70000, 1, QImage::Format_RGB888);
    tooWide.fill(Qt::white);
    try {
        EncodeJpeg(tooWide, 90);
        FAIL() << "an image wider than JPEG allows was encoded";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains("65500")) << e.text().toStdString();
    }
    // A normal encode right after the two failures must still produce a readable frame header.
    EXPECT_TRUE(ReadFrameHeader(EncodeJpeg(TestPage(QImage::Format_RGB32), 90)).has_value());
}

}  // namespace
