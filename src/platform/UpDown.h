#pragma once
// Up and down arrows bound to an edit that shows their position as an integer. Typing into the
// edit and clicking the arrows are equivalent: the position read is the integer in the edit when
// it lies within the range, otherwise the last valid position.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace rz {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent = nullptr);

    int position() const;
    // Clamps to the range and writes the edit's text.
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QLineEdit* associate() const { return edit_; }

signals:
    void positionChanged(int position);

private:
    void Step(int delta);

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    mutable int lastValid_;
};

}  // namespace rz
