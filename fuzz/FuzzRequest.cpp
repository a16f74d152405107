// Request files (batch command, duty mode): any bytes are decoded and parsed, their
// [Parameters] are entered into an offscreen main window as a user would type them, and the full
// calculation runs. Nothing may fault, and no result the calculation writes may show "nan" or
// "inf": a value it cannot compute stops it with the standard message instead.

#include "FuzzMainWindow.h"
#include "FuzzSupport.h"
#include "platform/HeadlessServices.h"
#include "platform/IniFile.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"

namespace {

rz::fuzz::FuzzedMainWindow gMain;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gMain.Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rz::IniFile request = rz::ParseRequest(QStringLiteral("request.ini"), rz::fuzz::Bytes(data, size));
    rz::HeadlessServices headless;
    TFBottle* const window = gMain.Fresh();
    const rz::KeyValues entered = rz::SectionEntries(request, QStringLiteral("Parameters"));
    window->Guarded([&] {
        rz::ApplyControlValues(window, entered);
        window->Button2Click(nullptr);
    });
    for (const auto& [name, text] : rz::ControlValues(window)) {
        if (!rz::fuzz::ShowsNotANumber(text)) continue;
        // An edit shows what the request typed into it.
        bool typed = false;
        for (const auto& [key, value] : entered)
            typed = typed || (key.compare(name, Qt::CaseInsensitive) == 0 && value == text);
        RZ_FUZZ_CHECK(typed, name + QLatin1Char('=') + text);
    }
    return 0;
}
