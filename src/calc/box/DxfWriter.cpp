/*
 * Builds a DXF text file. Line, Arc and Text append group pairs to an entity buffer and widen a
 * running extent, and Document wraps that buffer in a header, the line type, layer and text style
 * tables, an empty blocks section and EOF. Text is converted to the single-byte code page the
 * header names, with escapes for what that page cannot hold. Document can be called at any time
 * and reflects every entity added so far.
 */
#include "box/DxfWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/TextDecoding.h"

namespace rz {
namespace {

QByteArray GroupText(int code, const QByteArray& value) {
    // The code is right-aligned to three characters, then code and value each go on their own
    // line. For example, code 8 with value A gives "  8\nA\n".
    return QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

QByteArray Number(double value) {
    if (std::abs(value) < 5e-7) value = 0;  // no "-0.000000"
    // Always six decimals, so 12.5 becomes "12.500000".
    return QByteArray::number(value, 'f', 6);
}

QByteArray NumberGroup(int code, double value) { return GroupText(code, Number(value)); }

QByteArray PointGroups(int code, QPointF p) {
    // x, y and z go at code, code + 10 and code + 20, e.g. 10, 20 and 30; z is always 0.
    return NumberGroup(code, p.x()) + NumberGroup(code + 10, p.y()) + NumberGroup(code + 20, 0);
}

// The code page lacks the multiplication sign of the sizes "300.0 × 200.0"; some readers show
// its escape \U+00D7 as it stands, every reader shows the letter x.
constexpr char16_t kMultiplicationSign = 0x00D7;
// The diameter sign has a control code of its own, which every reader draws.
constexpr char16_t kDiameterSign = 0x2300;

// Dash 5 mm, gap 2.5 mm, at full scale.
constexpr double kDash = 5, kGap = 2.5;

}  // namespace

QByteArray DxfText(const QString& text) {
    QByteArray out;
    // Each UTF-16 unit is handled alone. A unit the code page lacks, or a control character,
    // becomes \U+ with four upper-case hex digits; a tab, for example, becomes \U+0009.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const auto byte = ToWindows1251(u);
        // "%" is tested first, so it never reaches the code page path.
        if (u == '%')
            out += "%%%";
        else if (u == kMultiplicationSign)
            out += 'x';
        else if (u == kDiameterSign)
            out += "%%c";
        else if (byte && u >= 0x20 && u != 0x7F)  // control characters stay out of a text line
            out += char(*byte);
        else
            out += "\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

DxfWriter::DxfWriter(std::vector<DxfLayer> layers) : layers_(std::move(layers)) {}

void DxfWriter::Group(int code, const QByteArray& value) { entities_ += GroupText(code, value); }
void DxfWriter::Group(int code, double value) { entities_ += NumberGroup(code, value); }
void DxfWriter::Point(int code, QPointF p) { entities_ += PointGroups(code, p); }

void DxfWriter::TakeIn(QPointF p) {
    // The first point sets the extent outright, and later points only widen it.
    if (empty_) {
        minX_ = maxX_ = p.x();
        minY_ = maxY_ = p.y();
        empty_ = false;
        return;
    }
    minX_ = std::min(minX_, p.x());
    maxX_ = std::max(maxX_, p.x());
    minY_ = std::min(minY_, p.y());
    maxY_ = std::max(maxY_, p.y());
}

void DxfWriter::Line(const QString& layer, QPointF from, QPointF to) {
    Group(0, "LINE");
    // Layer names are written as Latin-1 bytes.
    Group(8, layer.toLatin1());
    Point(10, from);
    Point(11, to);
    TakeIn(from);
    TakeIn(to);
}

void DxfWriter::Arc(const QString& layer, QPointF centre, double radius, double startDegrees, double endDegrees) {
    Group(0, "ARC");
    Group(8, layer.toLatin1());
    Point(10, centre);
    Group(40, radius);
    Group(50, startDegrees);
    Group(51, endDegrees);
    // The whole circle's bounding square enters the extent, not just the arc's span.
    TakeIn(centre - QPointF(radius, radius));
    TakeIn(centre + QPointF(radius, radius));
}

void DxfWriter::Text(const QString& layer, QPointF at, double height, const QString& text, Align align) {
    Group(0, "TEXT");
    Group(8, layer.toLatin1());
    Point(10, at);
    Group(40, height);
    Group(1, DxfText(text));
    Group(7, kDxfTextStyle);
    if (align == Align::Centre) {
        // Group 72 = 1 centres the text horizontally on point 11, which is set to the same point
        // as group 10.
        Group(72, "1");
        Point(11, at);
    }
    // Only the insertion point and a point one height away enter the extent; the text's width does
    // not.
    TakeIn(at);
    TakeIn(at + QPointF(0, height));
}

QByteArray DxfWriter::Document() const {
    QByteArray out;
    auto group = [&out](int code, const QByteArray& value) { out += GroupText(code, value); };
    auto headerPoint = [&out, &group](const char* name, QPointF p) {
        group(9, name);
        out += PointGroups(10, p);
    };

    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    // ANSI_1251 matches the bytes DxfText writes through ToWindows1251.
    group(9, "$DWGCODEPAGE");
    group(3, "ANSI_1251");
    headerPoint("$INSBASE", QPointF(0, 0));
    // The extent comes from TakeIn, so it covers only entities added before this call.
    headerPoint("$EXTMIN", QPointF(minX_, minY_));
    headerPoint("$EXTMAX", QPointF(maxX_, maxY_));
    group(9, "$LTSCALE");
    out += NumberGroup(40, 1);
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LTYPE");
    // The count is 2, for CONTINUOUS and DASHED.
    group(70, "2");
    group(0, "LTYPE");
    group(2, "CONTINUOUS");
    group(70, "0");
    group(3, "Solid line");
    group(72, "65");
    group(73, "0");
    out += NumberGroup(40, 0);
    group(0, "LTYPE");
    group(2, "DASHED");
    group(70, "0");
    group(3, "__ __ __ __");
    group(72, "65");
    group(73, "2");
    out += NumberGroup(40, kDash + kGap);
    out += NumberGroup(49, kDash);
    // The pattern length is 7.5, the sum of the dash and the gap; the negative element marks the
    // gap.
    out += NumberGroup(49, -kGap);
    group(0, "ENDTAB");

    group(0, "TABLE");
    group(2, "LAYER");
    // One more than the caller's layers, for layer 0, which is always written first with colour 7
    // and a continuous line.
    group(70, QByteArray::number(qsizetype(layers_.size()) + 1));
    auto layer = [&group](const QByteArray& name, int color, const QByteArray& lineType) {
        group(0, "LAYER");
        group(2, name);
        group(70, "0");
        group(62, QByteArray::number(color));
        group(6, lineType);
    };
    layer("0", 7, "CONTINUOUS");
    for (const DxfLayer& l : layers_) layer(l.name.toLatin1(), l.color, l.lineType.toLatin1());
    group(0, "ENDTAB");

    group(0, "TABLE");
    group(2, "STYLE");
    group(70, "2");
    auto style = [&out, &group](const QByteArray& name, const QByteArray& font) {
        group(0, "STYLE");
        group(2, name);
        group(70, "0");
        // A fixed height of 0 lets each TEXT entity's group 40 set its own height.
        out += NumberGroup(40, 0);
        out += NumberGroup(41, 1);
        out += NumberGroup(50, 0);
        group(71, "0");
        out += NumberGroup(42, 2.5);
        group(3, font);
        group(4, "");
    };
    style("STANDARD", "txt");
    style(kDxfTextStyle, kDxfTextFont);
    group(0, "ENDTAB");
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "BLOCKS");
    // No blocks are defined, but the section is still written empty.
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "ENTITIES");
    out += entities_;
    group(0, "ENDSEC");
    group(0, "EOF");
    return out;
}

}  // namespace rz
