#include "requests/RequestRunner.h"

#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <map>
#include <optional>

#include "box/Gost9142Batch.h"
#include "box/Gost9142Form.h"
#include "bottle/BottleSolid.h"
#include "main/BottleDrawingFiles.h"
#include "main/BottleWindow.h"
#include "platform/AtomicFile.h"
#include "packing/VehicleLoadingForm.h"
#include "platform/Errors.h"
#include "platform/HeadlessServices.h"
#include "platform/ImageView.h"
#include "platform/IniFile.h"
#include "platform/InspectableWindow.h"
#include "reports/CalculationReport.h"
#include "platform/RequestFile.h"
#include "platform/Localization.h"

namespace rz {
namespace {

const QString kGostSection = QStringLiteral("Gost9142");
const QString kVehicleSection = QStringLiteral("Vehicle");
const QString kOptimizationReport = QStringLiteral("optimization");
const QString kCriterionReport = QStringLiteral("criterion");

using Command = void (TFBottle::*)();

// Each window opens through the handler of its main-window button, as a click would open it.
const std::map<QString, Command>& WindowButtons() {
    static const std::map<QString, Command> buttons = {
        {QStringLiteral("blank"), &TFBottle::Button4Click},
        {QStringLiteral("bottles"), &TFBottle::Button10Click},
        {QStringLiteral("lattice"), &TFBottle::Button5Click},
        {QStringLiteral("palletizer"), &TFBottle::Button9Click},
        {QStringLiteral("cases"), &TFBottle::BoxArrangementClick},
        {QStringLiteral("vehicle"), &TFBottle::VehicleLoadingClick},
    };
    return buttons;
}

// PNG written whole or not at all, as every other file of a run: a failed write leaves an older
// file of that name as it was.
void SavePicture(const QImage& picture, const QString& fileName) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": there is no picture to save.").arg(fileName));
    WriteFileAtomically(fileName, png);
}

// What happens to a window the run opens, while it exists: a request's [Gost9142] keys are
// entered into the strength window and it is recalculated; any other window is laid out at its
// own size, described, drawn and exported.
class OpenedWindowHandler {
public:
    OpenedWindowHandler(const RequestRun& run, const IniFile& request, RequestOutcome& outcome)
        : run_(run), request_(request), outcome_(outcome) {}

    int operator()(QDialog* dialog) {
        if (auto* gost = qobject_cast<TFGOST914290*>(dialog)) {
            HandleGost(*gost);
            return 0;
        }
        // The vehicle loading window takes its [Vehicle] keys once it is open, as a user's choices.
        if (qobject_cast<TVehicleLoadingForm*>(dialog))
            ApplyControlValues(dialog, SectionEntries(request_, kVehicleSection));
        if (auto* window = dynamic_cast<InspectableWindow*>(dialog)) HandleInspectable(*dialog, *window);
        return 0;
    }

    KeyValues gostResults;

private:
    void HandleGost(TFGOST914290& gost) {
        if (!request_.HasSection(kGostSection)) return;
        ApplyControlValues(&gost, SectionEntries(request_, kGostSection));
        gost.Button1Click();
        gostResults = Gost9142Results(gost);
        if (!run_.gostPdf.isEmpty()) WriteGost9142ReportFile(gost, run_.gostPdf);
    }

    void HandleInspectable(QDialog& dialog, InspectableWindow& window) {
        // Shown without a screen: layouts settle at the window's own client size.
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        for (const QString& option : run_.windowOptions)
            if (!window.TakeOption(option)) throw AppError(QStringLiteral("this window has no %1 option").arg(option));
        outcome_.window = window.Inspect();
        if (!run_.pictureFile.isEmpty()) SavePicture(window.Picture(), run_.pictureFile);
        for (const auto& [kind, fileName] : run_.exports)
            if (!window.Export(kind, fileName))
                throw AppError(QStringLiteral("this window has no %1 export").arg(kind));
        dialog.hide();
    }

    const RequestRun& run_;
    const IniFile& request_;
    RequestOutcome& outcome_;
};

