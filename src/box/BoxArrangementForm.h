#pragma once
// The window "Подбор ящика": the box arrangements of the current design side by side. For every count
// of bottles in an editable list, each lattice of nL × nW cells of that count (both ways round) is priced
// by the full calculation and its box checked by GOST 9142 under the stack it carries on the pallet; the
// table is sorted by the total cost per litre, with the arrangements no board grade carries marked and
// ranked last. The rows are priced on threads of their own while a progress bar runs; one button hands
// the chosen arrangement back to the opener.
#include <QDialog>
#include <QJsonObject>
#include <memory>
#include <optional>
#include <vector>

#include "bottle/ArrangementJob.h"
#include "bottle/BoxArrangements.h"
#include "box/BoxArrangementTexts.h"
#include "platform/InspectableWindow.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TBoxArrangementForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // The design as the main window holds it after its calculation, the GOST window's scenario and the
    // counts to start with. Starts pricing at once.
    TBoxArrangementForm(QWidget* AOwner, const rz::DesignParameters& ADesign, const rz::Gost9142Scenario& AScenario,
                        const std::vector<int>& ACounts = rz::DefaultArrangementCounts());
    ~TBoxArrangementForm() override;

    QJsonObject Inspect() const override;
    // The window as it shows now.
    QImage Picture() const override;

    bool Calculating() const { return !FHasResult; }
    // Blocks until the rows are priced and shows them: for callers without an event loop.
    void WaitForResult();
    // Only once priced; in the table's order.
    const std::vector<rz::ArrangementRow>& Rows() const { return FRows; }
    // The arrangement the apply button handed back; nothing when the window was closed otherwise.
    std::optional<rz::CellArrangement> Chosen() const { return FChosen; }
    // The counts as the list holds them now (the last valid list when its text is not one).
    const std::vector<int>& Counts() const { return FCounts; }

    // Commands. Recalculate raises AppError for a list that is not whole numbers above 0.
    void RecalculateClick();
    // Hands the selected row back and closes; a row without figures cannot be chosen.
    void ApplyClick();
    void SelectRow(int row);

    QLabel* FScenario = nullptr;
    QLineEdit* FCountsEdit = nullptr;
    QPushButton* FRecalculateButton = nullptr;
    QTableWidget* FTable = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FApplyButton = nullptr;
    QPushButton* FCloseButton = nullptr;

public slots:
    // Closing stops the pricing first.
    void done(int result) override;

private:
    void BuildControls();
    void Start();
    void ShowProgress(std::size_t done, std::size_t total);
    // Takes the finished job's rows into the table; once per job.
    void ShowResult();
    void FillTable();
    void UpdateApplyButton();

    rz::DesignParameters FDesign;
    rz::Gost9142Scenario FScenarioValue;
    std::vector<int> FCounts;
    std::vector<rz::ArrangementRow> FRows;
    bool FHasResult = false;
    int FGeneration = 0;  // of the job in place
    std::optional<rz::CellArrangement> FChosen;
    std::unique_ptr<rz::ArrangementJob> FJob;
};
