#pragma once
// The palletizer window's texts: its summary of pallet, box, board and counts, and the captions of
// its pictures, each built from a source text that a language file may translate.
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace rz {

// A value for a format: a whole count or a measure.
struct FormatValue {
    FormatValue(int value) : isCount(true), count(value) {}
    FormatValue(std::int64_t value) : isCount(true), count(value) {}
    FormatValue(double value) : isCount(false), measure(value) {}
    bool isCount;
    std::int64_t count = 0;
    double measure = 0;
};

// The pattern with "%d" and "%.Nf" replaced by the values in order (decimals with the process
// decimal separator) and "%%" by "%". A translation that names more values than are given, or
// another kind of format, keeps those parts as written rather than failing.
QString FormatText(const QString& pattern, std::initializer_list<FormatValue> values);

// What the summary shows, in the order its three lines name them.
struct PalletizerSummary {
    double palletLength, palletWidth, stackHeight;
    double innerLength, innerWidth, innerHeight;
    double outerLength, outerWidth, outerHeight;
    double boardThickness, boardDensity;
    int perLayer, layers, total;
};

// The three lines of the summary, joined by CR LF, in the current language.
QString PalletizerSummaryText(const PalletizerSummary& summary);

}  // namespace rz
