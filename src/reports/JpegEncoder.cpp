#include "reports/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <memory>

#include "platform/Errors.h"

extern "C" {
#include <jpeglib.h>
}

namespace rz {

namespace {

// libjpeg ends on an error by calling error_exit, which must not return. Its default calls exit(),
// and a C++ exception would have to unwind through the library's C frames, so it jumps back to the
// setjmp in Compress instead; the message is kept for the exception raised from plain C++ code after.
struct JpegErrorManager {
    jpeg_error_mgr pub;  // first member: the library's pointer to it is also a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" [[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings would go to stderr; the result is still a valid picture, so they are dropped.
extern "C" void OnJpegMessage(j_common_ptr) {}

// The only function that holds the jump target. Everything it owns is trivial, so the jump skips no
// destructor; what outlives an error (the output buffer) belongs to the caller.
[[gnu::noinline]] bool Compress(jpeg_compress_struct* cinfo, JpegErrorManager* err, const QImage* rgb, int quality,
                                unsigned char** buffer, unsigned long* size) {
    if (setjmp(err->jump)) return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb->width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);  // TRUE keeps the tables within baseline limits
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    JpegErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnJpegError;
    err.pub.output_message = OnJpegMessage;
    unsigned char* buffer = nullptr;  // allocated by the library's memory destination, freed with free()
    unsigned long size = 0;
    const bool ok = Compress(&cinfo, &err, &rgb, quality, &buffer, &size);
    jpeg_destroy_compress(&cinfo);
    const std::unique_ptr<unsigned char, FreeDeleter> owned(buffer);
    if (!ok) throw AppError(QStringLiteral("JPEG compression failed: %1").arg(QString::fromLatin1(err.message)));
    return QByteArray(reinterpret_cast<const char*>(owned.get()), static_cast<qsizetype>(size));
}

}  // namespace rz
