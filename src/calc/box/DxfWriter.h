#pragma once
// A drawing exchange file (DXF R12) of lines, arcs and single-line texts on named layers, in
// millimetres with y upwards. The texts are stored in the Windows Cyrillic code page, which the
// header names, and drawn in a text style whose font has Cyrillic letters; the rest of the file
// is ASCII.
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <vector>

namespace rz {

struct DxfLayer {
    QString name;
    int color = 7;                                    // AutoCAD colour index
    QString lineType = QStringLiteral("CONTINUOUS");  // CONTINUOUS or DASHED
};

class DxfWriter {
public:
    explicit DxfWriter(std::vector<DxfLayer> layers);

    void Line(const QString& layer, QPointF from, QPointF to);
    // Counter-clockwise from startDegrees to endDegrees.
    void Arc(const QString& layer, QPointF centre, double radius, double startDegrees, double endDegrees);
    enum class Align { Left, Centre };
    // `at` is the left end (Left) or the middle (Centre) of the text's baseline.
    void Text(const QString& layer, QPointF at, double height, const QString& text, Align align);

    // The whole file: header with the drawing's extent, tables, entities.
    QByteArray Document() const;

private:
    void Group(int code, const QByteArray& value);
    void Group(int code, double value);
    void Point(int code, QPointF p);
    void TakeIn(QPointF p);

    std::vector<DxfLayer> layers_;
    QByteArray entities_;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool empty_ = true;
};

// The text as the file stores it: in code page 1251, "×" as the letter x, "⌀" as the control code
// of the diameter sign, any other character the code page lacks as \U+XXXX, "%" as the control
// code of a percent sign.
QByteArray DxfText(const QString& text);

// The text style of every text. CAD programs that draw their own stroke fonts (LibreCAD) draw a
// style in the font its name names; the others take the font file. Both have Cyrillic letters.
inline constexpr const char* kDxfTextStyle = "OpenGostTypeA-Regular";
inline constexpr const char* kDxfTextFont = "arial.ttf";

}  // namespace rz
