/*
 * Turns a LayerPattern into file bytes, either as indented JSON or as two CSV tables, and writes
 * them out, choosing the format from the file name alone. Both writers number the boxes from 1 in
 * the vector's order and spell doubles through Number, so the JSON and the CSV of one pattern
 * carry the same values.
 */
#include "packing/LayerPattern.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include "platform/AtomicFile.h"

namespace rz {
namespace {

// QString::number ignores the locale, so the decimal separator is always a point; the shortest
// form still reads back as the same double.
QString Number(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// Fields are joined without quoting, which holds because every field is a fixed name or a number.
QByteArray CsvLine(const QStringList& fields) { return fields.join(QLatin1Char(',')).toUtf8() + "\r\n"; }

}  // namespace

PatternFormat PatternFormatOf(const QString& fileName) {
    // "Pattern.CSV" gives Csv; "pattern.csv.json" and a name without an extension give Json.
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? PatternFormat::Csv : PatternFormat::Json;
}

QByteArray LayerPatternJson(const LayerPattern& pattern) {
    QJsonArray boxes;
    int index = 1;
    for (const PatternBox& box : pattern.boxes) {
        QJsonObject record;
        // The first box gets index 1, matching the CSV's index column.
        record.insert(QStringLiteral("index"), index++);
        record.insert(QStringLiteral("x"), box.x);
        record.insert(QStringLiteral("y"), box.y);
        record.insert(QStringLiteral("w"), box.w);
        record.insert(QStringLiteral("h"), box.h);
        // Here turned is a JSON boolean; the CSV writes it as 1 or 0.
        record.insert(QStringLiteral("turned"), box.turned);
        boxes.append(record);
    }
    QJsonObject root;
    // Fixed identifiers that tell a reader what the file holds and the unit of its sizes.
    root.insert(QStringLiteral("format"), QStringLiteral("rurozorer-layer-pattern"));
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("unit"), QStringLiteral("mm"));
    root.insert(QStringLiteral("pallet"), QJsonObject{{QStringLiteral("length"), pattern.palletLength},
                                                      {QStringLiteral("width"), pattern.palletWidth}});
    root.insert(QStringLiteral("box"), QJsonObject{{QStringLiteral("length"), pattern.boxLength},
                                                   {QStringLiteral("width"), pattern.boxWidth},
                                                   {QStringLiteral("height"), pattern.boxHeight}});
    root.insert(QStringLiteral("boxesPerLayer"), pattern.boxesPerLayer);
    root.insert(QStringLiteral("layers"), pattern.layers);
    root.insert(QStringLiteral("total"), pattern.total);
    root.insert(QStringLiteral("boxes"), boxes);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray LayerPatternCsv(const LayerPattern& pattern) {
    QByteArray csv;
    csv += CsvLine({QStringLiteral("pallet_length"), QStringLiteral("pallet_width"), QStringLiteral("box_length"),
                    QStringLiteral("box_width"), QStringLiteral("box_height"), QStringLiteral("boxes_per_layer"),
                    QStringLiteral("layers"), QStringLiteral("total")});
    csv += CsvLine({Number(pattern.palletLength), Number(pattern.palletWidth), Number(pattern.boxLength),
                    Number(pattern.boxWidth), Number(pattern.boxHeight), QString::number(pattern.boxesPerLayer),
                    QString::number(pattern.layers), QString::number(pattern.total)});
    // The empty line separates the summary table from the box table.
    csv += "\r\n";
    csv += CsvLine({QStringLiteral("index"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                    QStringLiteral("h"), QStringLiteral("turned")});
    int index = 1;
    for (const PatternBox& box : pattern.boxes)
        csv += CsvLine({QString::number(index++), Number(box.x), Number(box.y), Number(box.w), Number(box.h),
                        box.turned ? QStringLiteral("1") : QStringLiteral("0")});
    return csv;
}

// The whole content is built in memory before WriteFileAtomically is called with it.
void WriteLayerPattern(const QString& fileName, const LayerPattern& pattern) {
    WriteFileAtomically(fileName, PatternFormatOf(fileName) == PatternFormat::Csv ? LayerPatternCsv(pattern)
                                                                                  : LayerPatternJson(pattern));
}

}  // namespace rz
