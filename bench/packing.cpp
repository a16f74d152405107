// Speed of the palletizer window's drawing: one full paint (the layer plan and the stack picture)
// at the window's own size, for the default design and for a stack of about 20 000 small boxes on a
// big pallet. Prints the median of several paints, in wall-clock and in processor time, and the
// processor time per box of the stack picture; then the stack picture alone painted back to front
// (every box in turn) and front to back (hidden boxes skipped), which give the same pixels.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "main/BottleWindow.h"
#include "main/OpenerValues.h"
#include "bottle/PackagingModel.h"
#include "packing/PalletizerPreview.h"
#include "packing/RectPacking.h"
#include "platform/Canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPaints = 15;

struct PreviewInput {
    double innerLength, innerWidth, innerHeight, boardThickness, boardDensity;
    double palletLength, palletWidth, stackHeight, palletHeight;
};

PreviewInput DefaultDesign() {
    TFBottle window(TFBottle::Options{false, false, false});
    window.Button2Click(nullptr);
    const rz::OpenerValues v = rz::OpenerValues::Of(window);
    return {v.InnerBoxLength(), v.InnerBoxWidth(), v.InnerBoxHeight(),        v.BoardThickness(), v.BoardGrammage(),
            v.PalletLength(),   v.PalletWidth(),   v.StackHeightWithPallet(), rz::PalletOwnHeight};
}

volatile int g_sink;

// Processor time of this process: other work on a shared machine does not count.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median wall-clock and processor milliseconds of a drawing.
template <class Draw>
std::pair<double, double> Time(Draw&& draw) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < kPaints; ++i) {
        const auto start = Clock::now();
        const double cpuStart = CpuMs();
        draw();
        cpu.push_back(CpuMs() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return {Median(wall), Median(cpu)};
}

// The stack picture alone, as the window's right half draws it, painted each way.
void MeasureStackPainting(const QJsonObject& values, double usableHeight, int width, int height) {
    for (const auto& [label, painting] : {std::pair{"back to front", rz::StackPainting::BackToFront},
                                          std::pair{"front to back", rz::StackPainting::FrontToBack}}) {
        const auto [wallMs, cpuMs] = Time([&, painting = painting] {
            QImage stack(width, height, QImage::Format_RGB32);
            stack.fill(Qt::white);
            rz::Canvas canvas(stack);
            canvas.pen.color = QColor(255, 255, 0);
            canvas.brush.style = Qt::SolidPattern;
            rz::DrawPalletStack(canvas, width, height, values["FBoxLength"].toDouble(), values["FBoxWidth"].toDouble(),
                                values["FBoxHeight"].toDouble(), usableHeight, values["FOpt"].toDouble(),
                                values["FRenderPalletLength"].toDouble(), values["FRenderPalletWidth"].toDouble(), 150,
                                painting);
            g_sink = g_sink + static_cast<int>(stack.pixel(0, 0) & 1);
        });
        std::printf("    stack picture %dx%d painted %s: %.2f ms (processor %.2f ms)\n", width, height, label, wallMs,
                    cpuMs);
    }
}

void Measure(const char* name, const PreviewInput& in) {
    TPalletizerPreviewForm preview(nullptr, in.innerLength, in.innerWidth, in.innerHeight, in.boardThickness,
                                   in.boardDensity, in.palletLength, in.palletWidth, in.stackHeight, in.palletHeight);
    const QJsonObject values = preview.Inspect()["values"].toObject();
    const double boxes = rz::StackPictureBoxCount(
        values["FBoxLength"].toDouble(), values["FBoxWidth"].toDouble(), values["FBoxHeight"].toDouble(),
        std::max(0.0, in.stackHeight - in.palletHeight), values["FOpt"].toDouble(),
        values["FRenderPalletLength"].toDouble(), values["FRenderPalletWidth"].toDouble());

    QImage picture;
    const auto [wallMs, cpuMs] = Time([&] {
        picture = preview.Picture();
        g_sink = g_sink + static_cast<int>(picture.pixel(0, 0) & 1);
    });
    std::printf("%s: %dx%d, %.0f boxes in the stack: paint %.2f ms (processor %.2f ms), %.2f us per box\n", name,
                picture.width(), picture.height(), boxes, wallMs, cpuMs, boxes > 0 ? cpuMs * 1000 / boxes : 0.0);
    // The right half less the title and the caption.
    MeasureStackPainting(values, std::max(0.0, in.stackHeight - in.palletHeight), picture.width() - picture.width() / 2,
                         picture.height() - 38);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Measure("default design", DefaultDesign());
    // 33 x 33 boxes of 60 mm a layer, 20 layers of 100 mm: 21 780 boxes.
    Measure("small boxes on a big pallet", PreviewInput{60, 60, 100, 0, 0, 2000, 2000, 2150, 150});
    return 0;
}
