#pragma once
// The bottle drawing for the glassworks as a sheet of lines, arcs and texts on layers, in the
// bottle's millimetres (y upwards, full size) and laid out for an A4 page at a standard scale:
// the half-section of the solid (the outline, on the right the cavity and the wall), the axis,
// the fill level of the nominal volume, the dimensions and the title block. A bottle whose two
// principal sections differ is drawn in both. The DXF file and the page picture draw this sheet.
#include <QDate>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "bottle/BottleGeometry.h"

namespace rz {

// What the drawing is made of: the bottle's measures, its nominal volume and its glass.
struct BottleDesign {
    BottleProfile profile;
    double nominalLitres = 0;
    double glassDensity = 0;  // kg/m³
};

enum class SheetLayer { Outline, Inner, Axis, Dim, Text };

struct SheetLine {
    SheetLayer layer;
    QPointF from, to;
};

// Counter-clockwise from startDegrees to endDegrees.
struct SheetArc {
    SheetLayer layer;
    QPointF centre;
    double radius;
    double startDegrees, endDegrees;
};

// `at` is the left end (or, centred, the middle) of the text's baseline; height is the capital
// height.
struct SheetText {
    SheetLayer layer;
    QPointF at;
    double height;
    QString text;
    bool centred = false;
};

// A dimension: what it measures (a source-language name), the measure, the text it shows and the
// ends of its dimension line. A radius is drawn by a leader: its ends are the arc's centre and the
// point of the arc the leader starts from.
struct SheetDimension {
    enum class Kind { Linear, Radius };
    Kind kind = Kind::Linear;
    QString what;
    double value = 0;
    QString text;
    QPointF from, to;
};

struct BottleSheet {
    double scale = 1;   // paper millimetres per millimetre of the bottle
    QString scaleText;  // "1:1", "1:2", …
    QRectF page;        // the A4 page in the sheet's millimetres
    std::vector<SheetLine> lines;
    std::vector<SheetArc> arcs;
    std::vector<SheetText> texts;
    std::vector<std::vector<QPointF>> walls;  // the glass in the section, closed polygons
    std::vector<SheetDimension> dimensions;
};

inline constexpr double kA4Width = 210, kA4Height = 297;  // paper millimetres

// Texts are given in the source language; `translate` turns each into the interface language.
// Raises ENoBottleSolid and the geometry's errors.
BottleSheet BuildBottleSheet(const BottleDesign& design, const QDate& date,
                             const std::function<QString(const QString&)>& translate);

// A measure as the drawing writes it: at most two decimals, no trailing zeros.
QString DrawingNumber(double value);

}  // namespace rz
