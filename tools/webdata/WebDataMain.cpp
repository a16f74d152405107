// Writes the data the browser page is built with, from the program itself:
//   rurozorer-webdata LANGUAGE_FOLDER OUTPUT_FOLDER
// OUTPUT_FOLDER/form.json: the main window's inputs, tabs and results panel (DescribeMainWindow),
// the controls a calculation writes its results into, the comparison window's rows and the vehicle
// loading window's inputs;
// OUTPUT_FOLDER/texts/<locale>.json for each language file: {"language", "texts": {source: translation}}
// with the rules of the program's own look-up (the first line of a name wins, an empty translation
// leaves the text as it is), so that the page and the window show the same texts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <cstdio>

#include "bottle/DesignResults.h"
#include "main/BottleWindow.h"
#include "main/WindowDescription.h"
#include "packing/VehicleLoadingForm.h"
#include "packing/VehicleSettings.h"
#include "platform/HeadlessServices.h"
#include "platform/LanguageFile.h"
#include "reports/DesignComparison.h"

namespace {

// The form with what the page needs beside the window's layout.
QJsonObject FormJson(const TFBottle& window) {
    QJsonObject form = rz::DescribeMainWindow(window);
    QJsonArray results;
    for (const char* control : rz::FullCalculationResultControls()) results.append(QLatin1String(control));
    for (const char* control : rz::SearchResultControls()) results.append(QLatin1String(control));
    form.insert(QStringLiteral("resultControls"), results);
    QJsonArray rows;
    for (const rz::ComparisonRow& row : rz::DesignComparison::Rows())
        rows.append(QJsonObject{{QStringLiteral("key"), QLatin1String(row.key)},
                                {QStringLiteral("caption"), QString::fromUtf8(row.caption)},
                                {QStringLiteral("result"), row.result}});
    form.insert(QStringLiteral("comparison"), rows);
    // The vehicle loading window's inputs are the design's too (the trip's cost may replace the
    // pallet term); laid out as the window shows them with its default vehicles.
    TVehicleLoadingForm vehicle(nullptr, rz::LoadedPallet{}, 0, rz::VehicleChoice{});
    vehicle.layout()->activate();
    form.insert(QStringLiteral("vehicle"),
                rz::DescribeWindowInputs(vehicle, {"VehicleComboBox", "TripCostEdit", "VehicleCostCheckBox"}));
    return form;
}

bool WriteJson(const QString& path, const QJsonObject& object) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return file.write(bytes) == bytes.size() && file.flush();
}

// {"language": display name, "texts": {...}}; the locale it is for ("ru", "en") goes to `locale`.
QJsonObject LanguageJson(const std::vector<rz::LanguageLine>& lines, QString& locale) {
    QJsonObject texts;
    QString display;
    for (const rz::LanguageLine& line : lines) {
        if (line.name.compare(QLatin1String("language"), Qt::CaseInsensitive) == 0) {
            if (display.isEmpty()) display = line.value;
        } else if (line.name == QLatin1String("locale")) {
            if (locale.isEmpty()) locale = line.value;
        } else if (!texts.contains(line.name) && !line.value.isEmpty()) {
            texts.insert(line.name, line.value);
        }
    }
    return QJsonObject{{QStringLiteral("language"), display}, {QStringLiteral("texts"), texts}};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: rurozorer-webdata LANGUAGE_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir languages(arguments[1]);
    const QDir output(arguments[2]);
    if (!output.mkpath(QStringLiteral("texts"))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output.filePath(QStringLiteral("texts"))));
        return 1;
    }
    rz::HeadlessServices headless;
    const TFBottle window(TFBottle::Options{false, false, false});
    if (!WriteJson(output.filePath(QStringLiteral("form.json")), FormJson(window))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output.filePath(QStringLiteral("form.json"))));
        return 1;
    }
    for (const QString& name : languages.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)) {
        std::vector<rz::LanguageLine> lines;
        if (!rz::ReadLanguageFile(languages.filePath(name), lines)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(languages.filePath(name)));
            return 1;
        }
        QString locale;
        const QJsonObject json = LanguageJson(lines, locale);
        if (locale.isEmpty()) continue;  // a language the page cannot be asked for
        const QString path = output.filePath(QStringLiteral("texts/%1.json").arg(locale));
        if (!WriteJson(path, json)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
