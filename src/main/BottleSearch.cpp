// The optimal diameter search, its graph, and the small commands around it.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include "main/BottleWindow.h"
#include "main/DiameterSearch.h"
#include "platform/Canvas.h"
#include "platform/CheckedMath.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "shell/FeatureHooks.h"
#include "shell/Localization.h"

using namespace rz;

namespace {

QString WithUnit(double value) {
    return FormatDecimals(value, 3) + QStringLiteral(" ") + LocalizedText(QStringLiteral("у.е."));
}

}  // namespace

void TFBottle::SetProgress(double x, double lo, double hi) {
    ProgressBar1->setValue(PixelOf((x - lo) / (hi - lo) * 100));
    // The search holds the event loop, so the bar is painted at once; a few times a second is
    // enough to show progress without costing the search its speed.
    if (!ProgressBar1->isVisible()) return;
    if (progressPainted_.isValid() && progressPainted_.elapsed() < 40) return;
    ProgressBar1->repaint();
    progressPainted_.start();
}

void TFBottle::Button6Click() {
    Button2Click(nullptr);
    model_.state.SearchActive = true;
    refresh_ddhh();
    const double dmax = model_.profile.Dmax;
    const double lo = Div(StrToFloat(Edit24->text()), dmax);
    const double hi = Div(StrToFloat(Edit25->text()), dmax);

    // Pictures of the variants are drawn once, for the last one evaluated, when the scan ends.
    deferImage3_ = true;
    struct DrawPendingOnExit {
        TFBottle* window;
        ~DrawPendingOnExit() { window->FlushDeferredImage3(); }
    } drawPending{this};

    progressPainted_.invalidate();
    const LocalMinima minima = ScanAndDrawGraph(lo, hi, dmax);
    Image4->update();
    ShowSearchResults(minima, dmax);
}

LocalMinima TFBottle::ScanAndDrawGraph(double lo, double hi, double dmax) {
    Canvas canvas(Image4->picture());
    const int w = canvas.Width(), h = canvas.Height();
    canvas.font.color = Colors::Black;
    canvas.brush = CanvasBrush{Colors::White, Qt::SolidPattern};
    canvas.FillRect(0, 0, w, h);
    canvas.pen = CanvasPen{Colors::Black, 1, Qt::SolidLine};
    canvas.brush.style = Qt::NoBrush;
    canvas.Rectangle(0, 0, w, h);
    canvas.brush.style = Qt::SolidPattern;

    // First pass: rank the minima. The criterion of a factor does not depend on what was
    // evaluated before it, so the drawing pass reuses these values.
    scanSettings_ = {true, std::nullopt};
    struct EndScanOnExit {
        ScanSettings& scan;
        ~EndScanOnExit() { scan = {}; }
    } endScan{scanSettings_};
    const std::vector<double> factors = ScanFactors(lo, hi);
    std::vector<double> criteria;
    criteria.reserve(factors.size());
    LocalMinima minima;
    double cmax = 0;
    for (double x : factors) {
        SetProgress(x, lo, hi);
        const double c = calccrit(x - 1);
        criteria.push_back(c);
        minima.Offer(x, c, StrToFloat(Edit44->text()));
        if (c >= cmax) cmax = c;
    }

    const double g = Div(h - 40, cmax - minima.Best1);
    auto row = [&](double c) { return h - PixelOf((c - minima.Best1) * g) - 20; };
    auto column = [&](double x) { return PixelOf((w - 10) * (x - lo) / (hi - lo)) + 10; };

    const double c0 = calccrit(0);
    canvas.pen = CanvasPen{Colors::Lime, 1, Qt::SolidLine};
    canvas.font.color = Colors::Lime;
    canvas.MoveTo(10, h - 20);
    canvas.LineTo(w - 10, h - 20);
    canvas.MoveTo(10, row(c0));
    canvas.LineTo(w - 10, row(c0));
    canvas.TextOut(30, h - 35, FormatDecimals(minima.Best1, 2));
    canvas.TextOut(30, row(c0) - 15, FormatDecimals(c0, 2));

    const double first = factors.empty() ? calccrit(lo - 1) : criteria.front();
    canvas.MoveTo(10, row(first));
    canvas.pen = CanvasPen{Colors::Blue, 1, Qt::SolidLine};
    canvas.font.color = Colors::Black;
    const int O = LabelPrecision(w);
    const double V = O / 100.0;
    for (size_t i = 0; i < factors.size(); ++i) {
        const double x = factors[i];
        SetProgress(x, lo, hi);
        const int px = column(x), py = row(criteria[i]);
        canvas.LineTo(px, py);
        if (i % 5 != 0) continue;
        canvas.TextOut(px, 1, FloatToStr(static_cast<double>(Round(O * x)) / O));
        const double diameter =
            V * (hi - lo) * dmax >= 20 ? Round(dmax * V * x) / V : Round(O / 10.0 * x * dmax) / V / 10;
        canvas.TextOut(px, h - 15, FloatToStr(diameter));
        const double fraction = (x - lo) / (hi - lo);
        canvas.TextOut(1, h - PixelOf((h - 40) * fraction) - 35,
                       FormatDecimals(minima.Best1 + fraction * (cmax - minima.Best1), 2));
        canvas.MoveTo(px, py);
    }
    return minima;
}

void TFBottle::ShowSearchResults(const LocalMinima& minima, double dmax) {
    refresh_ddhh();
    Label81->setText(WithUnit(minima.Best1));
    Label58->setText(FormatDecimals(dmax * minima.X1, 2));
    Label74->setText(FormatDecimals(calccrit(minima.X1 - 1), 2));
    Edit2->setText(FormatDecimals(minima.X1, 2));
    Label120->setText(WithUnit(minima.Best2));
    Label122->setText(WithUnit(minima.Best3));
    Label123->setText(FormatDecimals(minima.X2, 3));
    Label124->setText(FormatDecimals(minima.X3, 3));
    Label125->setText(FormatDecimals(minima.X1, 3));

    model_.state.SearchActive = false;
    Edit50->setText(FormatDecimals(model_.state.TurnAngle * 180 / std::numbers::pi, 1));
    PageControl1->setCurrentIndex(4);
    EnableOptimizationReport(this);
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
