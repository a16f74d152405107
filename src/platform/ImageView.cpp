/*
 * Keeps a picture in RGB888 and paints it either at its own size from the top-left, or, when
 * stretching is on, fitted to the control and centred. A right click is passed on as a signal
 * carrying the screen position.
 */
#include "platform/ImageView.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace rz {

ImageView::ImageView(int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB888) {
    picture_.fill(Qt::white);
    resize(width, height);
}

void ImageView::setPicture(const QImage& picture) {
    // Pictures are converted on the way in, so picture() always has the format the constructor
    // used.
    picture_ = picture.convertToFormat(QImage::Format_RGB888);
    update();
}

void ImageView::setStretchProportional(bool on) {
    stretch_ = on;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!stretch_ || picture_.isNull()) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    // Scaling only ever shrinks: a picture that fits is kept at its size and centred. Example:
    // 200x100 in a 400x400 control stays 200x100 at (100,150); 400x200 in 200x200 becomes 200x100
    // at (0,50).
    QSize target = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    if (picture_.width() <= width() && picture_.height() <= height()) target = picture_.size();
    const QRect rect(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2), target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, picture_);
}

// Only the global position is passed on; the receiver places its menu there.
void ImageView::contextMenuEvent(QContextMenuEvent* event) { emit contextMenuRequested(event->globalPos()); }

}  // namespace rz
