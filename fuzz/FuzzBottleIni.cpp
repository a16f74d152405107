// bottle.ini: any bytes in the file restore without fault (a line that is not a number stops the
// restore with the standard message); what a restore left is saved and restored again as the
// same controls; the full calculation that follows shows no "nan" or "inf" result.
#include <QFile>

#include "FuzzSupport.h"
#include "main/BottleWindow.h"
#include "platform/HeadlessServices.h"
#include "requests/RequestParameters.h"

namespace {

TFBottle* gWindow = nullptr;
rz::KeyValues gDefaults;

void WriteBottleIni(const QByteArray& bytes) {
    QFile file(QStringLiteral("bottle.ini"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gWindow = new TFBottle(TFBottle::Options{false, false, false});
    gDefaults = rz::ControlValues(gWindow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rz::HeadlessServices headless;
    rz::ApplyControlValues(gWindow, gDefaults);
    WriteBottleIni(rz::fuzz::Bytes(data, size));
    if (gWindow->Guarded([] { gWindow->N2Click(); })) {
        const rz::KeyValues restored = rz::ControlValues(gWindow);
        RZ_FUZZ_CHECK(gWindow->Guarded([] { gWindow->C1Click(); }), QStringLiteral("save failed"));
        rz::ApplyControlValues(gWindow, gDefaults);
        RZ_FUZZ_CHECK(gWindow->Guarded([] { gWindow->N2Click(); }), QStringLiteral("a saved file did not restore"));
        const rz::KeyValues again = rz::ControlValues(gWindow);
        for (size_t i = 0; i < restored.size() && i < again.size(); ++i)
            RZ_FUZZ_CHECK(restored[i] == again[i], restored[i].first + QLatin1Char('=') + restored[i].second +
                                                       QStringLiteral(" came back as ") + again[i].second);
    }
    gWindow->Guarded([] { gWindow->Button2Click(nullptr); });
    for (const auto& [name, text] : rz::ControlValues(gWindow))
        if (name.startsWith(QLatin1String("Label")))
            RZ_FUZZ_CHECK(!rz::fuzz::ShowsNotANumber(text), name + QLatin1Char('=') + text);
    return 0;
}
