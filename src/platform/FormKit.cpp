// Creation of single named controls at fixed positions.
#include "platform/FormKit.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include "platform/ImageView.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz {

// Qt hides a visible widget when its window flags change, so this belongs before the window is
// shown; the name goes through rz::Named like every designed control.
void SetUpSizeableWindow(QDialog* window, const char* name, const QString& caption) {
    Named(window, name);
    window->setWindowTitle(caption);
    window->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

// The palette is copied from the widget so only the Window role changes. A child widget does not
// paint its own background unless autoFillBackground is on, so without that call the white colour
// would never show.
void PaintWhite(QWidget* widget) {
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    widget->setAutoFillBackground(true);
}

}  // namespace rz

namespace rz::layout {

namespace {

// Every text a Kit method receives is UTF-8 and passes through here into a QString.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Names a widget and places it in one step, returning the same typed pointer so callers keep
// QLabel, QLineEdit and so on. The call inside is qualified because this three-argument template
// hides the two-argument rz::Named within this namespace.
template <class T>
T* Named(T* widget, const char* name, const QRect& rect) {
    rz::Named(widget, name)->setGeometry(rect);
    return widget;
}

}  // namespace

// The widget's own font is copied, so family and inherited size stay. A pointSize of zero or less
// keeps the current size.
void MakeBold(QWidget* widget, int pointSize) {
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0) font.setPointSize(pointSize);
    widget->setFont(font);
}

// Each control is created with parent_ as its Qt parent, which then owns and deletes it. Vertical
// centring lets a caption of kEditHeight line up with the edit beside it.
QLabel* Kit::Label(const char* name, const char* text, const QRect& rect) {
    auto* label = Named(new QLabel(Text(text), parent_), name, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A title is a single line of kLineHeight (16) at the given width, made bold after Label has named
// and placed it.
QLabel* Kit::Title(const char* name, const char* text, int x, int y, int width) {
    QLabel* label = Label(name, text, QRect(x, y, width, kLineHeight));
    MakeBold(label);
    return label;
}

QLabel* Kit::Wrapped(const char* name, const char* text, const QRect& rect) {
    QLabel* label = Label(name, text, rect);
    label->setWordWrap(true);
    return label;
}

QLineEdit* Kit::Edit(const char* name, const char* text, const QRect& rect) {
    return Named(new QLineEdit(Text(text), parent_), name, rect);
}

// The checked state is set after construction, before the caller connects any signal, so no toggle
// handler sees it.
QCheckBox* Kit::Check(const char* name, const char* text, bool checked, const QRect& rect) {
    auto* box = Named(new QCheckBox(Text(text), parent_), name, rect);
    box->setChecked(checked);
    return box;
}

QPushButton* Kit::Button(const char* name, const char* text, const QRect& rect) {
    return Named(new QPushButton(Text(text), parent_), name, rect);
}

// The items are converted in order, so index counts from the first item. The column count goes to
// the group and the selection is set once the group exists.
RadioGroup* Kit::Radio(const char* name, const char* caption, std::initializer_list<const char*> items, int index,
                       const QRect& rect, int columns) {
    QStringList texts;
    for (const char* item : items) texts << Text(item);
    auto* group = Named(new RadioGroup(Text(caption), texts, parent_, columns), name, rect);
    group->setItemIndex(index);
    return group;
}

// The edit's geometry is read before it shrinks, and the arrows take the freed strip. Example: an
// edit at x 100, width 48 becomes width 32 (100..131); field.right() is 147, so the arrows sit at
// 147+1-16 = 132 with width 16 (132..147).
UpDown* Kit::UpDownFor(const char* name, QLineEdit* edit, int minimum, int maximum, int position) {
    const QRect field = edit->geometry();
    edit->setGeometry(field.x(), field.y(), field.width() - kUpDownWidth, field.height());
    auto* upDown = new UpDown(edit, minimum, maximum, position, parent_);
    return Named(upDown, name, QRect(field.right() + 1 - kUpDownWidth, field.y(), kUpDownWidth, field.height()));
}

// The control's rectangle takes the picture's own size, so the picture fills it unscaled.
ImageView* Kit::Image(const char* name, int x, int y, int width, int height) {
    return Named(new ImageView(width, height, parent_), name, QRect(x, y, width, height));
}

QLabel* Kit::Caption(const Columns& c, int y, const char* name, const char* text) {
    return Label(name, text, QRect(c.left, y, c.captionWidth, kEditHeight));
}

// Example: Columns with left 8 and captionWidth 60 give edit() = 8+60+4 = 72, and unit() = 72+48+4
// = 124 with the default edit width.
QLineEdit* Kit::EditAt(const Columns& c, int y, const char* name, const char* text) {
    return Edit(name, text, QRect(c.edit(), y, c.editWidth, kEditHeight));
}

QLabel* Kit::Unit(const Columns& c, int y, const char* name, const char* text) {
    return Label(name, text, QRect(c.unit(), y, c.unitWidth, kEditHeight));
}

// The width runs from edit() to right(), covering edit, gap and unit. With the example columns and
// unitWidth 20, right() is 144, so the label is 144-72 = 72 wide.
QLabel* Kit::Value(const Columns& c, int y, const char* name, const char* text) {
    return Label(name, text, QRect(c.edit(), y, c.right() - c.edit(), kEditHeight));
}

// The width edit()-left equals captionWidth+kGap, so the box ends exactly where the edit column
// starts.
QCheckBox* Kit::CheckCaption(const Columns& c, int y, const char* name, const char* text, bool checked) {
    return Check(name, text, checked, QRect(c.left, y, c.edit() - c.left, kEditHeight));
}

// Only the edit is returned; the caption and unit stay reachable through their component names. A
// null unitName leaves out the unit label entirely.
QLineEdit* Kit::Row(const Columns& c, int y, const char* captionName, const char* caption, const char* editName,
                    const char* text, const char* unitName, const char* unit) {
    Caption(c, y, captionName, caption);
    QLineEdit* edit = EditAt(c, y, editName, text);
    if (unitName) Unit(c, y, unitName, unit);
    return edit;
}

}  // namespace rz::layout