// The files of the design the calculation left in the window, before another window's button
// calculates anew.
void WriteBottleFiles(TFBottle& window, const RequestRun& run) {
    if (run.bottleDxf.isEmpty() && run.bottlePdf.isEmpty() && run.bottleStl.isEmpty()) return;
    const BottleDesign design = window.DrawnDesign(true);
    try {
        if (!run.bottleDxf.isEmpty() || !run.bottlePdf.isEmpty()) {
            const BottleSheet sheet = SheetOf(design);
            if (!run.bottleDxf.isEmpty()) WriteBottleDxf(sheet, run.bottleDxf);
            if (!run.bottlePdf.isEmpty()) WriteBottlePdf(sheet, run.bottlePdf);
        }
        if (!run.bottleStl.isEmpty()) WriteBottleStl(design.profile, run.bottleStl, CavityChoice::SameFile);
    } catch (const ENoBottleSolid& e) {
        throw AppError(LocalizedText(e.text()));
    }
}

// Does what the report command does once it has the file name; a failure says that the report
// was not written, as the command's message does.
void WriteRequestedReport(TFBottle& window, const RequestRun& run) {
    if (!ReportKinds().contains(run.reportKind))
        throw AppError(QStringLiteral("unknown report %1").arg(run.reportKind));
    try {
        RecalculateAndWriteReport(&window, run.reportKind == kOptimizationReport, run.reportFile);
    } catch (const AppError& e) {
        throw AppError(LocalizedText(QStringLiteral("Не удалось создать PDF-отчёт")) + QStringLiteral(": ") + e.text());
    }
}

}  // namespace

QStringList ReportKinds() { return {kCriterionReport, kOptimizationReport}; }

QStringList WindowNames() {
    QStringList names;
    for (const auto& entry : WindowButtons()) names << entry.first;
    return names;
}

IniFile LoadRequest(const QString& requestFile) {
    const QFileInfo file(requestFile);
    if (file.exists() && !file.isFile())
        throw EInOutError(QStringLiteral("\"%1\" is not a regular file; it is not read.").arg(requestFile));
    if (!file.isFile()) throw EInOutError(QStringLiteral("request file not found: %1").arg(requestFile));
    return ReadRequestFile(requestFile);
}

RequestOutcome RunRequest(const RequestRun& run) {
    try {
        return RunRequest(run, LoadRequest(run.requestFile));
    } catch (const AppError& e) {
        RequestOutcome outcome;
        outcome.exitCode = 2;
        outcome.error = e.text();
        return outcome;
    }
}

RequestOutcome RunRequest(const RequestRun& run, const IniFile& request) {
    RequestOutcome outcome;
    HeadlessServices headless;
    OpenedWindowHandler opened(run, request, outcome);
    headless.onModal = [&opened](QDialog* dialog) { return opened(dialog); };
    // The request's values live in this window only: bottle.ini is neither read nor written.
    TFBottle window(TFBottle::Options{false, false, false});
    try {
        ApplyRequestParameters(&window, request);
        if (!run.reportKind.isEmpty())
            WriteRequestedReport(window, run);
        else if (run.search)
            window.Button6Click();
        else
            window.Button2Click(nullptr);
        WriteBottleFiles(window, run);
        if (request.HasSection(kGostSection)) window.Button11Click();
        if (!run.window.isEmpty()) {
            const auto button = WindowButtons().find(run.window);
            if (button == WindowButtons().end()) throw AppError(QStringLiteral("unknown window %1").arg(run.window));
            (window.*(button->second))();
        }
    } catch (const AppError& e) {
        outcome.error = e.text();
    } catch (const std::exception& e) {
        outcome.error = QString::fromLocal8Bit(e.what());
    }
    if (!run.graphFile.isEmpty()) {
        try {
            SavePicture(window.Image4->picture(), run.graphFile);
        } catch (const AppError& e) {
            outcome.fileErrors << e.text();
        }
    }

    outcome.controls = ControlValues(&window);
    for (const auto& result : opened.gostResults) outcome.controls.push_back(result);
    outcome.messages = headless.MessageTexts();
    outcome.exitCode = outcome.error.isEmpty() && outcome.fileErrors.isEmpty() ? 0 : 1;
    return outcome;
}

}  // namespace rz
