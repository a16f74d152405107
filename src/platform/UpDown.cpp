/*
 * Binds two auto-repeating arrows to a line edit, with lastValid_ as the position whenever the
 * edit holds no in-range integer. Each edit text change, typed or written, updates lastValid_ from
 * a valid in-range integer; arrows step from position(), and setPosition clamps, stores, writes
 * the edit and emits positionChanged.
 */
#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/NumberFormat.h"

namespace rz {

UpDown::UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), edit_(associate), minimum_(minimum), maximum_(maximum), lastValid_(position) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        int value = 0;
        if (TryStrToInt(edit_->text(), value) && value >= minimum_ && value <= maximum_) lastValid_ = value;
    });
    setPosition(position);
}

int UpDown::position() const {
    int value = 0;
    // Reading also stores a valid edit value, which the mutable field allows: range 0 to 10,
    // position 7, then "abc" typed, returns 7.
    if (TryStrToInt(edit_->text(), value) && value >= minimum_ && value <= maximum_) lastValid_ = value;
    return lastValid_;
}

void UpDown::setPosition(int position) {
    // Range 1 to 5 with setPosition(9) writes "5" and emits 5.
    const int clamped = std::clamp(position, minimum_, maximum_);
    lastValid_ = clamped;
    const QString text = QString::number(clamped);
    if (edit_->text() != text) edit_->setText(text);
    emit positionChanged(clamped);
}

void UpDown::Step(int delta) { setPosition(position() + delta); }

}  // namespace rz
