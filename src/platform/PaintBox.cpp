#include "platform/PaintBox.h"

#include <QPainter>
#include <algorithm>

#include "platform/Errors.h"

namespace rz {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::setDrawing(Drawing drawing) {
    drawing_ = std::move(drawing);
    update();
}

QImage PaintBox::Render() const {
    QImage picture(std::max(1, width()), std::max(1, height()), QImage::Format_RGB888);
    picture.fill(Qt::white);
    if (!drawing_) return picture;
    try {
        drawing_(picture);
    } catch (const AppError&) {
        // A paint is no command: a picture that cannot be finished stays as far as it got,
        // instead of a message box at every repaint.
    }
    return picture;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

}  // namespace rz
