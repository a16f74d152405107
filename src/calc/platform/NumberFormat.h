#pragma once
// Every conversion between numbers and texts. The decimal separator is "." whatever the system's
// locale says, and no conversion here reads the C library's locale: a Russian PC computes and
// writes the same digits as any other.
#include <QChar>
#include <QString>
#include <cstdint>

namespace rz {

constexpr QChar DecimalSeparator() { return QLatin1Char('.'); }

// Raise EConvertError with "'%s' is not a valid floating point value" / "... integer value".
double StrToFloat(const QString& text);
int StrToInt(const QString& text);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToInt(const QString& text, int& value);

// General format: shortest form, up to 15 significant digits.
QString FloatToStr(double value);
// At most `decimals` decimals, rounded half to even, trailing zeros dropped ("0.###" for 3).
QString FormatDecimals(double value, int decimals);
// Fixed `decimals` decimals (like "%.1f").
QString FormatFixed(double value, int decimals);
QString IntToStr(std::int64_t value);

// Nearest integer, ties to even; Trunc drops the fraction.
std::int64_t Round(double value);
std::int64_t Trunc(double value);

}  // namespace rz
