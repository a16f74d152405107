#pragma once
// The only PDF writer: each page is a JPEG picture of the whole page.
#include <QByteArray>
#include <QString>

namespace rz {

// One page of pageWidth x pageHeight points showing the JPEG. Raises EInOutError.
void WriteImagePdf(const QByteArray& jpeg, const QString& fileName, int pageWidth, int pageHeight);
// Two 595 x 842 pages, page 1 first. Raises EInOutError.
void WriteTwoPageImagePdf(const QByteArray& jpegPage1, const QByteArray& jpegPage2, const QString& fileName);

}  // namespace rz
