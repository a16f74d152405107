#pragma once
// A drawing surface in the manner of the classic canvas: a pen with a current position,
// a brush, a font, and integer-coordinate primitives, over a QPainter on a QImage.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

namespace rz {

namespace Colors {
inline const QColor Black{0, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Navy{0, 0, 128};
inline const QColor BtnFace{240, 240, 240};
}  // namespace Colors

// The pixel nearest to a coordinate (ties to even), held within a range no picture reaches, so
// that absurd measures draw off the picture instead of overflowing. Raises EInvalidOp for a
// coordinate that is not a number.
int PixelOf(double coordinate);

struct CanvasPen {
    QColor color = Colors::Black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

struct CanvasBrush {
    QColor color = Colors::White;
    Qt::BrushStyle style = Qt::SolidPattern;  // Qt::NoBrush: shapes and text are not filled
};

struct CanvasFont {
    QString name = QStringLiteral("Arial");
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    QColor color = Colors::Black;
    // Character height in pixels (the em, without internal leading); 0: taken from size at the
    // picture's density. A page with a fixed line pitch sets it so that its text never depends on
    // the screen.
    int height = 0;
};

class Canvas {
public:
    explicit Canvas(QImage& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y); the pen then stands at (x, y).
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }

    // Outlined with the pen and filled with the brush; the right and bottom edges are exclusive.
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const QVector<QPoint>& points);
    // The part of the ellipse bounded by (x1, y1)-(x2, y2) running counter-clockwise from the
    // ray towards (x3, y3) to the ray towards (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Text with its top-left corner at (x, y); the brush fills its background unless it is NoBrush.
    void TextOut(int x, int y, const QString& text);
    // The picture scaled into the rectangle (right and bottom exclusive).
    void StretchDraw(const QRect& rect, const QImage& picture);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    // Copies a picture with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage& picture);

private:
    void ApplyPen();
    void ApplyBrush();
    QFont MakeFont() const;

    QImage& image_;
    QPainter painter_;
    QPoint penPos_;
};

// Start and span of an arc in sixteenths of a degree, as QPainter::drawArc takes them.
struct ArcAngles {
    int start16;
    int span16;
};
ArcAngles ArcAnglesFor(double cx, double cy, double rx, double ry, int x3, int y3, int x4, int y4);

}  // namespace rz
