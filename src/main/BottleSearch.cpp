// The optimal diameter search and its small commands.
#include "main/BottleWindow.h"

void TFBottle::Button6Click() {}
void TFBottle::Button3Click() {}
void TFBottle::Button8Click() {}
void TFBottle::N1Click() {}
