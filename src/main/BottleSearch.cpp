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
#include "platform/Canvas.h"
#include "platform/CheckedMath.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "shell/FeatureHooks.h"
#include "shell/Localization.h"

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
    explicit SearchView(TFBottle& window) : window_(window), canvas_(window.Image4->picture()) {
        w_ = canvas_.Width();
        h_ = canvas_.Height();
    }

    void Progress(double x, double lo, double hi) override { window_.SetProgress(x, lo, hi); }

    void Reached(CalculationStep step, const DiameterSearchResult& r) override {
        window_.WriteShown(r.shown, written_);
        switch (step) {
            case CalculationStep::SearchPrepared:
                ClearGraph();
                break;
            case CalculationStep::Scanned:
                scale_ = Div(h_ - 40, r.cmax - r.minima.Best1);
                break;
            case CalculationStep::EnteredEvaluated:
                DrawReferenceLines(r);
                break;
            case CalculationStep::FirstEvaluated:
                DrawCurve(r);
                window_.Image4->update();
                break;
            case CalculationStep::SearchShown:
                window_.PageControl1->setCurrentIndex(4);
                EnableOptimizationReport(&window_);
                break;
            default:
                break;
        }
    }

    void Finish(const DiameterSearchResult& r) { window_.WriteShown(r.shown, written_); }
    QString Translated(const QString& text) const override { return LocalizedText(text); }

private:
    int Row(const DiameterSearchResult& r, double c) const { return h_ - PixelOf((c - r.minima.Best1) * scale_) - 20; }
    int Column(const DiameterSearchResult& r, double x) const {
        return PixelOf((w_ - 10) * (x - r.lo) / (r.hi - r.lo)) + 10;
    }

    void ClearGraph() {
        canvas_.font.color = Colors::Black;
        canvas_.brush = CanvasBrush{Colors::White, Qt::SolidPattern};
        canvas_.FillRect(0, 0, w_, h_);
        canvas_.pen = CanvasPen{Colors::Black, 1, Qt::SolidLine};
        canvas_.brush.style = Qt::NoBrush;
        canvas_.Rectangle(0, 0, w_, h_);
        canvas_.brush.style = Qt::SolidPattern;
    }

    // The green lines: the best criterion and the entered design's.
    void DrawReferenceLines(const DiameterSearchResult& r) {
        const double c0 = r.enteredCriterion;
        canvas_.pen = CanvasPen{Colors::Lime, 1, Qt::SolidLine};
        canvas_.font.color = Colors::Lime;
        canvas_.MoveTo(10, h_ - 20);
        canvas_.LineTo(w_ - 10, h_ - 20);
        canvas_.MoveTo(10, Row(r, c0));
        canvas_.LineTo(w_ - 10, Row(r, c0));
        canvas_.TextOut(30, h_ - 35, FormatDecimals(r.minima.Best1, 2));
        canvas_.TextOut(30, Row(r, c0) - 15, FormatDecimals(c0, 2));
    }

    // The second pass: the curve with its labels, from the first pass's values.
    void DrawCurve(const DiameterSearchResult& r) {
        const double lo = r.lo, hi = r.hi, dmax = r.dmax;
        canvas_.MoveTo(10, Row(r, r.firstCriterion));
        canvas_.pen = CanvasPen{Colors::Blue, 1, Qt::SolidLine};
        canvas_.font.color = Colors::Black;
        const int O = LabelPrecision(w_);
        const double V = O / 100.0;
        for (size_t i = 0; i < r.factors.size(); ++i) {
            const double x = r.factors[i];
            window_.SetProgress(x, lo, hi);
            const int px = Column(r, x), py = Row(r, r.criteria[i]);
            canvas_.LineTo(px, py);
            if (i % 5 != 0) continue;
            canvas_.TextOut(px, 1, FloatToStr(static_cast<double>(Round(O * x)) / O));
            const double diameter =
                V * (hi - lo) * dmax >= 20 ? Round(dmax * V * x) / V : Round(O / 10.0 * x * dmax) / V / 10;
            canvas_.TextOut(px, h_ - 15, FloatToStr(diameter));
            const double fraction = (x - lo) / (hi - lo);
            canvas_.TextOut(1, h_ - PixelOf((h_ - 40) * fraction) - 35,
                            FormatDecimals(r.minima.Best1 + fraction * (r.cmax - r.minima.Best1), 2));
            canvas_.MoveTo(px, py);
        }
    }

    TFBottle& window_;
    Canvas canvas_;
    int w_ = 0, h_ = 0;
    double scale_ = 0;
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
    if (r.error) RethrowTranslated(r.error);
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
