#include "BatchRun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

#include "box/Gost9142Batch.h"
#include "box/Gost9142Form.h"
#include "main/BottleWindow.h"
#include "platform/Errors.h"
#include "platform/ImageView.h"
#include "platform/IniFile.h"
#include "platform/Services.h"
#include "reports/RequestParameters.h"

namespace rz::batch {
namespace {

// Records the messages a calculation shows; dialogs are cancelled, nothing is opened.
class RecordingServices final : public Services {
public:
    QStringList messages;
    RecordingServices() { SetServices(this); }
    ~RecordingServices() override { SetServices(nullptr); }
    void ShowMessage(QWidget*, const QString& text, MessageKind) override { messages << text; }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return QString();
    }
    bool OpenDocument(const QString&) override { return true; }
    int ShowModal(QDialog*) override { return 0; }
    std::uint64_t TickCountMs() override { return 0; }
    void SleepMs(int) override {}
    QRect ScreenWorkArea(QWidget*) override { return QRect(0, 0, 1920, 1040); }
    int ScreenDpi(QWidget*) override { return 96; }
};

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

}  // namespace

QString UsageText() {
    return QStringLiteral("usage: rurozorer-batch [--search] [--json] [--graph FILE.png] [--pdf FILE.pdf] REQUEST.ini");
}

bool ParseArguments(const QStringList& arguments, BatchOptions& options, QString& error) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--search"))
            options.search = true;
        else if (a == QLatin1String("--json"))
            options.json = true;
        else if (a == QLatin1String("--graph") || a == QLatin1String("--pdf")) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a file name").arg(a);
                return false;
            }
            (a == QLatin1String("--graph") ? options.graphFile : options.gostPdf) = arguments[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else if (options.requestFile.isEmpty()) {
            options.requestFile = a;
        } else {
            error = QStringLiteral("only one request file may be given");
            return false;
        }
    }
    if (options.requestFile.isEmpty()) {
        error = QStringLiteral("no request file given");
        return false;
    }
    return true;
}

int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    const QFileInfo info(options.requestFile);
    IniFile request(options.requestFile);
    try {
        if (!info.isFile()) throw EInOutError(QStringLiteral("request file not found: %1").arg(options.requestFile));
        request.Load();
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()));
        return 2;
    }

    RecordingServices recorder;
    TFBottle window(TFBottle::Options{false, false, false});
    const QString gostSection = QStringLiteral("Gost9142");
    std::unique_ptr<TFGOST914290> gost;
    QString error;
    try {
        ApplyControlValues(&window, SectionEntries(request, QStringLiteral("Parameters")));
        if (options.search)
            window.Button6Click();
        else
            window.Button2Click(nullptr);
        if (request.HasSection(gostSection)) {
            gost = std::make_unique<TFGOST914290>(&window);
            ApplyControlValues(gost.get(), SectionEntries(request, gostSection));
            gost->Button1Click();
            if (!options.gostPdf.isEmpty()) WriteGost9142ReportFile(*gost, options.gostPdf);
        }
    } catch (const AppError& e) {
        error = e.text();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (!options.graphFile.isEmpty() && !window.Image4->picture().save(options.graphFile, "PNG"))
        Print(err, QStringLiteral("rurozorer-batch: cannot write %1\n").arg(options.graphFile));

    KeyValues controls = ControlValues(&window);
    if (gost)
        for (const auto& result : Gost9142Results(*gost)) controls.push_back(result);
    if (options.json) {
        QJsonObject values;
        for (const auto& [name, text] : controls) values.insert(name, text);
        QJsonObject root;
        root.insert(QStringLiteral("controls"), values);
        root.insert(QStringLiteral("messages"), QJsonArray::fromStringList(recorder.messages));
        root.insert(QStringLiteral("error"), error.isEmpty() ? QJsonValue() : QJsonValue(error));
        Print(out, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const auto& [name, text] : controls) Print(out, name + QLatin1Char('=') + text + QLatin1Char('\n'));
        for (const QString& message : recorder.messages) Print(err, QStringLiteral("message: %1\n").arg(message));
        if (!error.isEmpty()) Print(err, QStringLiteral("error: %1\n").arg(error));
    }
    return error.isEmpty() ? 0 : 1;
}

}  // namespace rz::batch
