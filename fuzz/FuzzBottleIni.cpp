// bottle.ini: any bytes in the file restore without fault (a line that is not a number stops the
// restore with the standard message); what a restore left is saved and restored again as the
// same controls; the full calculation that follows shows no "nan" or "inf" result.
#include <QFile>

#include "FuzzMainWindow.h"
#include "FuzzSupport.h"
#include "platform/HeadlessServices.h"
#include "platform/RequestParameters.h"

namespace {

rz::fuzz::FuzzedMainWindow gMain;

void WriteBottleIni(const QByteArray& bytes) {
    QFile file(QStringLiteral("bottle.ini"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gMain.Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rz::HeadlessServices headless;
    TFBottle* window = gMain.Fresh();
    WriteBottleIni(rz::fuzz::Bytes(data, size));
    if (window->Guarded([window] { window->N2Click(); })) {
        const rz::KeyValues restored = rz::ControlValues(window);
        RZ_FUZZ_CHECK(window->Guarded([window] { window->C1Click(); }), QStringLiteral("save failed"));
        window = gMain.Fresh();
        RZ_FUZZ_CHECK(window->Guarded([window] { window->N2Click(); }), QStringLiteral("a saved file did not restore"));
        const rz::KeyValues again = rz::ControlValues(window);
        for (size_t i = 0; i < restored.size() && i < again.size(); ++i)
            RZ_FUZZ_CHECK(restored[i] == again[i], restored[i].first + QLatin1Char('=') + restored[i].second +
                                                       QStringLiteral(" came back as ") + again[i].second);
    }
    window->Guarded([window] { window->Button2Click(nullptr); });
    for (const auto& [name, text] : rz::ControlValues(window))
        if (name.startsWith(QLatin1String("Label")))
            RZ_FUZZ_CHECK(!rz::fuzz::ShowsNotANumber(text), name + QLatin1Char('=') + text);
    return 0;
}
