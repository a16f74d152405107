#pragma once
// The main window's tabs and results panel, built with the form kit.
#include "platform/FormKit.h"

class QWidget;
class TFBottle;

namespace rz::layout {

// The tabs of PageControl1, each onto its page.
void BuildBottleTab(TFBottle& w, QWidget* page);
void BuildBoxTab(TFBottle& w, QWidget* page);
void BuildLatticeTab(TFBottle& w, QWidget* page);
void BuildPalletTab(TFBottle& w, QWidget* page);
void BuildGraphTab(TFBottle& w, QWidget* page);
// The results panel right of the page control.
void BuildResultsPanel(TFBottle& w, QWidget* area, int left);

}  // namespace rz::layout
