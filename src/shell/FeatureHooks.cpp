#include "shell/FeatureHooks.h"

#include <QAction>
#include <QWidget>

#include "shell/BottleFeatures.h"

namespace rz {

namespace {

const QString kControllerName = QStringLiteral("BottleFeatureController");

// The component named "BottleFeatureController" owned by the window, if it is the controller.
TBottleFeatureController* ControllerOf(QWidget* mainWindow) {
    if (!mainWindow) return nullptr;
    return qobject_cast<TBottleFeatureController*>(
        mainWindow->findChild<QObject*>(kControllerName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void AttachFeatureController(QWidget* mainWindow) {
    if (!mainWindow) return;
    if (mainWindow->findChild<QObject*>(kControllerName, Qt::FindDirectChildrenOnly)) return;
    TBottleFeatureController::CreateForForm(mainWindow);
}

// Once enabled, a report item stays enabled until the program ends.
void EnableCriterionReport(QWidget* mainWindow) {
    if (TBottleFeatureController* controller = ControllerOf(mainWindow))
        controller->CriterionReportItem()->setEnabled(true);
}

void EnableOptimizationReport(QWidget* mainWindow) {
    if (TBottleFeatureController* controller = ControllerOf(mainWindow))
        controller->OptimizationReportItem()->setEnabled(true);
}

}  // namespace rz
