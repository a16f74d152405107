// The designed controls of the main window.
#include "main/BottleWindow.h"

void TFBottle::BuildControls() {}
