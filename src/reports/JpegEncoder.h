#pragma once
// Baseline JPEG compression of a 24-bit picture with the library's defaults and a quality.
#include <QByteArray>
#include <QImage>

namespace rz {

// quality 1..100. Raises AppError when the library fails.
QByteArray EncodeJpeg(const QImage& image, int quality);

}  // namespace rz
