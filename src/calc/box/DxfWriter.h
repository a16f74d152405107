#pragma once
// A drawing exchange file (DXF R12, plain ASCII) of lines, arcs and single-line texts on named
// layers, in millimetres with y upwards. Texts outside ASCII are written as \U+XXXX.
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

// The text as DXF R12 stores it: ASCII, other characters as \U+XXXX, "%" doubled out of the way
// of the control codes.
QByteArray DxfText(const QString& text);

}  // namespace rz
