// bottle.ini: the window's inputs from one run to the next.
#include "main/BottleWindow.h"

void TFBottle::C1Click() {}
void TFBottle::N2Click() {}
