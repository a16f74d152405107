#pragma once
// The offscreen main window a fuzz target feeds, made once and set back to a new window's inputs
// before each run.
#include "main/BottleWindow.h"
#include "platform/RequestParameters.h"

namespace rz::fuzz {

class FuzzedMainWindow {
public:
    // From LLVMFuzzerInitialize, after StartApplication; bottle.ini is neither read nor written.
    void Create() {
        window_ = new TFBottle(TFBottle::Options{false, false, false});
        defaults_ = ControlValues(window_);
    }
    // The window with the inputs it had when it was made.
    TFBottle* Fresh() const {
        ApplyControlValues(window_, defaults_);
        return window_;
    }

private:
    TFBottle* window_ = nullptr;
    KeyValues defaults_;
};

}  // namespace rz::fuzz
