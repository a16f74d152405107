#pragma once
// The main window draws as its full calculation goes: the bottle on Image2 when the design is
// loaded, the best angle's variant on Image3, the fill level lines. Drawing absurd measures
// (1e300 mm) can fault before the calculation's own arithmetic does. Calculations run without
// the window (the range run) take this observer to stop where the window stops, with its fault.
#include "bottle/FullCalculation.h"
#include "main/BottleOutline.h"

namespace rz {

class DrawingFaults : public CalculationObserver {
public:
    // Does each drawing's arithmetic, painting nothing.
    void Reached(CalculationStep step, const FullCalculationResult& result) override;

private:
    OutlinePlacement image2_;
};

}  // namespace rz
