#pragma once
// After a report is written: open it with the application the system has for it, and when none
// opens it, tell where the file went. A failed opening is no error.
#include <QString>

class QWidget;

namespace rz {

void OpenSavedReport(const QString& fileName, QWidget* parent);

// "Отчёт сохранён: <path>" in the interface language, the path in the system's own form.
QString ReportSavedMessage(const QString& fileName);

}  // namespace rz
