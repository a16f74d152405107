#include "reports/ImagePdf.h"

#include <QFile>
#include <vector>

#include "platform/Errors.h"

namespace rz {

namespace {

// Writes the file piece by piece, keeping the byte position of every object's header line for the
// cross-reference table. Unbuffered, so a failing write is seen at the write that failed; the QFile
// closes the file on every way out.
class PdfFileWriter {
public:
    explicit PdfFileWriter(const QString& fileName) : file_(fileName) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
    }

    void Write(const QByteArray& bytes) {
        if (file_.write(bytes) != bytes.size())
            throw EInOutError(
                QStringLiteral("Cannot write file \"%1\". %2").arg(file_.fileName(), file_.errorString()));
    }

    void BeginObject() { offsets_.push_back(file_.pos()); }

    // Page object, image object with the JPEG, content object that paints the image over the page.
    void WritePage(int pageObject, const QByteArray& jpeg, int width, int height) {
        const QByteArray p = QByteArray::number(pageObject);
        const QByteArray i = QByteArray::number(pageObject + 1);
        const QByteArray c = QByteArray::number(pageObject + 2);
        const QByteArray w = QByteArray::number(width);
        const QByteArray h = QByteArray::number(height);

        BeginObject();
        Write(p + " 0 obj\r\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
              "] /Resources << /XObject << /Im1 " + i + " 0 R >> >> /Contents " + c + " 0 R >>\r\nendobj\r\n");

        BeginObject();
        Write(i + " 0 obj\r\n<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
              QByteArray::number(jpeg.size()) + " >>\r\nstream\r\n");
        Write(jpeg);
        Write("\r\nendstream\r\nendobj\r\n");

        const QByteArray content = "q\r\n" + w + " 0 0 " + h + " 0 0 cm\r\n/Im1 Do\r\nQ\r\n";
        BeginObject();
        Write(c + " 0 obj\r\n<< /Length " + QByteArray::number(content.size()) + " >>\r\nstream\r\n");
        Write(content);
        Write("endstream\r\nendobj\r\n");
    }

    // Cross-reference table and trailer; the file ends at "%%EOF" with no end of line.
    void Finish() {
        const qint64 xref = file_.pos();
        const QByteArray size = QByteArray::number(offsets_.size() + 1);
        QByteArray table = "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
        for (const qint64 offset : offsets_)
            table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
        Write(table);
        Write("trailer\r\n<< /Size " + size + " /Root 1 0 R >>\r\nstartxref\r\n" + QByteArray::number(xref) +
              "\r\n%%EOF");
    }

private:
    QFile file_;
    std::vector<qint64> offsets_;
};

void WriteHeaderAndCatalog(PdfFileWriter& out) {
    out.Write("%PDF-1.4\r\n");
    out.BeginObject();
    out.Write("1 0 obj\r\n<< /Type /Catalog /Pages 2 0 R >>\r\nendobj\r\n");
}

}  // namespace

void WriteImagePdf(const QByteArray& jpeg, const QString& fileName, int pageWidth, int pageHeight) {
    PdfFileWriter out(fileName);
    WriteHeaderAndCatalog(out);
    out.BeginObject();
    out.Write("2 0 obj\r\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\r\nendobj\r\n");
    out.WritePage(3, jpeg, pageWidth, pageHeight);
    out.Finish();
}

void WriteTwoPageImagePdf(const QByteArray& jpegPage1, const QByteArray& jpegPage2, const QString& fileName) {
    PdfFileWriter out(fileName);
    WriteHeaderAndCatalog(out);
    out.BeginObject();
    out.Write("2 0 obj\r\n<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>\r\nendobj\r\n");
    out.WritePage(3, jpegPage1, 595, 842);
    out.WritePage(6, jpegPage2, 595, 842);
    out.Finish();
}

}  // namespace rz
