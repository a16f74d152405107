#pragma once
// What every fuzz target shares: one QApplication on the offscreen platform, a folder of the run
// for the files a target writes, settings.ini kept inside it, and a fault that stops the fuzzer
// when a property does not hold.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rz::fuzz {

inline QTemporaryDir& RunFolder() {
    static QTemporaryDir folder;
    return folder;
}

// Called once from LLVMFuzzerInitialize.
inline void StartApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's settings.ini is never touched: the per-user folder is the run's own.
    qputenv("APPDATA", RunFolder().path().toUtf8());
    static QApplication app(*argc, *argv);
    QDir::setCurrent(RunFolder().path());
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// "nan" or "inf" standing as a word of its own, as a number's text shows a non-finite value.
inline bool ShowsNotANumber(const QString& text) {
    static const QRegularExpression notANumber(QStringLiteral("(?<![\\p{L}])(nan|inf)(?![\\p{L}])"),
                                               QRegularExpression::CaseInsensitiveOption);
    return notANumber.match(text).hasMatch();
}

// A property that does not hold is a finding: print it and stop, as a sanitizer would.
#define RZ_FUZZ_CHECK(condition, message)                                                                            \
    do {                                                                                                             \
        if (!(condition)) {                                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", #condition, QString(message).toUtf8().constData()); \
            std::abort();                                                                                            \
        }                                                                                                            \
    } while (0)

}  // namespace rz::fuzz
