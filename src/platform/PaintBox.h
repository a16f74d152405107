#pragma once
// A paint box: a control with no picture of its own that draws itself at its current size on
// every paint, through a drawing function over a white 24-bit picture of that size.
#include <QImage>
#include <QWidget>
#include <functional>

namespace rz {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QImage& picture)>;

    explicit PaintBox(QWidget* parent = nullptr);

    void setDrawing(Drawing drawing);
    // What the control shows now: the drawing at the control's current size.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing drawing_;
};

}  // namespace rz
