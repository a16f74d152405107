/*
 * Checks the PDF writer byte by byte. Picture bytes go through WriteImagePdf or
 * WriteTwoPageImagePdf into a temporary file, and the file is read back from its trailing
 * startxref the way a reader would. The parsed cross-reference offsets and start are compared with
 * hand-computed tables, each offset must land on its object header, and stream bodies are cut out
 * by their /Length. Further tests pin the whole one-page file, page order, odd sizes, replacement
 * of an older file and error raising, and, when pdftoppm is installed, a real rendering.
 */
#include <gtest/gtest.h>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

#include "platform/Errors.h"
#include "reports/ImagePdf.h"
#include "reports/JpegEncoder.h"

using namespace rz;

namespace {

// Returns an empty array when the file cannot be opened, so a missing output shows up as a failed
// comparison rather than a crash.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Stand-in picture bytes: the writer copies them without looking inside.
QByteArray FakeJpeg(int size, char seed) {
    QByteArray bytes(size, '\0');
    // Each byte is seed + 31·i truncated to char, so different seeds give different contents of
    // the same length and a stream swapped between pages is caught.
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 31);
    return bytes;
}

struct CrossReference {
    // Stays -1 when no startxref keyword is found.
    qint64 start = -1;
    std::vector<qint64> offsets;  // objects 1..n
};

// Reads the table the way a reader does: from "startxref" at the end. Checks its fixed shape on the
// way (free-list head, 20-byte entries, trailer size).
CrossReference ReadCrossReference(const QByteArray& pdf) {
    CrossReference result;
    // lastIndexOf finds the final startxref, the one a reader uses; the +11 below skips its 9
    // letters and the CRLF.
    const qsizetype startxref = pdf.lastIndexOf("startxref\r\n");
    EXPECT_GE(startxref, 0);
    if (startxref < 0) return result;
    const QByteArray tail = pdf.mid(startxref + 11);
    EXPECT_TRUE(tail.endsWith("\r\n%%EOF"));
    bool ok = false;
    // The text between that line start and the next CRLF is the byte offset of the 'xref' keyword,
    // e.g. 1518 for the one-page file.
    result.start = tail.left(tail.indexOf("\r\n")).toLongLong(&ok);
    EXPECT_TRUE(ok);

    const QByteArray xref = pdf.mid(result.start);
    EXPECT_TRUE(xref.startsWith("xref\r\n0 "));
    const qsizetype countEnd = xref.indexOf("\r\n", 6);
    const int count = xref.mid(7, countEnd - 7).toInt();
    // Entries start right after the CRLF that ends the subsection line; each is exactly 20 bytes,
    // so entry n sits at entries + 20·n.
    const qsizetype entries = countEnd + 2;
    EXPECT_EQ(xref.mid(entries, 20), QByteArray("0000000000 65535 f\r\n"));
    // Starts at 1 because entry 0 is the free-list head checked above; offsets[0] therefore
    // belongs to object 1.
    for (int n = 1; n < count; ++n) {
        const QByteArray entry = xref.mid(entries + 20 * n, 20);
        EXPECT_TRUE(entry.endsWith(" 00000 n\r\n")) << entry.toStdString();
        result.offsets.push_back(entry.left(10).toLongLong());
    }
    // The trailer must follow the last entry immediately, with /Size equal to the entry count
    // including entry 0.
    const QByteArray trailer = "trailer\r\n<< /Size " + QByteArray::number(count) + " /Root 1 0 R >>\r\nstartxref\r\n";
    EXPECT_TRUE(xref.mid(entries + 20 * count).startsWith(trailer));
    return result;
}

// Every listed offset is where that object's header line begins.
void ExpectObjectsAtOffsets(const QByteArray& pdf, const CrossReference& xref) {
    for (size_t i = 0; i < xref.offsets.size(); ++i)
        EXPECT_TRUE(pdf.mid(xref.offsets[i]).startsWith(QByteArray::number(int(i) + 1) + " 0 obj\r\n"))
            << "object " << i + 1 << " at " << xref.offsets[i];
}

// The bytes of object n's stream, taken by its /Length.
QByteArray StreamOf(const QByteArray& pdf, const CrossReference& xref, int n) {
    // Object n is at offsets[n - 1]; the /Length number runs up to the next space and the body
    // starts 8 bytes after 'stream\r\n', so a wrong /Length gives a wrong slice.
    const QByteArray object = pdf.mid(xref.offsets[n - 1]);
    const qsizetype lengthAt = object.indexOf("/Length ") + 8;
    const int length = object.mid(lengthAt, object.indexOf(' ', lengthAt) - lengthAt).toInt();
    return object.mid(object.indexOf("stream\r\n") + 8, length);
}

QByteArray ObjectText(const QByteArray& pdf, const CrossReference& xref, int n) {
    const QByteArray object = pdf.mid(xref.offsets[n - 1]);
    // Cut after 'endobj\r\n' so that contains() checks cannot match text from a later object.
    return object.left(object.indexOf("endobj\r\n") + 8);
}

