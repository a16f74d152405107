// The pallet choice: the main window's pallet fields take the chosen standard size, and keep what
// they held when the dialog is closed any other way.
#include <QPushButton>

#include "main/BottleWindowFixture.h"
#include "packing/PalletChoice.h"
#include "platform/RadioGroup.h"

using namespace rz;

namespace {

// Answers the dialog by selecting an item and pressing its button.
std::function<int(QDialog*)> Choose(int item, QString* caption = nullptr) {
    return [item, caption](QDialog* dialog) {
        auto* choice = qobject_cast<TPalletChoiceForm*>(dialog);
        EXPECT_NE(choice, nullptr);
        if (!choice) return 0;
        if (caption) *caption = choice->windowTitle();
        EXPECT_EQ(choice->PalletSizes->itemIndex(), 0);  // the first item comes selected
        choice->PalletSizes->selectAsUser(item);
        choice->ChooseButton->click();
        return choice->result();
    };
}

TEST_F(BottleWindowTest, ChosenPalletGoesIntoThePalletFields) {
    struct Case {
        int item;
        const char *length, *width;
    };
    for (const Case& c : {Case{1, "1200", "800"}, Case{2, "1140", "1140"}, Case{0, "1200", "1000"}}) {
        Set("Edit27", "1000.5");
        Set("Edit28", "700");
        QString caption;
        fake.onModal = Choose(c.item, &caption);
        window->Button1->click();
        EXPECT_EQ(caption, "Выбор поддона");
        EXPECT_EQ(Text("Edit27"), c.length) << c.item;
        EXPECT_EQ(Text("Edit28"), c.width) << c.item;
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleWindowTest, CancelledPalletChoiceLeavesTheFieldsAsTheyWere) {
    Set("Edit27", "1200.0");
    Set("Edit28", " 800");
    fake.onModal = [](QDialog* dialog) {
        auto* choice = qobject_cast<TPalletChoiceForm*>(dialog);
        if (choice) choice->PalletSizes->selectAsUser(2);
        return int(QDialog::Rejected);  // closed with the window's close box
    };
    window->Button1->click();
    EXPECT_EQ(fake.modalCount, 1);
    EXPECT_EQ(Text("Edit27"), "1200.0");
    EXPECT_EQ(Text("Edit28"), " 800");
}

TEST_F(BottleWindowTest, APalletFieldThatHoldsNoNumberStopsBeforeTheDialog) {
    Set("Edit27", "abc");
    fake.onModal = Choose(1);
    window->Button1->click();
    EXPECT_EQ(fake.MessageTexts(), QStringList{"'abc' is not a valid floating point value"});
    EXPECT_EQ(fake.modalCount, 0);
    EXPECT_EQ(Text("Edit27"), "abc");
}

}  // namespace
