// Commands of the main window that open other windows, and the wiring of the handlers.
#include "main/BottleWindow.h"

void TFBottle::Button1Click() {}
void TFBottle::Button4Click() {}
void TFBottle::Button5Click() {}
void TFBottle::Button9Click() {}
void TFBottle::Button10Click() {}
void TFBottle::Button11Click() {}
void TFBottle::ConnectHandlers() {}
