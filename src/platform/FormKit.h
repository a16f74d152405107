#pragma once
// Creating designed controls in code: a control gets its component name (the name request files,
// reports, tests and language files find it by) and its position in one call, and form rows of
// caption, edit and unit line up from one section to the next.
#include <QRect>
#include <QString>
#include <initializer_list>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rz {
class ImageView;
class RadioGroup;
class UpDown;

// Gives the object its component name and returns it.
template <class T>
T* Named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}
template <class T>
T* Named(T* object, const char* name) {
    return Named(object, QString::fromLatin1(name));
}

// A secondary window the user may size and maximise: its component name, its caption, and no
// help button in its title bar.
void SetUpSizeableWindow(QDialog* window, const char* name, const QString& caption);
// A white background, the paper of the drawing the window shows.
void PaintWhite(QWidget* widget);

}  // namespace rz

namespace rz::layout {

inline constexpr int kRowPitch = 24;    // from one form row to the next
inline constexpr int kEditHeight = 21;  // edits, check boxes and the captions beside them
inline constexpr int kEditWidth = 48;   // room for a number such as 1234.5
inline constexpr int kButtonHeight = 23;
inline constexpr int kLineHeight = 16;  // a label standing on a line of its own
inline constexpr int kWrapLineHeight = 13;
inline constexpr int kTitleTop = 6;   // bold section title of a tab
inline constexpr int kFirstRow = 26;  // first form row under a title
inline constexpr int kUpDownWidth = 16;
inline constexpr int kGap = 4;  // between caption, edit and unit

// One form column: a caption, an edit, a unit; edits line up at edit().
struct Columns {
    int left = 8;
    int captionWidth = 0;
    int unitWidth = 0;
    int editWidth = kEditWidth;

    int edit() const { return left + captionWidth + kGap; }
    int unit() const { return edit() + editWidth + kGap; }
    int right() const { return unit() + unitWidth; }
};

// The top of form row i of a section whose rows start at first.
constexpr int Row(int i, int first = kFirstRow) { return first + i * kRowPitch; }

class Kit {
public:
    explicit Kit(QWidget* parent) : parent_(parent) {}
    QWidget* parent() const { return parent_; }

    // Texts are UTF-8; name is the component name.
    QLabel* Label(const char* name, const char* text, const QRect& rect);
    QLabel* Title(const char* name, const char* text, int x, int y, int width);
    // A label whose text breaks into lines within its width.
    QLabel* Wrapped(const char* name, const char* text, const QRect& rect);
    QLineEdit* Edit(const char* name, const char* text, const QRect& rect);
    QCheckBox* Check(const char* name, const char* text, bool checked, const QRect& rect);
    QPushButton* Button(const char* name, const char* text, const QRect& rect);
    RadioGroup* Radio(const char* name, const char* caption, std::initializer_list<const char*> items, int index,
                      const QRect& rect, int columns = 1);
    // Up-down arrows right beside the edit; the edit gives up their width.
    UpDown* UpDownFor(const char* name, QLineEdit* edit, int minimum, int maximum, int position);
    ImageView* Image(const char* name, int x, int y, int width, int height);

    // Pieces of a form row with top y.
    QLabel* Caption(const Columns& c, int y, const char* name, const char* text);
    QLineEdit* EditAt(const Columns& c, int y, const char* name, const char* text);
    QLabel* Unit(const Columns& c, int y, const char* name, const char* text);
    // An output label in place of the edit and unit.
    QLabel* Value(const Columns& c, int y, const char* name, const char* text);
    // A check box in place of the caption; it may use the gap before the edit.
    QCheckBox* CheckCaption(const Columns& c, int y, const char* name, const char* text, bool checked);
    // A whole row: caption, edit and, when unitName is given, the unit.
    QLineEdit* Row(const Columns& c, int y, const char* captionName, const char* caption, const char* editName,
                   const char* text, const char* unitName = nullptr, const char* unit = nullptr);

private:
    QWidget* parent_;
};

// Label fonts of the window's own size with another weight or size.
void MakeBold(QWidget* widget, int pointSize = 0);

}  // namespace rz::layout

namespace rz {
using layout::MakeBold;
}  // namespace rz
