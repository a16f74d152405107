#pragma once
// A captioned group of radio items whose value is the index of the checked item.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;
class QButtonGroup;

namespace rz {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr, int columns = 1);

    int itemIndex() const { return itemIndex_; }
    // Checks item i (-1 checks none); out-of-range values are ignored. Emits changed.
    void setItemIndex(int index);
    // Selects an item as a click of the user would: changed and clicked are emitted.
    void selectAsUser(int index);
    int count() const { return static_cast<int>(buttons_.size()); }
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);
    QRadioButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }

signals:
    // The user clicked an item (also when it was already checked).
    void clicked();
    // The item index changed, by the user or by code.
    void changed();

private:
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int itemIndex_ = -1;
};

}  // namespace rz
