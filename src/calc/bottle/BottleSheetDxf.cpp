/*
 * Turns a BottleSheet's lines, arcs and texts into DXF bytes. DxfLayerName gives each SheetLayer
 * its layer name, and BottleSheetDxf declares the five layers with their colours and line types
 * before writing each entity on the layer its own SheetLayer names, so the layer table and the
 * entities use the same names.
 */
#include "bottle/BottleSheetDxf.h"

#include "box/DxfWriter.h"

namespace rz {

const char* DxfLayerName(SheetLayer layer) {
    switch (layer) {
        case SheetLayer::Outline:
            return "OUTLINE";
        case SheetLayer::Inner:
            return "INNER";
        case SheetLayer::Axis:
            return "AXIS";
        case SheetLayer::Dim:
            return "DIM";
        case SheetLayer::Text:
            // Text breaks out to the return after the switch, so it and any value the switch does
            // not list both get "TEXT".
            break;
    }
    return "TEXT";
}

QByteArray BottleSheetDxf(const BottleSheet& sheet) {
    const auto name = [](SheetLayer layer) { return QString::fromLatin1(DxfLayerName(layer)); };
    DxfWriter dxf({{name(SheetLayer::Outline), 7, QStringLiteral("CONTINUOUS")},
                   {name(SheetLayer::Inner), 5, QStringLiteral("CONTINUOUS")},
                   {name(SheetLayer::Axis), 1, QStringLiteral("DASHED")},
                   {name(SheetLayer::Dim), 3, QStringLiteral("CONTINUOUS")},
                   {name(SheetLayer::Text), 7, QStringLiteral("CONTINUOUS")}});
    for (const SheetLine& line : sheet.lines) dxf.Line(name(line.layer), line.from, line.to);
    for (const SheetArc& arc : sheet.arcs)
        dxf.Arc(name(arc.layer), arc.centre, arc.radius, arc.startDegrees, arc.endDegrees);
    for (const SheetText& text : sheet.texts)
        dxf.Text(name(text.layer), text.at, text.height, text.text,
                 text.centred ? DxfWriter::Align::Centre : DxfWriter::Align::Left);
    return dxf.Document();
}

}  // namespace rz
