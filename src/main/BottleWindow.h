#pragma once
// The main window: every design parameter is one of its named controls, every calculation reads
// them when it starts and writes its results back into them.
#include <QElapsedTimer>
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "main/BottleOutline.h"
#include "bottle/BottleSheet.h"
#include "bottle/DesignParameters.h"
#include "bottle/DiameterSearch.h"
#include "bottle/FullCalculation.h"
#include "bottle/OptimalDiameterSearch.h"
#include "bottle/VariantEvaluator.h"
#include "box/Gost9142.h"
#include "platform/CommandGuard.h"
#include "platform/OwnComponents.h"
#include "reports/DesignComparison.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace rz {
class ImageView;
class RadioGroup;
class TabSheet;
class UpDown;
}  // namespace rz

class TFBottle : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool restoreParameters = true;  // read bottle.ini at creation
        bool saveOnClose = true;        // write bottle.ini when closing
        bool attachFeatureController = true;
    };
    explicit TFBottle(QWidget* parent = nullptr);
    TFBottle(const Options& options, QWidget* parent = nullptr);
    ~TFBottle() override;

    // Commands (the names of the designed controls' handlers).
    void Button2Click(QObject* sender);  // full calculation; sender is null when called by code
    void Button6Click();                 // optimal diameter search
    void Button3Click();                 // criterion for the factor in Edit2
    void Button8Click();                 // write the evaluated variant back into the edits
    void Button7Click();                 // redraw the bottle on Image2
    void Button12Click();                // leave the manual box size
    void Button1Click();                 // pallet choice
    void Button4Click();                 // box blank drawing
    void Button5Click();                 // lattice drawing
    void Button9Click();                 // pallet scheme
    void Button10Click();                // bottles in the box
    void Button11Click();                // box strength by GOST 9142
    void BoxArrangementClick();          // box arrangements by cost and strength ("Подбор ящика")
    void VehicleLoadingClick();          // the pallets loaded into a vehicle
    void RadioGroup4Click();
    void N1Click();  // graph to the clipboard
    void C1Click();  // save parameters
    void N2Click();  // restore parameters
    void BoxDimensionChange();
    // "Чертёж бутылки…" and "Модель бутылки (STL)…" of the pictures' context menu: the entered
    // design (Image2, after a full calculation) or the design Image3 shows (the last evaluated,
    // after a search the best).
    void BottleDrawingClick(bool evaluated);
    void BottleModelClick(bool evaluated);
    // The design those commands take.
    rz::BottleDesign DrawnDesign(bool evaluated);

    void FormCreate();
    void FormActivate();
    void FormResize();
    void FormClose();

    // Published calculations.
    double calccrit(double kk);
    double calccrit2(double kk);
    double vbot(double kh);
    void Img3(double kk, double kh);
    void refresh_ddhh();

    // Runs a command inside the error guard; false when an error ended it.
    template <class F>
    bool Guarded(F&& command) {
        return rz::RunGuarded(this, std::forward<F>(command));
    }

    rz::VariantEvaluator& model() { return model_; }
    // The inputs of every tab as a parameter set, and a parameter set entered into them.
    rz::DesignParameters ReadParameters() const;
    void ApplyParameters(const rz::DesignParameters& parameters);
    bool manualBoxDimensions() const { return FManualBoxDimensions; }

    // Design files (bottle.ini's format). The open file names the window; closing asks before
    // its unsaved changes are lost.
    void OpenDesignClick();
    // `confirm`: ask first about the unsaved changes of the design open now.
    void OpenDesignFile(const QString& fileName, bool confirm = true);
    bool SaveDesignClick();    // the open file, or a new one; false when nothing was saved
    bool SaveDesignAsClick();  // false when the user cancelled
    // Asks whether to save the open design's changes: false when the user cancels.
    bool ConfirmDesignClose();
    const QString& DesignFile() const { return designFile_; }
    bool DesignModified() const;

    // The designs compared side by side; "Добавить в сравнение" adds this one.
    rz::DesignComparison& Comparison() { return comparison_; }
    void AddToComparisonClick();
    void ComparisonClick();  // opens the comparison window

signals:
    void designFilesChanged();  // another design file is open, or the recent files changed

