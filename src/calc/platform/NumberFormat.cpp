/*
 * Converts between numbers and texts with "." as the only decimal separator, whatever the locale.
 * Parsing scans the text by hand into a plain ASCII copy (sign, digits, one point, exponent) and
 * passes that to std::from_chars. LeadingExponent then tells an underflow, which is read as zero,
 * from an overflow, which fails. Integers are decimal, or hexadecimal after "$" or "0x".
 * Formatting goes through std::to_chars in Fixed and Scientific: FloatToStr picks one of them by
 * the rounded decimal exponent, and DropTrailingZeros trims the fraction. The Str* functions raise
 * EConvertError where the Try* functions return false.
 */
#include "platform/NumberFormat.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Errors.h"

namespace rz {
namespace {

// Only space and tab count as blanks, so a newline or other whitespace around a number makes it
// invalid.
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Expects a number without exponent: "1.2300" becomes "1.23", "5.000" becomes "5", and a text
// without a point is returned unchanged.
QString DropTrailingZeros(QString text) {
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return text;
    int end = text.size();
    while (end > point + 1 && text[end - 1] == QLatin1Char('0')) --end;
    // When no decimals are left, the point goes too.
    if (end == point + 1) --end;
    text.truncate(end);
    // A small negative value rounded to zero, e.g. -0.001 with two decimals, gives "-0.00", which
    // is trimmed to "-0".
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

// The decimal exponent of the first significant digit of a plain number ("0.00123e4" gives 1): the
// side a number out of the double's range lies on.
long LeadingExponent(const QByteArray& plain) {
    long exponent = 0;
    int point = -1;
    int first = -1;
    int i = 0;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        if (plain[i] == '.')
            point = i;
        else if (first < 0 && plain[i] >= '1' && plain[i] <= '9')
            first = i;
    }
    // Far beyond any double's range either way; kept small so that the sum below cannot overflow.
    if (i < plain.size()) exponent = std::clamp(std::strtol(plain.constData() + i + 1, nullptr, 10), -100000L, 100000L);
    // A number of zeros only has no side to decide.
    if (first < 0) return 0;
    const int pointAt = point < 0 ? i : point;
    // With digits before the point, the exponent rises by their count minus one. With the point
    // before the first digit, it falls by the zeros between them plus one. So "123.4" gives 3 - 0
    // - 1 = 2, and "0.00123" gives 1 - 4 = -3.
    return exponent + (first < pointAt ? pointAt - first - 1 : pointAt - first);
}

// printf's fixed and exponent forms as the C locale writes them, whatever the process locale.
QString Fixed(double value, int decimals) {
    // 400 bytes hold the fixed form of any double with a moderate number of decimals. When they do
    // not, to_chars fails and Qt's own formatting is used instead.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
}

QString Scientific(double value, int decimals) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    // On failure the text is empty; 64 bytes hold any double with the 15 decimals FloatToStr asks
    // for.
    return QString::fromLatin1(buffer, error == std::errc() ? static_cast<int>(end - buffer) : 0);
}

}  // namespace

