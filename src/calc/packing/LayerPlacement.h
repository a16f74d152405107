#pragma once
// One box of a pallet layer, in whole millimetres on the pallet: x runs along the pallet length,
// y along its width, the origin is a pallet corner.

namespace rz {

struct LayerPlacement {
    int x = 0, y = 0;
    int w = 0;  // extent along the pallet length (x)
    int h = 0;  // extent along the pallet width (y)
    // Turned: the box length lies across the pallet (along y), so w is the box width. A square box is
    // never turned.
    bool turned = false;

    friend bool operator==(const LayerPlacement&, const LayerPlacement&) = default;
};

}  // namespace rz