public:
    // Controls (object names equal the member names).
    QTabWidget* PageControl1 = nullptr;
    rz::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
                 *TabSheet5 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
              *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr,
              *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr,
              *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit35 = nullptr,
              *Edit36 = nullptr, *Edit37 = nullptr, *Edit38 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr,
              *Edit41 = nullptr, *Edit42 = nullptr, *Edit43 = nullptr, *Edit44 = nullptr, *Edit45 = nullptr,
              *Edit46 = nullptr, *Edit47 = nullptr, *Edit48 = nullptr, *Edit49 = nullptr, *Edit50 = nullptr,
              *Edit51 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
              *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr,
              *CheckBox13 = nullptr;
    QCheckBox* DensestLayerCheckBox = nullptr;  // pallet tab: boxes per layer from the densest layer
    rz::RadioGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr, *RadioGroup4 = nullptr,
                   *RadioGroup5 = nullptr, *RadioGroup6 = nullptr, *RadioGroup7 = nullptr;
    rz::UpDown *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr, *UpDown4 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
                *Button11 = nullptr, *Button12 = nullptr;
    QPushButton* BoxArrangementButton = nullptr;  // box tab: opens "Подбор ящика"
    rz::ImageView *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* VehicleLoadingButton = nullptr;
    // Output labels written by the calculations.
    QLabel *Label5 = nullptr, *Label58 = nullptr, *Label60 = nullptr, *Label62 = nullptr, *Label64 = nullptr,
           *Label66 = nullptr, *Label68 = nullptr, *Label74 = nullptr, *Label77 = nullptr, *Label81 = nullptr,
           *Label100 = nullptr, *Label102 = nullptr, *Label103 = nullptr, *Label105 = nullptr, *Label107 = nullptr,
           *Label109 = nullptr, *Label116 = nullptr, *Label120 = nullptr, *Label122 = nullptr, *Label123 = nullptr,
           *Label124 = nullptr, *Label125 = nullptr;
    // The fifteen unit labels set to "у.е." at each activation.
    std::array<QLabel*, 15> UnitLabels{};
    QMenu* PopupMenu1 = nullptr;  // graph tab: N1
    QMenu* PopupMenu2 = nullptr;  // window: C1, N2
    QAction *N1 = nullptr, *C1 = nullptr, *N2 = nullptr;
    QMenu* PopupMenu3 = nullptr;  // Image2 and Image3: N3, N4
    QAction *N3 = nullptr, *N4 = nullptr;
    QAction* AddToComparison = nullptr;  // PopupMenu2

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Maximised, the page control grows and the results panel keeps to the right edge; restored,
    // every control goes back to its designed place.
    void RememberDesignedPlaces();
    void FitToWindowState();
    // A size dragged by the border returns to the fitted size (the minimum size).
    void KeepFittedSize();
    // Remembers whether the window that has the focus now is a message box or a file dialog.
    void NoteFocusElsewhere(QWidget* focused);
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Creates every control with its name, caption, default, position and handler.
    void BuildControls();
    void ConnectHandlers();
    void ConnectBottleDrawingMenu();
    // The controls by name (the window's own, first in creation order).
    QWidget* Control(const char* name) const;
    // Writes what a calculation showed, from `written` on, and moves `written` past it.
    void WriteShown(const std::vector<rz::ShownValue>& shown, std::size_t& written);
    [[noreturn]] void RethrowTranslated(const std::exception_ptr& error);
    // Readings of the controls shared by the calculations.
    rz::EnteredMeasures ReadEnteredMeasures() const;
    rz::VariantSettings ReadVariantSettings();
    // Half width of the fill level line as drawn in the chosen view.
    double DrawnHalfWidth(const rz::FillLevelResult& level, double k) const;
    // One variant evaluated on the window's model; writes what it shows and draws it.
    double ShowVariant(double kk, bool bestAngle);
    // The picture of an evaluated variant on Image3, or the message that its level does not fit.
    void ShowEvaluationPicture(const rz::VariantEvaluation& evaluation, double kk, const rz::VariantEvaluator& model);
    // The fill level line of the entered design on Image2, or the message.
    void ShowEnteredLevel(const rz::FillLevelResult& level, const rz::BottleProfile& profile);
    // The measures as drawn in the chosen view, diameters scaled by 1 + kk and heights by kh.
    rz::OutlineInput DrawnMeasures(double kk, double kh) const;
    void SetProgress(double x, double lo, double hi);
    // Draws the variant of the last evaluation whose level fitted, when drawing was deferred.
    void FlushDeferredImage3();
    // The last search's graph drawn again on Image4's new picture.
    void RedrawSearchGraph();

    void WatchDesignChanges();
    void ShowDesignModified();
    void ShowDesignCaption();
    void SaveDesign(const QString& fileName);
    void DesignSaved(const QString& fileName, const QByteArray& content);
    // The vehicle table of settings.ini, with the choices of the loading window where this window
    // restores its inputs.
    void RestoreVehicleChoice();

    class CalculationView;
    class SearchView;

    Options options_;
    // The design inputs entered in a window of their own (the vehicle loading window), which have no
    // control here: ReadParameters takes them from this set, ApplyParameters keeps them in it.
    rz::DesignParameters otherWindowInputs_;
    QMetaObject::Connection focusWatch_;
    std::vector<std::pair<QWidget*, QPoint>> designedPlaces_;  // the client area's controls
    QRect designedPageControl_;
    rz::VariantEvaluator model_;
    mutable std::optional<rz::OwnComponents> ownComponents_;
    // The strength window's choices as it was last closed, given back to it and to the arrangements;
    // the counts the arrangement window last priced. For this session only.
    rz::Gost9142Scenario gostScenario_;
    std::vector<int> arrangementCounts_;
    bool FUpdatingBoxDimensions = false;
    bool FManualBoxDimensions = false;
    bool boxEditsWatched_ = false;  // BoxDimensionChange is connected
    QString designFile_;            // absolute path of the open design file; empty when none
    QByteArray savedDesign_;        // its content as saved or opened (and calculated)
    rz::DesignComparison comparison_;
    int snapshotCount_ = 0;  // designs of no file added to the comparison
    bool shownOnce_ = false;
    bool returningFromCommonDialog_ = false;
    bool activatedOnce_ = false;
    bool drawingMenuOnImage3_ = false;
    rz::OutlinePlacement lastImage2Placement_;
    rz::OutlinePlacement lastImage3Placement_;
    QElapsedTimer progressPainted_;
    struct PendingImage3 {
        bool pending = false;
        double kk = 0, kh = 1, h = 0, y = 0, x = 0;
    } pendingImage3_;
    std::optional<rz::DiameterSearchResult> drawnSearch_;  // the search whose graph Image4 shows
};