struct OffsetCase {
    std::vector<int> jpegSizes;  // one entry: one-page file; two: two-page file
    std::vector<qint64> offsets;
    // Byte offset of the 'xref' keyword, as written after startxref.
    qint64 start;
};

class ImagePdfOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ImagePdfOffsets, MatchTheWorkedTable) {
    const OffsetCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    std::vector<QByteArray> jpegs;
    // Seeds 'A' and 'B' give the two pages different bytes.
    for (size_t i = 0; i < c.jpegSizes.size(); ++i) jpegs.push_back(FakeJpeg(c.jpegSizes[i], char('A' + i)));
    if (jpegs.size() == 1)
        WriteImagePdf(jpegs[0], path, 595, 842);
    else
        WriteTwoPageImagePdf(jpegs[0], jpegs[1], path);

    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\r\n"));
    EXPECT_TRUE(pdf.endsWith("\r\n%%EOF"));
    const CrossReference xref = ReadCrossReference(pdf);
    EXPECT_EQ(xref.offsets, c.offsets);
    EXPECT_EQ(xref.start, c.start);
    ExpectObjectsAtOffsets(pdf, xref);
    for (size_t p = 0; p < jpegs.size(); ++p) {
        // Page objects are 3 and 6; each page's image object follows it and its content stream
        // follows that, hence page + 1 and page + 2.
        const int page = 3 * int(p) + 3;
        EXPECT_EQ(StreamOf(pdf, xref, page + 1), jpegs[p]) << "page " << p + 1;
        // The content stream scales the image to 595 by 842 points and paints /Im1; it is the same
        // whatever the picture.
        EXPECT_EQ(StreamOf(pdf, xref, page + 2), QByteArray("q\r\n595 0 0 842 0 0 cm\r\n/Im1 Do\r\nQ\r\n"));
    }
}

// Worked offsets: the 10-byte header puts object 1 at 10; object 4's dictionary and stream line
// take 153 bytes, then the picture, then 21 bytes of '\r\nendstream\r\nendobj\r\n', so object 5 is
// at 255 + 153 + 1000 + 21 = 1429, and the 89-byte object 5 puts xref at 1518. With 12345 bytes
// the /Length gains a digit: 255 + 154 + 12345 + 21 = 12775. Two pages add '6 0 R ' to the Kids,
// moving object 3 from 122 to 128.
INSTANTIATE_TEST_SUITE_P(ImagePdf, ImagePdfOffsets,
                         ::testing::Values(OffsetCase{{1000}, {10, 62, 122, 255, 1429}, 1518},
                                           OffsetCase{{12345}, {10, 62, 122, 255, 12775}, 12864},
                                           OffsetCase{{1000, 2000}, {10, 62, 128, 261, 1435, 1524, 1657, 3831}, 3920}));

