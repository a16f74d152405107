#include "shell/FeatureHooks.h"

namespace rz {

// The application menu is not attached yet; the hooks have nothing to act on.
void AttachFeatureController(QWidget*) {}
void EnableCriterionReport(QWidget*) {}
void EnableOptimizationReport(QWidget*) {}

}  // namespace rz
