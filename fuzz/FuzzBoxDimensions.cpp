// The GOST window's clipboard import: any text on the clipboard gives three box dimensions that
// are numbers, written into the window's edits in a form that reads back as the same numbers; the
// calculation that may follow faults only with the standard messages.
#include <QClipboard>
#include <QLineEdit>
#include <cmath>

#include "FuzzSupport.h"
#include "box/BoxDimensionsText.h"
#include "box/Gost9142Form.h"
#include "platform/CommandGuard.h"
#include "platform/HeadlessServices.h"
#include "platform/NumberFormat.h"

namespace {
TFGOST914290* gWindow = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gWindow = new TFGOST914290;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(rz::fuzz::Bytes(data, size));
    const std::array<double, 3> dimensions = rz::ParseBoxDimensionsText(text);
    for (double d : dimensions) RZ_FUZZ_CHECK(std::isfinite(d), text);

    rz::HeadlessServices headless;
    QApplication::clipboard()->setText(text);
    rz::RunGuarded(gWindow, [] { gWindow->N1Click(); });
    if (QApplication::clipboard()->text().isEmpty()) {
        RZ_FUZZ_CHECK(headless.messages.size() == 1, text);
        return 0;
    }
    QLineEdit* edits[] = {gWindow->Edit1, gWindow->Edit2, gWindow->Edit3};
    for (int i = 0; i < 3; ++i) {
        double shown = 0;
        RZ_FUZZ_CHECK(rz::TryStrToFloat(edits[i]->text(), shown), edits[i]->text());
        RZ_FUZZ_CHECK(std::fabs(shown - dimensions[i]) <= 1e-14 * std::fabs(dimensions[i]), edits[i]->text());
    }
    rz::RunGuarded(gWindow, [] { gWindow->Button1Click(); });
    return 0;
}
