// The main window as the view of the full calculation: its controls are read into a parameter
// set, the calculation library computes, and what each step shows is written as the step is
// reached, with the window's own drawing in between.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "bottle/FullCalculation.h"
#include "main/BottleOutline.h"
#include "main/BottleWindow.h"
#include "packing/LayerGrid.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/UpDown.h"
#include "shell/FeatureHooks.h"
#include "platform/Localization.h"
#include "platform/TranslatedErrors.h"

using namespace rz;

namespace {

// Raises EConvertError when the edit does not hold a number.
double Num(const QLineEdit* edit) { return StrToFloat(edit->text()); }

}  // namespace

// What each step of the full calculation shows, written and drawn as the step is reached.
class TFBottle::CalculationView : public CalculationObserver {
public:
    // Holds the window by reference, so it must not outlive the window.
    explicit CalculationView(TFBottle& window) : window_(window) {}

    // First writes every value the result has added since the previous step, so the controls are
    // current before the step draws. The BestAngleFound case relies on r.bestAngle being set at
    // that step.
    void Reached(CalculationStep step, const FullCalculationResult& r) override {
        window_.WriteShown(r.shown, written_);
        switch (step) {
            case CalculationStep::Loaded:
                window_.Button7Click();
                break;
            case CalculationStep::BestAngleFound:
                window_.ShowEvaluationPicture(*r.bestAngle, 0, r.model);
                break;
            case CalculationStep::LatticePriced:
                if (r.stoppedAtLatticeCost) ShowMessage(LocalizedText(LatticeBelowWorkMessage), &window_);
                break;
            case CalculationStep::PalletCounted:
                // The layer grid is drawn only when CheckBox2 is checked. Each box counts with a
                // board on both sides: a 300 by 200 box with board 5 takes 310 by 210.
                if (window_.CheckBox2->isChecked()) {
                    const PackagingState& s = r.model.state;
                    DrawLayerGrid(window_.Image5, s.PalletL, s.PalletW, s.BoxL + 2 * s.Board, s.BoxW + 2 * s.Board);
                }
                break;
            case CalculationStep::LevelFound:
                window_.ShowEnteredLevel(r.level, r.model.profile);
                break;
            default:
                break;
        }
    }

    // Lets the calculation library pass its texts through the window's translation.
    QString Translated(const QString& text) const override { return LocalizedText(text); }

    // What the calculation showed after its last step, up to a fault.
    void Finish(const FullCalculationResult& r) { window_.WriteShown(r.shown, written_); }

private:
    TFBottle& window_;
    // How many entries of the result's shown list are already on screen. The list grows from step
    // to step, and each value is written once.
    std::size_t written_ = 0;
};

DesignParameters TFBottle::ReadParameters() const {
    DesignParameters p;
    // Each field is read from the control of its name. A field whose control is not in this window
    // takes the value kept for the window opened from this one.
    for (const DesignParameterField& field : DesignParameterFields()) {
        QWidget* control = Control(field.control);
        if (!control) {
            CopyFieldValue(field, otherWindowInputs_, p);
            continue;
        }
        switch (field.kind) {
            case DesignParameterField::Text:
                *field.text(p) = static_cast<QLineEdit*>(control)->text();
                break;
            case DesignParameterField::Flag:
                *field.flag(p) = static_cast<QCheckBox*>(control)->isChecked();
                break;
            case DesignParameterField::Item:
                *field.number(p) = static_cast<RadioGroup*>(control)->itemIndex();
                break;
            case DesignParameterField::Position:
                *field.number(p) = static_cast<UpDown*>(control)->position();
                break;
        }
    }
    // A position edit's text is kept only where it differs from the text the position itself
    // writes, that is, where the edit holds some other text.
    for (std::size_t i = 0; i < PositionEditControls.size(); ++i) {
        const QString text = static_cast<QLineEdit*>(Control(PositionEditControls[i]))->text();
        if (text != PositionEditText(p, static_cast<int>(i))) p.positionTexts[i] = text;
    }
    p.manualBoxSize = FManualBoxDimensions;
    p.vehicles = otherWindowInputs_.vehicles;
    return p;
}

