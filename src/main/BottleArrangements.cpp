// The box arrangement window opened from the main window, and its chosen arrangement entered here.
#include "box/BoxArrangementForm.h"
#include "main/BottleWindow.h"
#include "platform/Services.h"
#include "platform/UpDown.h"

using namespace rz;

void TFBottle::BoxArrangementClick() {
    // The arrangements are priced for the design as this calculation leaves it: one-shot prices derived.
    Button2Click(nullptr);
    if (arrangementCounts_.empty()) arrangementCounts_ = DefaultArrangementCounts();
    TBoxArrangementForm arrangements(this, ReadParameters(), gostScenario_, arrangementCounts_);
    services().ShowModal(&arrangements);
    arrangementCounts_ = arrangements.Counts();
    const std::optional<CellArrangement> chosen = arrangements.Chosen();
    if (!chosen) return;
    // The row was priced with the box sized from the bottle: so is the design it is entered into.
    UpDown1->setPosition(chosen->alongLength);
    UpDown2->setPosition(chosen->alongWidth);
    Button12Click();
}