bool TryStrToFloat(const QString& text, double& value) {
    // Sign, digits with at most one separator, optional exponent; blanks around are allowed.
    int i = 0;
    const int n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    // Holds only ASCII, so from_chars can read it and the point is always '.'.
    QByteArray plain;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) plain += char(text[i++].unicode());
    int digits = 0;
    // The value is checked to be below 128 first because std::isdigit is undefined outside
    // unsigned char; this also keeps non-ASCII digits out.
    while (i < n && text[i].unicode() < 128 && std::isdigit(text[i].unicode())) {
        plain += char(text[i++].unicode());
        ++digits;
    }
    // "5." and ".5" are both accepted; "." alone fails below for having no digits.
    if (i < n && text[i] == DecimalSeparator()) {
        plain += '.';
        ++i;
        while (i < n && text[i].unicode() < 128 && std::isdigit(text[i].unicode())) {
            plain += char(text[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0) return false;
    // An "e" must be followed by at least one digit, so "1e" and "1e+" fail.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) plain += char(text[i++].unicode());
        int expDigits = 0;
        while (i < n && text[i].unicode() < 128 && std::isdigit(text[i].unicode())) {
            plain += char(text[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    while (i < n && IsBlank(text[i])) ++i;
    // Anything left over, such as the comma of "1,5", makes the text invalid.
    if (i != n) return false;
    const char* first = plain.constData();
    const char* last = first + plain.size();
    // std::from_chars does not accept a leading '+', so the sign is taken off and put back on the
    // result.
    const bool negative = *first == '-';
    if (*first == '+' || negative) ++first;
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    // "1e-400" is out of range with a leading exponent of -400 and becomes 0; "1e400" is out of
    // range upward and fails.
    if (error == std::errc::result_out_of_range && LeadingExponent(plain) < 0)
        parsed = 0;  // below the smallest double: zero, as the C library reads it
    else if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

double StrToFloat(const QString& text) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToInt(const QString& text, int& value) {
    // Leading blanks, a sign, decimal digits or hexadecimal after '$' or '0x'; nothing after.
    int i = 0;
    const int n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    // The sign comes before the prefix: "-$FF" reads as -255.
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) negative = text[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // An empty text, a lone sign or a bare prefix has no digits and fails.
    if (i == n) return false;
    long long magnitude = 0;
    // Every character up to the end must be a digit of the base, so trailing blanks fail here,
    // unlike in TryStrToFloat.
    for (; i < n; ++i) {
        const ushort u = text[i].unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + d;
        // Stopping just above 2^32 keeps the sum from overflowing long long however many digits
        // follow, while still exceeding both limits checked below.
        if (magnitude > 0x100000000LL) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // A decimal value must fit an int: "-2147483648" passes, "2147483648" fails.
    if (base == 10 && (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max()))
        return false;
    if (base == 16 && magnitude > 0xFFFFFFFFLL) return false;
    // Hexadecimal may use all 32 bits: "$FFFFFFFF" passes the check and, cut to the int's 32 bits,
    // becomes -1.
    value = static_cast<int>(static_cast<std::int64_t>(signedValue));
    return true;
}

int StrToInt(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    // Decide between plain and exponent form from the decimal exponent after rounding.
    const QString rounded = Scientific(value, 15);
    const int exponent = rounded.mid(rounded.indexOf(QLatin1Char('e')) + 1).toInt();
    // 123.456 has exponent 2 and is written plain as Fixed(value, 12), trimmed to "123.456". 1e15
    // gives "1E15", 0.0001 stays "0.0001", and 0.00001 gives "1E-5".
    if (exponent >= 15 || exponent < -4) {
        const QString mantissa = Scientific(value, 14);
        const int e = mantissa.indexOf(QLatin1Char('e'));
        const int exp = mantissa.mid(e + 1).toInt();
        // Capital E, no plus sign and no leading zeros in the exponent, e.g. "1.5E-7".
        return DropTrailingZeros(mantissa.left(e)) + QStringLiteral("E") + (exp < 0 ? QStringLiteral("-") : QString()) +
               QString::number(std::abs(exp));
    }
    // 14 - exponent decimals give 15 significant digits; from exponent 14 on, no decimal remains.
    return DropTrailingZeros(Fixed(value, std::max(0, 14 - exponent)));
}

// Both round the exact binary value, ties to even, as the display rule asks.
QString FormatDecimals(double value, int decimals) { return DropTrailingZeros(Fixed(value, decimals)); }

// Keeps trailing zeros: 2.5 with two decimals gives "2.50".
QString FormatFixed(double value, int decimals) { return Fixed(value, decimals); }

QString IntToStr(std::int64_t value) { return QString::number(value); }

// 9.2e18 lies just under the largest 64-bit integer, so the conversion below stays defined.
// nearbyint in the default rounding mode sends 2.5 to 2 and 3.5 to 4.
std::int64_t Round(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw EInvalidOp();
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// The cast drops the fraction toward zero: -2.7 gives -2.
std::int64_t Trunc(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw EInvalidOp();
    return static_cast<std::int64_t>(value);
}

}  // namespace rz
