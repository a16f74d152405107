/*
 * Builds a group box of radio buttons in a grid and keeps the checked index itself in itemIndex_,
 * updated both by user clicks and by setItemIndex.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace rz {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setVerticalSpacing(1);
    // Items fill each column top to bottom: 5 items in 2 columns give 3 rows, and item 3 lands in
    // row 0 of column 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Button ids equal item indexes.
        group_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
        buttons_.push_back(button);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            // changed is emitted only when the index moves; clicked is emitted on every click.
            const bool differs = itemIndex_ != i;
            itemIndex_ = i;
            if (differs) emit changed();
            emit clicked();
        });
    }
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count()) return;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (index < 0) {
        // An exclusive group cannot leave all its buttons unchecked, so exclusivity is lifted
        // while they are cleared.
        group_->setExclusive(false);
        for (auto* b : buttons_) b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[static_cast<size_t>(index)]->setChecked(true);
    }
    emit changed();
}

void RadioGroup::selectAsUser(int index) {
    setItemIndex(index);
    emit clicked();
}

QString RadioGroup::itemText(int index) const { return buttons_[static_cast<size_t>(index)]->text(); }
void RadioGroup::setItemText(int index, const QString& text) { buttons_[static_cast<size_t>(index)]->setText(text); }

}  // namespace rz
