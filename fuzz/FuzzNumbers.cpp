// Numbers typed by the user, read from request, settings and bottle.ini files: StrToFloat and
// StrToInt must accept or refuse without fault, and what they accept must come back from the
// display formats (general, "0.###"-style decimals, "%.Nf") as the same number.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace {

// The number a formatted text reads back as; the format must give a readable number.
double ReadBack(const QString& text, const char* format) {
    double back = 0;
    RZ_FUZZ_CHECK(rz::TryStrToFloat(text, back), QStringLiteral("%1 gave '%2'").arg(QLatin1String(format), text));
    return back;
}

void CheckFloat(double value, int decimals) {
    RZ_FUZZ_CHECK(std::isfinite(value), QString::number(value));
    const double scale = std::max(std::fabs(value), 1e-300);
    // Fifteen significant digits round the doubles next to the largest one up past it: that text
    // reads as the standard conversion error, as any number out of range does.
    const QString generalText = rz::FloatToStr(value);
    double general = 0;
    if (rz::TryStrToFloat(generalText, general)) {
        RZ_FUZZ_CHECK(std::fabs(general - value) <= 1e-14 * scale || std::fabs(general - value) < 1e-320, generalText);
    } else {
        RZ_FUZZ_CHECK(std::fabs(value) > 1.7976931348623e308, generalText);
    }
    const double half = 0.5 * std::pow(10.0, -decimals);
    const double fixed = ReadBack(rz::FormatFixed(value, decimals), "fixed");
    RZ_FUZZ_CHECK(std::fabs(fixed - value) <= half + 1e-15 * scale, rz::FormatFixed(value, decimals));
    const double shortest = ReadBack(rz::FormatDecimals(value, decimals), "decimals");
    RZ_FUZZ_CHECK(std::fabs(shortest - value) <= half + 1e-15 * scale, rz::FormatDecimals(value, decimals));
    try {
        const std::int64_t rounded = rz::Round(value);
        RZ_FUZZ_CHECK(std::fabs(static_cast<double>(rounded) - value) <= 0.5 + 1e-9 * scale, QString::number(value));
        const std::int64_t truncated = rz::Trunc(value);
        RZ_FUZZ_CHECK(std::fabs(static_cast<double>(truncated)) <= std::fabs(value), QString::number(value));
    } catch (const rz::EInvalidOp&) {
        RZ_FUZZ_CHECK(std::fabs(value) >= 9.2e18, QString::number(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    return 0;
}

// First byte: the decimals of the fixed formats (0 to 15);
// the rest: the text, as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int decimals = data[0] & 0x0F;
    const QString text = QString::fromUtf8(rz::fuzz::Bytes(data + 1, size - 1));

    double value = 0;
    const bool isFloat = rz::TryStrToFloat(text, value);
    try {
        RZ_FUZZ_CHECK(rz::StrToFloat(text) == value && isFloat, text);
        CheckFloat(value, decimals);
    } catch (const rz::EConvertError& e) {
        RZ_FUZZ_CHECK(!isFloat, text);
        RZ_FUZZ_CHECK(e.text().contains(QStringLiteral("is not a valid floating point value")), e.text());
    }

    int integer = 0;
    const bool isInt = rz::TryStrToInt(text, integer);
    try {
        RZ_FUZZ_CHECK(rz::StrToInt(text) == integer && isInt, text);
        RZ_FUZZ_CHECK(rz::StrToInt(rz::IntToStr(integer)) == integer, text);
    } catch (const rz::EConvertError& e) {
        RZ_FUZZ_CHECK(!isInt, text);
    }

    // Any bit pattern of a double that is a number goes through the formats as well.
    if (size >= 9) {
        double raw = 0;
        std::memcpy(&raw, data + 1, sizeof raw);
        if (std::isfinite(raw)) CheckFloat(raw, decimals);
    }
    return 0;
}
