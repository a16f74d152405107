#pragma once
// The main window's hooks into the application menu. Each finds the component named
// "BottleFeatureController" among the window's children and does nothing when there is none.
class QWidget;

namespace rz {

void AttachFeatureController(QWidget* mainWindow);
void EnableCriterionReport(QWidget* mainWindow);
void EnableOptimizationReport(QWidget* mainWindow);

}  // namespace rz