void TFBottle::ApplyParameters(const DesignParameters& parameters) {
    DesignParameters p = parameters;
    // Positions first: setting one writes its number into the bound edit, and the edit's own text
    // (Edit50's angle, a text typed into Edit30) comes after it.
    for (const bool positions : {true, false})
        for (const DesignParameterField& field : DesignParameterFields()) {
            if ((field.kind == DesignParameterField::Position) != positions) continue;
            QWidget* control = Control(field.control);
            if (!control) {
                // An input of a window opened from this one, kept here between its showings.
                CopyFieldValue(field, p, otherWindowInputs_);
                continue;
            }
            switch (field.kind) {
                case DesignParameterField::Text:
                    static_cast<QLineEdit*>(control)->setText(*field.text(p));
                    break;
                case DesignParameterField::Flag:
                    static_cast<QCheckBox*>(control)->setChecked(*field.flag(p));
                    break;
                case DesignParameterField::Item:
                    static_cast<RadioGroup*>(control)->setItemIndex(*field.number(p));
                    break;
                case DesignParameterField::Position:
                    static_cast<UpDown*>(control)->setPosition(*field.number(p));
                    break;
            }
        }
    // Texts kept by ReadParameters are written last, over the number their position has just put
    // into the edit. An empty optional leaves that number in place.
    for (std::size_t i = 0; i < PositionEditControls.size(); ++i)
        if (p.positionTexts[i]) static_cast<QLineEdit*>(Control(PositionEditControls[i]))->setText(*p.positionTexts[i]);
    // Writing the box size is no typing of it: the set's own flag says whether it is manual.
    FManualBoxDimensions = p.manualBoxSize;
    otherWindowInputs_.vehicles = p.vehicles;
}

// Returns null for a name not found, which ReadParameters and ApplyParameters take as an input of
// another window. The const_cast lets const readers build the lookup on first use.
QWidget* TFBottle::Control(const char* name) const {
    // Built at the first calculation, when no window opened from this one exists yet.
    if (!ownComponents_) ownComponents_.emplace(const_cast<TFBottle*>(this));
    return ownComponents_->FindControl(QLatin1String(name));
}

// Writes the entries from `written` to the end and leaves `written` at the end, so a later call
// with the same counter writes only what was added. Each value goes to its control by the
// control's type; a control of any other type, or none, is skipped.
void TFBottle::WriteShown(const std::vector<ShownValue>& shown, std::size_t& written) {
    for (; written < shown.size(); ++written) {
        const ShownValue& v = shown[written];
        QWidget* control = Control(v.control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(v.text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // The calculation's box size is no size typed by the user.
            const bool boxSize = edit == Edit45 || edit == Edit46 || edit == Edit47;
            FUpdatingBoxDimensions = boxSize;
            // Clears the flag on leaving the branch, even when setText throws out of a handler, so
            // the flag cannot stay set for a later change.
            struct ClearOnExit {
                bool& flag;
                ~ClearOnExit() { flag = false; }
            } clear{FUpdatingBoxDimensions};
            edit->setText(v.text);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // "1" checks the box; any other text clears it.
            box->setChecked(v.text == QLatin1String("1"));
        } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
            // A text that is not an integer gives index 0.
            group->setItemIndex(v.text.toInt());
        } else if (auto* upDown = qobject_cast<UpDown*>(control)) {
            upDown->setPosition(v.text.toInt());
        }
    }
}

// Only these two kinds are replaced. Any other exception matches no handler and leaves as it is,
// so every path throws.
[[noreturn]] void TFBottle::RethrowTranslated(const std::exception_ptr& error) {
    // An error whose message is one of the system's own texts is shown translated.
    try {
        std::rethrow_exception(error);
    } catch (const EHeightNotFitted& e) {
        throw AppError(LocalizedText(e.text()));
    } catch (const EBoxCountOutOfRange& e) {
        throw TranslatedCountError(e);
    }
}

VariantSettings TFBottle::ReadVariantSettings() {
    // The orientation is set only when it differs, so the group is never set again to the index it
    // already has.
    return VariantSettingsOf(ReadParameters(), model_.state.SearchActive, [this](int orientation) {
        if (orientation != RadioGroup5->itemIndex()) RadioGroup5->setItemIndex(orientation);
    });
}

// Reads thirteen edits: the height from Edit1, then six diameters and six station heights found by
// control name. Any edit that holds no number raises EConvertError.
EnteredMeasures TFBottle::ReadEnteredMeasures() const {
    EnteredMeasures m;
    m.h = Num(Edit1);
    for (int i = 0; i < 6; ++i) m.D[i] = StrToFloat(static_cast<QLineEdit*>(Control(DiameterControls[i]))->text());
    for (int i = 0; i < 6; ++i) m.H[i] = StrToFloat(static_cast<QLineEdit*>(Control(StationHeightControls[i]))->text());
    return m;
}

