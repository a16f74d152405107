// The server's calculation body: any bytes, as JSON or as a design file's text, are taken or
// refused with a problem (no other failure); a body taken names only input controls with values
// free of line breaks, makes a request whose [Parameters] hold exactly those entries, and its
// design calculates without a fault showing "nan" or "inf". No server is started.
#include "FuzzSupport.h"
#include "bottle/FullCalculation.h"
#include "bottle/ControlValues.h"
#include "bottle/DesignParameters.h"
#include "server/CalculationInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the media type, the rest is the body.
    const std::string type = data[0] & 1 ? "application/json" : "text/plain";
    rz::server::CalculationInput input;
    try {
        input = rz::server::ParseCalculationBody(rz::fuzz::Bytes(data + 1, size - 1), type);
    } catch (const rz::server::InputRefusal& refusal) {
        RZ_FUZZ_CHECK(refusal.status == 400 && !refusal.type.isEmpty(), refusal.detail);
        return 0;
    }
    for (const auto& [control, value] : input.parameters) {
        RZ_FUZZ_CHECK(rz::FindInputControl(control).Found(), control);
        RZ_FUZZ_CHECK(!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')), control);
    }
    const rz::KeyValues written = rz::SectionEntries(input.Request(), QStringLiteral("Parameters"));
    RZ_FUZZ_CHECK(written.size() == input.parameters.size(), QStringLiteral("%1 lines written").arg(written.size()));
    for (std::size_t i = 0; i < written.size(); ++i)
        RZ_FUZZ_CHECK(written[i].first == input.parameters[i].first &&
                          written[i].second == input.parameters[i].second.trimmed(),
                      written[i].first + QLatin1Char('=') + written[i].second);
    // The densest layer's solver takes up to its fixed budget of steps (seconds under the
    // sanitizers): its time is its own targets' matter, and a request's time limit bounds it in the
    // server. Here the three-block count stands in.
    rz::DesignParameters design = rz::server::DesignOf(input.parameters);
    design.densestLayer = false;
    const rz::FullCalculationResult result = rz::FullCalculation(design);
    for (const rz::ShownValue& shown : result.shown)
        RZ_FUZZ_CHECK(!rz::fuzz::ShowsNotANumber(shown.text), QLatin1String(shown.control) + QLatin1Char('=') + shown.text);
    return 0;
}
