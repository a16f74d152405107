// The main window's "развертка ящика" opens the box blank with its edits as they stand.
#include <QJsonObject>
#include <QPushButton>

#include "box/PojasBoxBlank.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

namespace {

// Records what the fake modal handler saw in the last opened blank; count is the number of blanks
// opened so far, and type stays -1 until one is opened.
struct Opened {
    int count = 0;
    double L = 0, B = 0, H = 0, W = 0, glue = 0;
    int type = -1;
};

}  // namespace

// Each pass selects box type 0, 1 or 2 and clicks Button4 once, so each click must open exactly
// one blank and the count reaches type + 1.
TEST_F(BottleWindowTest, BoxBlankTakesTheBoxSizeBoardGlueFlapAndType) {
    Opened opened;
    fake.onModal = [&](QDialog* dialog) {
        auto* blank = qobject_cast<TPojasBoxBlankForm*>(dialog);
        EXPECT_NE(blank, nullptr);
        if (!blank) return 0;
        ++opened.count;
        // The whole struct is replaced from the blank's fields; the already-incremented count is
        // passed first so it survives the assignment.
        opened = {opened.count, blank->FL, blank->FB, blank->FH, blank->FW, blank->FGlue, blank->FBoxType};
        EXPECT_EQ(blank->parent(), nullptr);
        return 0;
    };
    Set("Edit45", "300.5");
    Set("Edit46", "200");
    Set("Edit47", "100");
    Set("Edit16", "3.5");
    for (int type : {0, 1, 2}) {
        window->RadioGroup1->setItemIndex(type);
        window->Button4->click();
        EXPECT_EQ(opened.count, type + 1);
        EXPECT_EQ(opened.L, 300.5);
        EXPECT_EQ(opened.B, 200);
        EXPECT_EQ(opened.H, 100);
        EXPECT_EQ(opened.W, 3.5);
        // No edit sets the glue flap in this test, so the blank gets 45 from the window as it
        // stands.
        EXPECT_EQ(opened.glue, 45);
        EXPECT_EQ(opened.type, type);
    }
    // No calculation first: the typed size is what the blank gets, rounded or not.
    EXPECT_EQ(Text("Edit45"), "300.5");
}

// With Edit45 still "abc" and Edit16 made "x3", the message names 'x3', so the board thickness is
// read before the box length; no blank opens in either case.
TEST_F(BottleWindowTest, BoxBlankWithAFieldThatIsNoNumberOpensNothing) {
    fake.onModal = [](QDialog*) { return 0; };
    Set("Edit45", "abc");
    window->Button4->click();
    EXPECT_EQ(fake.modalCount, 0);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, "'abc' is not a valid floating point value");
    // Of several bad fields the board thickness is read first.
    Set("Edit16", "x3");
    window->Button4->click();
    EXPECT_EQ(fake.messages.back().text, "'x3' is not a valid floating point value");
    EXPECT_EQ(fake.modalCount, 0);
}

TEST_F(BottleWindowTest, BoxBlankOfZeroOrAbsurdSizesOpensWhite) {
    // Starts true so the first check can only pass if a blank was opened and reported nothing
    // drawn.
    bool drawn = true;
    fake.onModal = [&](QDialog* dialog) {
        auto* blank = qobject_cast<TPojasBoxBlankForm*>(dialog);
        // The blank is laid out and painted by show() without appearing on screen, and Inspect is
        // read while it is shown.
        blank->setAttribute(Qt::WA_DontShowOnScreen);
        blank->show();
        drawn = blank->Inspect()["values"].toObject()["drawn"].toBool();
        blank->hide();
        return 0;
    };
    Set("Edit45", "0");
    Set("Edit46", "200");
    Set("Edit47", "100");
    window->Button4->click();
    EXPECT_FALSE(drawn);
    // A zero length draws nothing, while a blank of 1e9 by 1e9 with type 2 is still drawn and
    // raises no message.
    Set("Edit45", "1e9");
    Set("Edit46", "1e9");
    window->RadioGroup1->setItemIndex(2);
    window->Button4->click();
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(fake.messages.empty());
}
