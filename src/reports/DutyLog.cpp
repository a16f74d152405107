/*
 * Escapes and formats a duty event into one log line, then shows it on the error stream and
 * appends it to duty.log. AppendLogLine opens the log in append mode for each line and writes it
 * with one call. On a short write it rolls back the partial bytes unless another writer has
 * appended since. LogDutyEvent turns every AppError into a false return plus a message on the
 * error stream.
 */
#include "reports/DutyLog.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "reports/DutySettings.h"

namespace rz {

QString EscapeControlCharacters(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The backslash is escaped first, so an escape in the output can never be confused with a
        // literal backslash in the text.
        if (u == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (u == u'\t')
            escaped += QStringLiteral("\\t");
        else if (u == u'\n')
            escaped += QStringLiteral("\\n");
        else if (u == u'\r')
            escaped += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F)
            escaped += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (u >= 0x80 && u < 0xA0)
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

QByteArray DutyLogLine(const QDateTime& time, const QString& request, const QString& text) {
    return (time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') +
            EscapeControlCharacters(request) + QLatin1Char('\t') + EscapeControlCharacters(text) + QLatin1Char('\n'))
        .toUtf8();
}

void AppendLogLine(const QString& logFile, const QByteArray& line) {
    const auto fail = [&logFile](int error) {
        return EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(logFile, SystemErrorText(error)));
    };
    // O_APPEND places every write at the current end, even with other processes appending; the
    // 0666 mode is further limited by the umask.
    const int fd = ::open(QFile::encodeName(logFile), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw fail(errno);
    ssize_t wrote;
    // A write interrupted by a signal is retried until it writes or fails for another reason.
    do wrote = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
    while (wrote < 0 && errno == EINTR);
    int error = wrote < 0 ? errno : 0;
    if (wrote >= 0 && wrote < line.size()) {
        // The disk took part of the line: the rest is asked for once more, which tells why it fails,
        // and the part is taken back unless another writer has appended behind it meanwhile.
        const ssize_t rest = ::write(fd, line.constData() + wrote, static_cast<size_t>(line.size() - wrote));
        if (rest != line.size() - wrote) {
            // A second write that is short but not negative carries no errno, so ENOSPC is
            // reported for it.
            error = rest < 0 ? errno : ENOSPC;
            // taken counts this line's bytes in the file: for a 40-byte line, 25 then 10 written,
            // 35 are cut.
            const off_t taken = wrote + (rest > 0 ? rest : 0);
            const off_t end = ::lseek(fd, 0, SEEK_CUR);
            struct stat info {};
            // The file is cut only while its size still equals this descriptor's offset, that is,
            // no one appended after these bytes; a failed truncate replaces the error.
            if (end >= taken && ::fstat(fd, &info) == 0 && info.st_size == end && ::ftruncate(fd, end - taken) != 0)
                error = errno;
        }
    }
    // A close error is reported only when nothing failed earlier.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error) throw fail(error);
}

void PrintAtOnce(std::FILE* file, const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), file);
    std::fflush(file);
}

bool LogDutyEvent(std::FILE* err, const QString& outputDir, const QDateTime& time, const QString& request,
                  const QString& text) {
    const QByteArray line = DutyLogLine(time, request, text);
    // Printed before the log is tried, so the event reaches the error stream even when duty.log
    // fails.
    PrintAtOnce(err, line);
    try {
        if (const int error = MakeFolders(outputDir))
            throw EInOutError(QStringLiteral("Cannot create folder \"%1\": %2").arg(outputDir, SystemErrorText(error)));
        AppendLogLine(PathInFolder(outputDir, QStringLiteral("duty.log")), line);
        return true;
    } catch (const AppError& e) {
        // The error text is escaped too, since it may quote a request's file name.
        PrintAtOnce(err, QStringLiteral("rurozorer-batch: %1\n").arg(EscapeControlCharacters(e.text())).toUtf8());
        return false;
    }
}

}  // namespace rz
