// The main window is a view of the calculation library: for the same inputs it shows exactly the
// library's texts, also up to a fault, and the same messages.
#include <QCheckBox>

#include "bottle/FullCalculation.h"
#include "bottle/OptimalDiameterSearch.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

namespace {

// Reduces a control to text: a line edit's or a label's text, "1" or "0" for a check box, the item
// index of a radio group, or the position of an up-down. A name that finds none of these gives
// "?".
QString ControlText(TFBottle& window, const char* name) {
    QObject* o = window.findChild<QObject*>(QString::fromLatin1(name));
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* c = qobject_cast<QCheckBox*>(o)) return c->isChecked() ? "1" : "0";
    if (auto* g = qobject_cast<RadioGroup*>(o)) return QString::number(g->itemIndex());
    if (auto* u = qobject_cast<UpDown*>(o)) return QString::number(u->position());
    return "?";
}

// Nine designs: the first keeps all defaults, each of the others changes one or a few parameters
// from them.
std::vector<DesignParameters> Designs() {
    std::vector<DesignParameters> designs(9);
    designs[1].stackMode = 0;
    designs[2].shapeIndex = 2, designs[2].compression = "1.3", designs[2].orientation = 3, designs[2].bestAngle = true;
    designs[3].glassCostGiven = true, designs[3].boxCostGiven = true, designs[3].boxSize = {"250", "190", "250"};
    designs[4].latticeCostGiven = true, designs[4].latticeCost = "1.75";
    designs[5].nominalVolume = "0.5";
    designs[6].boardGrammage = "x";
    designs[7].manualBoxSize = true, designs[7].boxSize = {"240", "180", "260"}, designs[7].latticePriceMode = 1;
    designs[8].bottleMassGiven = true, designs[8].glassDensity = "0";
    return designs;
}

}  // namespace

TEST_F(BottleWindowTest, WindowShowsTheLibrarysFullCalculation) {
    int index = 0;
    for (const DesignParameters& p : Designs()) {
        // Each design gets a new window, so nothing shown by an earlier design can remain.
        TFBottle fresh(TFBottle::Options{false, false, false});
        fresh.ApplyParameters(p);
        // The library works on the parameters read back from the window, the very input the
        // window's own button uses.
        const FullCalculationResult r = FullCalculation(fresh.ReadParameters());
        // Messages are cleared after the library's run, so only those the window shows are
        // compared.
        fake.messages.clear();
        fresh.Guarded([&] { fresh.Button2Click(nullptr); });
        for (const ShownValue& v : r.shown)
            EXPECT_EQ(ControlText(fresh, v.control), r.ShownText(v.control)) << "design " << index << " " << v.control;
        QStringList expected(r.messages.begin(), r.messages.end());
        // The library's error, if any, is expected as the last message, after its other messages.
        if (r.error) expected << ErrorText(r.error);
        EXPECT_EQ(fake.MessageTexts(), expected) << "design " << index;
        ++index;
    }
}

TEST_F(BottleWindowTest, WindowShowsTheLibrarysSearch) {
    // Only designs 0 and 2 are searched.
    for (int index : {0, 2}) {
        TFBottle fresh(TFBottle::Options{false, false, false});
        fresh.ApplyParameters(Designs()[index]);
        const DesignSearch run = DiameterSearch(fresh.ReadParameters());
        fresh.Guarded([&] { fresh.Button6Click(); });
        // Checked after the click, so an error stops this design before its values are compared.
        ASSERT_FALSE(run.Error());
        for (const ShownValue& v : run.search.shown)
            EXPECT_EQ(ControlText(fresh, v.control), run.search.ShownText(v.control)) << index << " " << v.control;
        // Label68 belongs to the calculation that accompanies the search, so it is compared with
        // that part of the run.
        EXPECT_EQ(ControlText(fresh, "Label68"), run.calculation.ShownText("Label68"));
    }
}
