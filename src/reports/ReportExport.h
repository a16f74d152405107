#pragma once
// The report commands of the application menu.
class QWidget;

namespace rz {

// Asks where to save the criterion report (false) or the optimisation report (true), recalculates,
// writes the PDF and opens it. Cancelling the dialog does nothing; any error on the way is shown
// as "Не удалось создать PDF-отчёт: …" and leaves the chosen file as it was.
void ExportReport(QWidget* mainWindow, bool optimization);

}  // namespace rz