// Pins every byte, including CRLF line ends, single spaces inside dictionaries and the absence of
// a newline after %%EOF.
TEST(ImagePdf, OnePageFileIsExactlyTheseBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    const QByteArray jpeg = FakeJpeg(1000, 'J');
    WriteImagePdf(jpeg, path, 595, 842);
    const QByteArray expected =
        "%PDF-1.4\r\n"
        "1 0 obj\r\n<< /Type /Catalog /Pages 2 0 R >>\r\nendobj\r\n"
        "2 0 obj\r\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\r\nendobj\r\n"
        "3 0 obj\r\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im1 4 0 R >> >> "
        "/Contents 5 0 R >>\r\nendobj\r\n"
        "4 0 obj\r\n<< /Type /XObject /Subtype /Image /Width 595 /Height 842 /ColorSpace /DeviceRGB "
        "/BitsPerComponent 8 /Filter /DCTDecode /Length 1000 >>\r\nstream\r\n" +
        jpeg +
        "\r\nendstream\r\nendobj\r\n"
        "5 0 obj\r\n<< /Length 35 >>\r\nstream\r\nq\r\n595 0 0 842 0 0 cm\r\n/Im1 Do\r\nQ\r\nendstream\r\nendobj\r\n"
        "xref\r\n0 6\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n0000000062 00000 n\r\n0000000122 00000 n\r\n"
        "0000000255 00000 n\r\n0000001429 00000 n\r\n"
        "trailer\r\n<< /Size 6 /Root 1 0 R >>\r\nstartxref\r\n1518\r\n%%EOF";
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(ImagePdf, TwoPagesListPage1FirstAndEachPageShowsItsOwnImage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.pdf");
    WriteTwoPageImagePdf(FakeJpeg(300, '1'), FakeJpeg(400, '2'), path);
    const QByteArray pdf = ReadAll(path);
    const CrossReference xref = ReadCrossReference(pdf);
    // Eight entries: catalog, page tree, and page, image and content objects for each of the two
    // pages.
    ASSERT_EQ(xref.offsets.size(), 8u);
    // The Kids order decides page order, so page 1 (object 3) must come first.
    EXPECT_TRUE(ObjectText(pdf, xref, 2).contains("/Kids [3 0 R 6 0 R] /Count 2"));
    EXPECT_TRUE(ObjectText(pdf, xref, 3).contains("/Im1 4 0 R >> >> /Contents 5 0 R"));
    EXPECT_TRUE(ObjectText(pdf, xref, 6).contains("/Im1 7 0 R >> >> /Contents 8 0 R"));
    EXPECT_EQ(StreamOf(pdf, xref, 4), FakeJpeg(300, '1'));
    EXPECT_EQ(StreamOf(pdf, xref, 7), FakeJpeg(400, '2'));
}

// Other page sizes reach the media box, the image size and the content's scale alike; an empty
// picture still gives a complete file.
TEST(ImagePdf, PageSizeAndEmptyPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.pdf");
    // 100 by 20000 shows width and height are not swapped; the empty picture checks that a
    // zero-length stream still gets its CRLF before endstream.
    WriteImagePdf(QByteArray(), path, 100, 20000);
    const QByteArray pdf = ReadAll(path);
    const CrossReference xref = ReadCrossReference(pdf);
    ASSERT_EQ(xref.offsets.size(), 5u);
    ExpectObjectsAtOffsets(pdf, xref);
    EXPECT_TRUE(ObjectText(pdf, xref, 3).contains("/MediaBox [0 0 100 20000]"));
    EXPECT_TRUE(ObjectText(pdf, xref, 4).contains("/Width 100 /Height 20000 "));
    EXPECT_TRUE(ObjectText(pdf, xref, 4).contains("/Length 0 >>\r\nstream\r\n\r\nendstream\r\n"));
    EXPECT_EQ(StreamOf(pdf, xref, 5), QByteArray("q\r\n100 0 0 20000 0 0 cm\r\n/Im1 Do\r\nQ\r\n"));
    // The longer scale text makes this content stream 37 bytes, two more than the 35 of a 595 by
    // 842 page.
    EXPECT_TRUE(ObjectText(pdf, xref, 5).startsWith("5 0 obj\r\n<< /Length 37 >>"));
}

TEST(ImagePdf, ReplacesALongerFileCompletely) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new file, so any leftover 'x' bytes past its end would make the two
        // reads differ.
        old.write(QByteArray(100000, 'x'));
    }
    WriteImagePdf(FakeJpeg(1000, 'J'), path, 595, 842);
    const QString fresh = dir.filePath("fresh.pdf");
    // A freshly created file from the same input is the reference.
    WriteImagePdf(FakeJpeg(1000, 'J'), fresh, 595, 842);
    EXPECT_EQ(ReadAll(path), ReadAll(fresh));
}

TEST(ImagePdf, AFileThatCannotBeCreatedRaisesWithItsName) {
    QTemporaryDir dir;
    // The folder does not exist, so the file cannot be opened for writing.
    const QString path = dir.filePath("missing-folder/report.pdf");
    try {
        WriteImagePdf(FakeJpeg(10, 'J'), path, 595, 842);
        FAIL() << "no error for a missing folder";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
    }
    EXPECT_THROW(WriteTwoPageImagePdf(FakeJpeg(10, '1'), FakeJpeg(10, '2'), path), EInOutError);
    // Neither writer may leave a file behind after failing.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ImagePdf, AFailedWriteRaises) {
    // /dev/full opens but fails every write, which exercises the write error rather than the open
    // error.
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    EXPECT_THROW(WriteImagePdf(FakeJpeg(1000, 'J'), "/dev/full", 595, 842), EInOutError);
}

// A real reader renders the file: pdftoppm at 72 dpi gives one pixel per point, so each page comes
// back at 595 x 842 with its own picture the right way up.
TEST(ImagePdf, RealReaderRendersBothPages) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";

    // Each page is white with a block at x 40..239, y 50..249.
    const auto page = [](QColor block) {
        QImage image(595, 842, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 50; y < 250; ++y)
            for (int x = 40; x < 240; ++x) image.setPixel(x, y, block.rgb());
        return image;
    };
    const QColor red(220, 0, 0), blue(0, 0, 200);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    WriteTwoPageImagePdf(EncodeJpeg(page(red), 94), EncodeJpeg(page(blue), 96), path);

    QProcess process;
    process.start(pdftoppm, {"-r", "72", "-png", path, dir.filePath("page")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Sorted by name so that the first rendered file is page 1.
    const QStringList rendered = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(rendered.size(), 2);

    const QColor expected[] = {red, blue};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rendered[i].toStdString());
        const QImage image(dir.filePath(rendered[i]));
        ASSERT_EQ(image.size(), QSize(595, 842));
        const QColor inBlock = image.pixelColor(140, 150);  // top left of the page
        // The same column mirrored vertically: a picture drawn upside down would put the block
        // here, and this pixel would not be white.
        const QColor outside = image.pixelColor(140, 842 - 150);
        // A tolerance of 24 per channel absorbs JPEG and rendering loss.
        EXPECT_NEAR(inBlock.red(), expected[i].red(), 24);
        EXPECT_NEAR(inBlock.green(), expected[i].green(), 24);
        EXPECT_NEAR(inBlock.blue(), expected[i].blue(), 24);
        EXPECT_GT(outside.lightness(), 240);
    }
}

}  // namespace
