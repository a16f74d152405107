#pragma once
// An image control: shows a 24-bit picture that the program draws on through a Canvas.
#include <QImage>
#include <QWidget>

namespace rz {

class ImageView : public QWidget {
    Q_OBJECT
public:
    // A picture of the given size, filled white.
    ImageView(int width, int height, QWidget* parent = nullptr);

    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // Shows the picture scaled to the control keeping its proportions, centred.
    void setStretchProportional(bool on);

signals:
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = false;
};

}  // namespace rz
