// Entering a request's lines into a window's controls by name.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "platform/IniFile.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"

using namespace rz;

// Section and key names match without case. The EDIT1 line keeps its own spelling but reads the
// first Edit1 value, 1 rather than 2. The lines of the later "[parameters]" section do not appear
// at all.
TEST(RequestParameters, KeysInFileOrderAndARepeatedKeyReadsItsFirstValue) {
    const IniFile request = ParseRequest("r.ini", "[Parameters]\nEdit1=1\nedit2=5\nEDIT1=2\n[parameters]\nEdit2=9\n");
    const KeyValues entries = SectionEntries(request, "Parameters");
    const KeyValues expected = {{"Edit1", "1"}, {"edit2", "5"}, {"EDIT1", "1"}};
    EXPECT_EQ(entries, expected);
}

// ApplyControlValues matches names without case, so EDIT1 fills Edit1. It returns the names it did
// not enter, in request order. A label is not an input control, and an edit inside a child dialog
// belongs to that dialog, so both are skipped and left unchanged. FindOwnControl keeps the same
// rule and gives null for a null window.
TEST(RequestParameters, OnlyTheWindowsOwnInputControlsAreFoundByName) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("Edit1");
    auto* label = new QLabel("x", &window);
    label->setObjectName("Label1");
    // A window opened from this one has its own Edit2; it is not this window's.
    auto* dialog = new QDialog(&window);
    auto* foreign = new QLineEdit(dialog);
    foreign->setObjectName("Edit2");

    const QStringList skipped = ApplyControlValues(&window, {{"EDIT1", "220"}, {"Label1", "9"}, {"Edit2", "7"}});
    EXPECT_EQ(edit->text(), "220");
    EXPECT_EQ(label->text(), "x");
    EXPECT_EQ(foreign->text(), "");
    EXPECT_EQ(skipped, QStringList({"Label1", "Edit2"}));
    EXPECT_EQ(FindOwnControl(&window, "label1"), label);
    EXPECT_EQ(FindOwnControl(&window, "Edit2"), nullptr);
    EXPECT_EQ(FindOwnControl(nullptr, "Edit1"), nullptr);
}

// Entering Edit1 fires its textChanged handler, which deletes Edit2 before Edit2's line comes up.
// That later line must then be reported as skipped rather than reach the deleted control.
TEST(RequestParameters, AControlDeletedByAnEarlierLinesHandlerIsSkipped) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    first->setObjectName("Edit1");
    auto* second = new QLineEdit(&window);
    second->setObjectName("Edit2");
    QObject::connect(first, &QLineEdit::textChanged, second, [second] { delete second; });
    EXPECT_EQ(ApplyControlValues(&window, {{"Edit1", "1"}, {"Edit2", "2"}}), QStringList{"Edit2"});
    EXPECT_EQ(first->text(), "1");
}

// A combo box line is read as an item index. A number past either end goes to the nearest item (7
// gives 2, -3 gives 0). Text that is not an integer keeps the current index, so "x" after "-3"
// stays at 0 and "two" after "2" stays at 2. No case is reported as skipped.
TEST(RequestParameters, AComboBoxTakesAnIndexWithinItsItems) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setObjectName("VehicleComboBox");
    combo->addItems({"a", "b", "c"});
    struct Case {
        const char* value;
        int index;
    };
    // Beyond the items: the nearest; no integer: unchanged.
    for (const Case& c : {Case{"1", 1}, Case{"7", 2}, Case{"-3", 0}, Case{"x", 0}, Case{"2", 2}, Case{"two", 2}}) {
        EXPECT_TRUE(ApplyControlValues(&window, {{"vehiclecombobox", c.value}}).isEmpty());
        EXPECT_EQ(combo->currentIndex(), c.index) << c.value;
    }
}
