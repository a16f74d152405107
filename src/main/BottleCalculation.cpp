// The full calculation and the criterion of a variant.
#include "main/BottleWindow.h"

void TFBottle::Button2Click(QObject*) {}
double TFBottle::calccrit(double kk) { return calccrit2(kk); }
double TFBottle::calccrit2(double) { return 0; }
double TFBottle::vbot(double) { return 0; }
void TFBottle::refresh_ddhh() {}
