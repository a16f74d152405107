// The windows the main window opens get their inputs from its controls.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "box/Gost9142Form.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

TEST_F(BottleWindowTest, StrengthWindowTakesTheBoxSizeAndGrossMassAndCalculatesAtOnce) {
    window->Button2Click(nullptr);
    QStringList seen;
    fake.onModal = [&](QDialog* dialog) {
        auto* strength = qobject_cast<TFGOST914290*>(dialog);
        EXPECT_NE(strength, nullptr);
        if (strength)
            seen << strength->Edit1->text() << strength->Edit2->text() << strength->Edit3->text()
                 << strength->Edit4->text() << strength->Label10->text();
        return 0;
    };
    window->Button11->click();
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen.mid(0, 4), (QStringList{"235", "176", "201", Text("Label103")}));
    EXPECT_NE(seen[4], "0");  // calculated before showing

    // A gross mass that is not a number counts as 0; a box size that is not a number opens nothing.
    window->Label103->setText(QStringLiteral("-"));
    seen.clear();
    window->Button11->click();
    EXPECT_EQ(seen.value(3), "0");
    Set("Edit45", "abc");
    seen.clear();
    fake.modalCount = 0;
    window->Button11->click();
    EXPECT_EQ(fake.modalCount, 0);
    EXPECT_EQ(fake.messages.back().text, "'abc' is not a valid floating point value");
}

TEST_F(BottleWindowTest, ComingBackFromAMessageBoxIsNoNewActivation) {
    Set("Edit26", "0.5");  // every full calculation reports the nominal volume
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    const size_t afterFirst = fake.messages.size();
    ASSERT_GE(afterFirst, 1u);

    QMessageBox box(QMessageBox::NoIcon, "Rurozorer", "x", QMessageBox::Ok);
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
    QApplication::processEvents();
    box.hide();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_EQ(fake.messages.size(), afterFirst);

    // A window of the program, closed, brings the calculation back.
    QDialog other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    other.hide();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_EQ(fake.messages.size(), afterFirst + 1);
}
