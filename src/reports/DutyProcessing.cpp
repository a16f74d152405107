/*
 * Answers a duty request on the main window. AnswerOnWindow parses the request, enters it with
 * ApplyRequestFile, runs the search with ClickSearchButton and reads the results with
 * ReportOfWindow. Any AppError or std::exception on the way becomes a failed answer.
 * WriteDutyReport writes the same results under a reserved report name, and ProcessDutyRequest
 * lets a DutyInbox call AnswerOnWindow. Controls are found only by their component names.
 */
#include "reports/DutyProcessing.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QWidget>
#include <exception>

#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "platform/ImageView.h"
#include "platform/Services.h"
#include "reports/DutyInbox.h"
#include "reports/DutyReport.h"
#include "reports/DutySettings.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"

namespace rz {
namespace {

// The report of the window's present results: its text and the graph's bitmap file.
DutyAnswer ReportOfWindow(QWidget* form, const QString& requestPath) {
    // Aggregate initialisation follows DutyReportValues' field order, so Label58 fills
    // optimalDiameter and Label68 fills totalCost; reordering either side swaps the report's
    // values.
    const DutyReportValues values{
        ControlText(form, QStringLiteral("Label58")), ControlText(form, QStringLiteral("Label68")),
        ControlText(form, QStringLiteral("Label60")), ControlText(form, QStringLiteral("Label62")),
        ControlText(form, QStringLiteral("Label64")), ControlText(form, QStringLiteral("Label66")),
    };
    DutyAnswer answer;
    answer.ok = true;
    answer.text = DutyReportBytes(DutyReportLines(requestPath, services().Now(), values));
    // Unless Image4 is an ImageView holding a non-null picture, answer.picture keeps its default
    // and no bitmap is made.
    const auto* graph = qobject_cast<ImageView*>(FindOwnControl(form, QStringLiteral("Image4")));
    if (graph && !graph->picture().isNull()) answer.picture = GraphBitmapFile(graph->picture());
    return answer;
}

}  // namespace

QByteArray GraphBitmapFile(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) throw EInOutError(QStringLiteral("Cannot make the bitmap of the graph."));
    return bytes;
}

QString DutyErrorText(const QString& message) { return QStringLiteral("Ошибка режима дежурства: ") + message; }

void ApplyRequestFile(QWidget* form, const IniFile& request) {
    // The capture is created before any parameter is entered, so it spans every handler the
    // entering fires; RaiseFirst runs only after all of them.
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

DutyAnswer AnswerOnWindow(QWidget* form, const QString& requestPath, const QByteArray& request) {
    try {
        // The parameters must be in place before the search runs, and the report is read only
        // after the search has updated the window.
        ApplyRequestFile(form, ParseRequest(requestPath, request));
        ClickSearchButton(form);
        return ReportOfWindow(form, requestPath);
    } catch (const AppError& e) {
        return DutyAnswer{false, e.text(), {}, {}};
    } catch (const std::exception& e) {
        return DutyAnswer{false, QString::fromLocal8Bit(e.what()), {}, {}};
    }
}

QString WriteDutyReport(QWidget* form, const QString& requestPath, const QString& outputDir) {
    if (const int error = MakeFolders(outputDir))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\": %2").arg(outputDir, SystemErrorText(error)));
    const DutyAnswer report = ReportOfWindow(form, requestPath);
    // A random 64-bit number in hexadecimal tags this writer's reservation.
    const QString owner = QString::number(QRandomGenerator::system()->generate64(), 16);
    ReportSlot slot = ReportSlot::Reserve(outputDir, DutyReportNames(DutyTimeStamp(services().Now())), owner);
    try {
        slot.Write(report.text, report.picture);
    } catch (const AppError&) {
        slot.Abandon();
        throw;
    }
    return slot.base();
}

DutyOutcome ProcessDutyRequest(QWidget* form, const QString& requestPath, const DutySettings& settings) {
    DutyInbox inbox(
        [form](const QString& path, const QByteArray& request) { return AnswerOnWindow(form, path, request); },
        [](const DutyEvent&) {});
    return inbox.Answer(requestPath, settings, services().Now());
}

}  // namespace rz