double TFBottle::DrawnHalfWidth(const FillLevelResult& level, double k) const {
    return rz::DrawnHalfWidth(level, k, RadioGroup6->itemIndex());
}

void TFBottle::ShowEvaluationPicture(const VariantEvaluation& evaluation, double kk, const VariantEvaluator& model) {
    // A fitting level is stored as the pending picture and flushed at once. A level that does not
    // fit is reported only while the model's state.SearchActive is off.
    if (evaluation.level.fits) {
        pendingImage3_ = {true,
                          kk,
                          evaluation.finalHeightFactor,
                          model.profile.h,
                          evaluation.level.y,
                          DrawnHalfWidth(evaluation.level, model.profile.k)};
        FlushDeferredImage3();
    } else if (!model.state.SearchActive) {
        ShowMessage(LocalizedText(NominalTooLargeMessage), this);
    }
}

void TFBottle::FlushDeferredImage3() {
    // Cleared before drawing, so a drawing that throws is not repeated by a later flush.
    if (!pendingImage3_.pending) return;
    pendingImage3_.pending = false;
    // Img3 draws the picture first; the level line goes on top, placed by lastImage3Placement_,
    // and update repaints the view.
    Img3(pendingImage3_.kk, pendingImage3_.kh);
    DrawLevelLine(Image3->picture(), lastImage3Placement_, pendingImage3_.h, pendingImage3_.y, pendingImage3_.x);
    Image3->update();
}

void TFBottle::ShowEnteredLevel(const FillLevelResult& level, const BottleProfile& profile) {
    if (!level.fits) {
        ShowMessage(LocalizedText(NominalTooLargeMessage), this);
        return;
    }
    DrawLevelLine(Image2->picture(), lastImage2Placement_, profile.h, level.y, DrawnHalfWidth(level, profile.k));
    Image2->update();
}

// One variant evaluated on the window's model, its effects shown at once.
double TFBottle::ShowVariant(double kk, bool bestAngle) {
    const VariantSettings settings = ReadVariantSettings();
    VariantEvaluation evaluation;
    // Errors of the evaluation go through RethrowTranslated, so the user sees them translated.
    try {
        evaluation = bestAngle ? model_.EvaluateBestAngle(kk, settings) : model_.Evaluate(kk, settings);
    } catch (...) {
        RethrowTranslated(std::current_exception());
    }
    // A fresh counter, so the whole list for this evaluation is written.
    std::size_t written = 0;
    WriteShown(ShownForEvaluation(evaluation, model_.state, CalculationStep::None), written);
    ShowEvaluationPicture(evaluation, kk, model_);
    return evaluation.criterion;
}

// Evaluates kk as given; calccrit below uses the best angle instead. Both show the variant and
// return its criterion.
double TFBottle::calccrit2(double kk) { return ShowVariant(kk, false); }

double TFBottle::calccrit(double kk) { return ShowVariant(kk, true); }

// The measures are read from the edits at each call, so any call can raise EConvertError.
double TFBottle::vbot(double kh) { return model_.VolumeAt(kh, ReadEnteredMeasures()); }

// Copies the entered height, station heights and diameters into model_'s profile; Dmax is derived
// from the diameters.
void TFBottle::refresh_ddhh() {
    const EnteredMeasures m = ReadEnteredMeasures();
    model_.profile.h = m.h;
    model_.profile.H = m.H;
    model_.profile.D = m.D;
    model_.profile.Dmax = MaxDiameter(m.D);
}

void TFBottle::Button2Click(QObject* sender) {
    CalculationView view(*this);
    FullCalculationResult r = FullCalculation(ReadParameters(), model_, &view);
    // The model is kept even when the calculation faulted. Finish then writes what was shown
    // before the fault, and only after both is the error raised.
    model_ = std::move(r.model);
    view.Finish(r);
    if (r.error) RethrowTranslated(r.error);
    // The lattice message was already shown at its step, and nothing more follows it.
    if (r.stoppedAtLatticeCost) return;
    // Only a call with a sender, that is Button2 itself as ConnectHandlers wires it, enables the
    // report. Commands that pass nullptr run the calculation without enabling it.
    if (sender) EnableCriterionReport(this);
}
