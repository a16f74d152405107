#pragma once
// The reports' view of the main window: its components looked up by name, as the window shows them.
// Only the window's own components count; those of a window opened from it are that window's.
#include <QHash>
#include <QImage>
#include <QString>

#include "platform/OwnComponents.h"
#include "reports/CalculationReportPage.h"

class QObject;
class QWidget;

namespace rz {

class MainWindowValues : public ReportValues {
public:
    explicit MainWindowValues(QWidget* window);

    QString ControlValueText(const QString& name) const override;
    QString RadioGroupItemText(const QString& name) const override;
    // The picture of the image control Image4 (the cost graph); a null picture when there is no such
    // image control or its picture is empty.
    QImage GraphPicture() const;
    // The component of that name, compared without case as the window's lookup does; null if none.
    QObject* Component(const QString& name) const;

private:
    OwnComponents components_;
};

// Clicks the window's button of that name, if it has one, as the user would. An error that ends
// the command the button runs is raised here instead of being shown.
void ClickNamedButton(QWidget* window, const QString& name);

}  // namespace rz
