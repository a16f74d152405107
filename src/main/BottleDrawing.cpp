// The bottle outline on Image2 and Image3.
#include "main/BottleWindow.h"

void TFBottle::Button7Click() {}
void TFBottle::Img3(double, double) {}
