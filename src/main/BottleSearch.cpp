// The optimal diameter search, its graph, and the small commands around it.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include "main/BottleWindow.h"
#include "bottle/OptimalDiameterSearch.h"
#include "main/SearchGraph.h"
#include "platform/Canvas.h"
#include "platform/CheckedMath.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "shell/FeatureHooks.h"
#include "platform/Localization.h"

using namespace rz;

void TFBottle::SetProgress(double x, double lo, double hi) {
    ProgressBar1->setValue(PixelOf((x - lo) / (hi - lo) * 100));
    // The search holds the event loop, so the bar is painted at once; a few times a second is
    // enough to show progress without costing the search its speed.
    if (!ProgressBar1->isVisible()) return;
    if (progressPainted_.isValid() && progressPainted_.elapsed() < 40) return;
    ProgressBar1->repaint();
    progressPainted_.start();
}

// The search's graph on Image4, drawn as the search's steps come, and what the search shows.
class TFBottle::SearchView : public SearchObserver {
public:
    explicit SearchView(TFBottle& window) : window_(window), graph_(window.Image4->picture()) {}

    void Progress(double x, double lo, double hi) override { window_.SetProgress(x, lo, hi); }

    void Reached(CalculationStep step, const DiameterSearchResult& r) override {
        window_.WriteShown(r.shown, written_);
        graph_.DrawStep(step, r, [&](double x) { window_.SetProgress(x, r.lo, r.hi); });
        if (step == CalculationStep::FirstEvaluated) window_.Image4->update();
        if (step == CalculationStep::SearchShown) {
            window_.PageControl1->setCurrentIndex(4);
            EnableOptimizationReport(&window_);
        }
    }

    void Finish(const DiameterSearchResult& r) { window_.WriteShown(r.shown, written_); }
    QString Translated(const QString& text) const override { return LocalizedText(text); }

private:
    TFBottle& window_;
    SearchGraph graph_;
    std::size_t written_ = 0;
};

void TFBottle::Button6Click() {
    Button2Click(nullptr);
    progressPainted_.invalidate();
    SearchView view(*this);
    DiameterSearchResult r = SearchDiameters(ReadParameters(), model_, &view);
    model_ = std::move(r.model);
    view.Finish(r);
    // The pictures of the variants are drawn once, for the last one whose level fitted.
    if (r.lastFitted) {
        const DrawnVariant& v = *r.lastFitted;
        pendingImage3_ = {true, v.kk, v.heightFactor, v.height, v.level.y, DrawnHalfWidth(v.level, model_.profile.k)};
    }
    FlushDeferredImage3();
    // A graph drawn whole is drawn again when the window's size gives the graph a new picture.
    if (r.Reached(CalculationStep::FirstEvaluated))
        drawnSearch_ = r;
    else
        drawnSearch_.reset();
    if (r.error) RethrowTranslated(r.error);
}

void TFBottle::RedrawSearchGraph() {
    if (!drawnSearch_) return;
    try {
        SearchGraph(Image4->picture()).DrawAll(*drawnSearch_);
    } catch (const AppError&) {
        // A size at which the graph cannot be drawn leaves it blank; the search's results stand.
        drawnSearch_.reset();
    }
}

void TFBottle::Button3Click() {
    Button2Click(nullptr);
    Label74->setText(FormatDecimals(calccrit(StrToFloat(Edit2->text()) - 1), 3));
}

void TFBottle::Button8Click() {
    const BottleProfile& p = model_.profile;
    if (std::fabs(p.h - StrToFloat(Edit1->text())) <= 1) return;
    const bool rounded = CheckBox12->isChecked();
    auto write = [rounded](QLineEdit* edit, double value) {
        edit->setText(rounded ? FormatDecimals(value, 2) : FloatToStr(value));
    };
    write(Edit1, p.h);
    QLineEdit* diameters[6] = {Edit3, Edit5, Edit7, Edit9, Edit31, Edit33};
    QLineEdit* heights[6] = {Edit4, Edit6, Edit8, Edit10, Edit32, Edit34};
    for (int i = 0; i < 6; ++i) write(diameters[i], p.D[i]);
    for (int i = 0; i < 6; ++i) write(heights[i], p.H[i]);
}

void TFBottle::N1Click() { QApplication::clipboard()->setImage(Image4->picture()); }
