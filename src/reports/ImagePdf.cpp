/*
 * Writes a minimal PDF in which each page shows one JPEG stretched over the whole page. Object 1
 * is the catalog and object 2 the page tree. Each page takes three consecutive numbers, starting
 * from its first: page, image and content. PdfBuilder records an offset each time BeginObject is
 * called, and Finish lists those offsets as objects 1, 2, 3 and on. So every object must start
 * with BeginObject, and objects must be written in number order. The whole file is built in memory
 * before WriteFileAtomically receives it.
 */
#include "reports/ImagePdf.h"

#include <vector>

#include "platform/AtomicFile.h"

namespace rz {

namespace {

// Builds the file piece by piece, keeping the byte position of every object's header line for the
// cross-reference table.
class PdfBuilder {
public:
    explicit PdfBuilder(qsizetype expectedSize) { bytes_.reserve(expectedSize + 1024); }

    void Write(const QByteArray& piece) { bytes_ += piece; }

    void BeginObject() { offsets_.push_back(bytes_.size()); }

    // Page object, image object with the JPEG, content object that paints the image over the page.
    void WritePage(int pageObject, const QByteArray& jpeg, int width, int height) {
        const QByteArray p = QByteArray::number(pageObject);
        const QByteArray i = QByteArray::number(pageObject + 1);
        const QByteArray c = QByteArray::number(pageObject + 2);
        const QByteArray w = QByteArray::number(width);
        const QByteArray h = QByteArray::number(height);

        // WritePage(3, …) gives objects 3, 4 and 5; the second page of a two-page file starts at
        // 6, giving objects 6, 7 and 8.
        BeginObject();
        Write(p + " 0 obj\r\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
              "] /Resources << /XObject << /Im1 " + i + " 0 R >> >> /Contents " + c + " 0 R >>\r\nendobj\r\n");

        BeginObject();
        Write(i + " 0 obj\r\n<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
              QByteArray::number(jpeg.size()) + " >>\r\nstream\r\n");
        Write(jpeg);
        Write("\r\nendstream\r\nendobj\r\n");

        // The cm matrix scales the image's unit square to w by h points at the origin, so the
        // image fills the page.
        const QByteArray content = "q\r\n" + w + " 0 0 " + h + " 0 0 cm\r\n/Im1 Do\r\nQ\r\n";
        BeginObject();
        Write(c + " 0 obj\r\n<< /Length " + QByteArray::number(content.size()) + " >>\r\nstream\r\n");
        Write(content);
        Write("endstream\r\nendobj\r\n");
    }

    // Cross-reference table and trailer; the file ends at "%%EOF" with no end of line.
    QByteArray Finish() {
        const qsizetype xref = bytes_.size();
        // Entry 0 is the head of the free list, so /Size is one more than the number of objects:
        // the 5 objects of a one-page file give 6.
        const QByteArray size = QByteArray::number(offsets_.size() + 1);
        Write("xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n");
        for (const qsizetype offset : offsets_)
            Write(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n");
        Write("trailer\r\n<< /Size " + size + " /Root 1 0 R >>\r\nstartxref\r\n" + QByteArray::number(xref) +
              "\r\n%%EOF");
        // After this the builder holds no bytes, so a second call to Finish would not return the
        // file.
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    std::vector<qsizetype> offsets_;
};

void WriteHeaderAndCatalog(PdfBuilder& out) {
    out.Write("%PDF-1.4\r\n");
    // The header "%PDF-1.4\r\n" is 10 bytes long, so object 1's recorded offset is 10.
    out.BeginObject();
    out.Write("1 0 obj\r\n<< /Type /Catalog /Pages 2 0 R >>\r\nendobj\r\n");
}

}  // namespace

QByteArray ImagePdfBytes(const QByteArray& jpeg, int pageWidth, int pageHeight) {
    PdfBuilder out(jpeg.size());
    WriteHeaderAndCatalog(out);
    out.BeginObject();
    out.Write("2 0 obj\r\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\r\nendobj\r\n");
    out.WritePage(3, jpeg, pageWidth, pageHeight);
    return out.Finish();
}

QByteArray TwoPageImagePdfBytes(const QByteArray& jpegPage1, const QByteArray& jpegPage2) {
    PdfBuilder out(jpegPage1.size() + jpegPage2.size());
    WriteHeaderAndCatalog(out);
    out.BeginObject();
    out.Write("2 0 obj\r\n<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>\r\nendobj\r\n");
    out.WritePage(3, jpegPage1, 595, 842);
    out.WritePage(6, jpegPage2, 595, 842);
    return out.Finish();
}

void WriteImagePdf(const QByteArray& jpeg, const QString& fileName, int pageWidth, int pageHeight) {
    WriteFileAtomically(fileName, ImagePdfBytes(jpeg, pageWidth, pageHeight));
}

void WriteTwoPageImagePdf(const QByteArray& jpegPage1, const QByteArray& jpegPage2, const QString& fileName) {
    WriteFileAtomically(fileName, TwoPageImagePdfBytes(jpegPage1, jpegPage2));
}

}  // namespace rz
