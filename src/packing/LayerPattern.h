#pragma once
// The layer pattern as a palletizing robot's program takes it: the pallet, the outer box size, the
// counts, and where each box of one layer lies. Written as JSON or as CSV; numbers always with a
// decimal point, whatever the interface's separator, so that other programs read them.
#include <QByteArray>
#include <QString>
#include <vector>

namespace rz {

struct PatternBox {
    double x = 0;         // corner nearest the pallet origin, along the pallet length, mm
    double y = 0;         // along the pallet width, mm
    double w = 0;         // extent along the pallet length, mm
    double h = 0;         // extent along the pallet width, mm
    bool turned = false;  // the box width (not its length) lies along the pallet length
};

struct LayerPattern {
    double palletLength = 0;  // as the pattern lies on it
    double palletWidth = 0;
    double boxLength = 0;  // outer
    double boxWidth = 0;
    double boxHeight = 0;
    int boxesPerLayer = 0;
    int layers = 0;
    int total = 0;
    std::vector<PatternBox> boxes;  // in the order they are placed
};

enum class PatternFormat { Json, Csv };

// CSV for a name ending in ".csv" (any letter case), JSON for every other.
PatternFormat PatternFormatOf(const QString& fileName);

QByteArray LayerPatternJson(const LayerPattern& pattern);
// Two tables, each under its header line, with an empty line between them: the pattern's values,
// then one line per box. Comma-separated, CR LF line ends.
QByteArray LayerPatternCsv(const LayerPattern& pattern);

// Writes the pattern in the format its name asks for; the old file stays whole when writing fails
// (raises EInOutError).
void WriteLayerPattern(const QString& fileName, const LayerPattern& pattern);

}  // namespace rz
