/*
 * Checks UpDown, which keeps an integer position between a minimum and a maximum, shows it in its
 * line edit and changes it with two arrow buttons.
 */
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/UpDown.h"

using namespace rz;

// Any text that is not a whole number from 0 to 100 ("abc", "", "101", "-1", "7.5") leaves the
// last valid position, so 6 stays after "abc" and 100 stays after "7.5".
TEST(UpDown, ReadsTheTypedIntegerOrTheLastValidPosition) {
    QLineEdit edit;
    UpDown upDown(&edit, 0, 100, 4);
    EXPECT_EQ(edit.text(), "4");
    const std::pair<const char*, int> typed[] = {{"6", 6}, {"abc", 6}, {"", 6}, {"101", 6}, {"-1", 6}, {"100", 100},
                                                 {"7.5", 100}, {"0", 0}};
    for (const auto& [text, position] : typed) {
        edit.setText(QString::fromLatin1(text));
        EXPECT_EQ(upDown.position(), position) << text;
    }
}

// Two clicks up from 89 stop at 90, and setPosition(-500) clamps to -90; each change is written
// back into the edit.
TEST(UpDown, ArrowsStopAtTheEndsAndWriteTheEdit) {
    QLineEdit edit;
    UpDown upDown(&edit, -90, 90, 89);
    auto buttons = upDown.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    up->click();
    up->click();
    EXPECT_EQ(upDown.position(), 90);
    EXPECT_EQ(edit.text(), "90");
    upDown.setPosition(-500);
    EXPECT_EQ(edit.text(), "-90");
}
