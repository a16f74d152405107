#pragma once
// The window of the corrugated box strength check by GOST 9142-2014: inner dimensions, gross
// mass and stack height in, load scenario and board type chosen, required board properties and
// grade out; box dimensions pasted from the clipboard; a one-page PDF report.
#include <QDialog>
#include <QString>

#include "box/Gost9142.h"
#include "box/Gost9142Report.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace rz {
class RadioGroup;
class UpDown;
}  // namespace rz

class TFGOST914290 : public QDialog {
    Q_OBJECT
public:
    explicit TFGOST914290(QWidget* parent = nullptr);
    ~TFGOST914290() override;

    // Writes the four numbers (mm, mm, mm, kg) into Edit1 … Edit4 in the general format and, when
    // ACalculate is set, runs the calculation; its errors are shown in a message box, so that the
    // window still opens with the inputs to mend.
    void SetInputValues(double ALength, double AWidth, double AHeight, double AGrossWeight, bool ACalculate);

    // Commands. They raise the calculation's errors; the controls run them inside the error guard.
    void Button1Click(QObject* sender = nullptr);  // calculation
    void Button2Click(QObject* sender = nullptr);  // close
    void ScenarioCheckBoxClick(QObject* sender = nullptr);
    void N1Click(QObject* sender = nullptr);  // box dimensions from the clipboard
    void ReportButtonClick(QObject* sender = nullptr);

    // The inputs as the calculation reads them; raises EConvertError for a text that is not a number.
    rz::Gost9142Input ReadInput() const;
    // The choices beside the box (load scenario, humid storage, board type): a value the opener keeps
    // for other windows and gives back when it opens this window again.
    rz::Gost9142Scenario Scenario() const;
    void SetScenario(const rz::Gost9142Scenario& scenario);
    // What the report prints: the controls as they show now, dated `created`.
    rz::Gost9142ReportInput ReportInput(const QDateTime& created) const;
    // Recalculates and writes the report to fileName, without dialogs and without opening it.
    void WriteReport(const QString& fileName);

    // Designed controls (object names equal the member names).
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    rz::UpDown* UpDown1 = nullptr;
    rz::RadioGroup* RadioGroup1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;

    // Created by the window itself: "GostCutoutsCheckBox", "GostProductLoadCheckBox",
    // "GostHumidityCheckBox", "GostReportButton".
    QCheckBox* FCutoutsCheckBox = nullptr;
    QCheckBox* FProductLoadCheckBox = nullptr;
    QCheckBox* FHumidityCheckBox = nullptr;
    QPushButton* FReportButton = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void CreateScenarioControls();
    void ConnectHandlers();
    // Labels size to their text.
    void ShowResult(QLabel* label, const QString& text);
};
