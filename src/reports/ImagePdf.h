#pragma once
// The only PDF writer: each page is a JPEG picture of the whole page.
#include <QByteArray>
#include <QString>

namespace rz {

// The bytes of a one-page file of pageWidth x pageHeight points showing the JPEG.
QByteArray ImagePdfBytes(const QByteArray& jpeg, int pageWidth, int pageHeight);
// The bytes of a file of two 595 x 842 pages, page 1 first.
QByteArray TwoPageImagePdfBytes(const QByteArray& jpegPage1, const QByteArray& jpegPage2);

// Write those files. The file is replaced only once it is complete: when creating or writing it
// fails, EInOutError is raised and whatever the path held before stays as it was.
void WriteImagePdf(const QByteArray& jpeg, const QString& fileName, int pageWidth, int pageHeight);
void WriteTwoPageImagePdf(const QByteArray& jpegPage1, const QByteArray& jpegPage2, const QString& fileName);

}  // namespace rz
