#include "reports/DutyProcessing.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <exception>

#include "platform/AtomicFile.h"
#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/ImageView.h"
#include "platform/Services.h"
#include "reports/DutyReport.h"
#include "reports/DutySettings.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"

namespace rz {
namespace {

// The request's bytes; an empty array when it is gone or cannot be read.
QByteArray BytesNowAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the request; false when it is no longer there (taken back between the look and the
// read). Raises EInOutError when it is there but cannot be read.
bool ReadIfPresent(const QString& path, QByteArray& bytes) {
    if (!QFileInfo(path).isFile()) return false;
    try {
        bytes = ReadRequestBytes(path);
    } catch (const EInOutError&) {
        if (!QFileInfo::exists(path)) return false;
        throw;
    }
    return true;
}

QByteArray BitmapFile(const QImage& picture, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) throw EInOutError(QStringLiteral("Cannot write file \"%1\".").arg(fileName));
    return bytes;
}

// Deletes the request or moves it into the archive. A failure is no error: the request stays
// in the inbox and is processed again at the next look.
void TakeOutOfInbox(const QString& path, const QByteArray& processed, const DutySettings& settings,
                    DutyOutcome& outcome) {
    // A new request written under the same name while this one was processed is not this one:
    // it stays for the next look.
    if (BytesNowAt(path) != processed) {
        outcome.leftInInbox = true;
        outcome.leftReason = QStringLiteral("the request file changed while it was processed");
        return;
    }
    if (settings.afterAction == 1) {
        QFile file(path);
        if (!file.remove()) {
            outcome.leftInInbox = true;
            outcome.leftReason = QStringLiteral("cannot delete the request file: %1").arg(file.errorString());
        }
        return;
    }
    const QString target = DutyArchivePath(settings.archiveDir, path, services().Now());
    QDir().mkpath(settings.archiveDir);
    // An archived request of the same name is never replaced: the move fails instead.
    QFile file(path);
    if (!file.rename(target)) {
        outcome.leftInInbox = true;
        outcome.leftReason =
            QStringLiteral("cannot move the request file to \"%1\": %2").arg(target, file.errorString());
    }
}

}  // namespace

QString DutyErrorText(const QString& message) { return QStringLiteral("Ошибка режима дежурства: ") + message; }

void ApplyRequestFile(QWidget* form, const IniFile& request) {
    CommandErrorCapture capture;
    ApplyRequestParameters(form, request);
    capture.RaiseFirst();
}

void ClickSearchButton(QWidget* form) {
    auto* button = qobject_cast<QAbstractButton*>(FindOwnControl(form, QStringLiteral("Button6")));
    if (!button) return;
    CommandErrorCapture capture;
    button->click();
    capture.RaiseFirst();
}

QString ControlText(QWidget* form, const QString& name) {
    QWidget* control = FindOwnControl(form, name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return QString();
}

QString WriteDutyReport(QWidget* form, const QString& requestPath, const QString& outputDir) {
    if (!QDir().mkpath(outputDir)) throw EInOutError(QStringLiteral("Cannot create folder \"%1\".").arg(outputDir));
    const QString base = DutyReportBase(outputDir, services().Now());
    const DutyReportValues values{
        ControlText(form, QStringLiteral("Label58")), ControlText(form, QStringLiteral("Label68")),
        ControlText(form, QStringLiteral("Label60")), ControlText(form, QStringLiteral("Label62")),
        ControlText(form, QStringLiteral("Label64")), ControlText(form, QStringLiteral("Label66")),
    };
    WriteFileAtomically(base + QStringLiteral(".txt"),
                        DutyReportBytes(DutyReportLines(requestPath, services().Now(), values)));
    const auto* graph = qobject_cast<ImageView*>(FindOwnControl(form, QStringLiteral("Image4")));
    if (graph && !graph->picture().isNull()) {
        const QString bitmap = base + QStringLiteral(".bmp");
        WriteFileAtomically(bitmap, BitmapFile(graph->picture(), bitmap));
    }
    return base;
}

DutyOutcome ProcessDutyRequest(QWidget* form, const QString& requestPath, const DutySettings& settings) {
    DutyOutcome outcome;
    try {
        QByteArray bytes;
        if (!ReadIfPresent(requestPath, bytes)) {
            outcome.result = DutyOutcome::Result::Vanished;
            return outcome;
        }
        ApplyRequestFile(form, ParseRequest(requestPath, bytes));
        ClickSearchButton(form);
        outcome.reportBase = WriteDutyReport(form, requestPath, settings.outputDir);
        TakeOutOfInbox(requestPath, bytes, settings, outcome);
    } catch (const AppError& e) {
        outcome.result = DutyOutcome::Result::Failed;
        outcome.error = e.text();
    } catch (const std::exception& e) {
        outcome.result = DutyOutcome::Result::Failed;
        outcome.error = QString::fromLocal8Bit(e.what());
    }
    return outcome;
}

}  // namespace rz
