#include "platform/NumberFormat.h"

#include <QLocale>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Errors.h"

namespace rz {
namespace {

// Calculations on several threads each set it to "." and read it: an atomic keeps that race-free.
std::atomic<char16_t> gSeparator{u'.'};

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Replaces the C locale's '.' by the process-wide separator.
QString WithSeparator(QString text) {
    const QChar separator = DecimalSeparator();
    if (separator != QLatin1Char('.')) text.replace(QLatin1Char('.'), separator);
    return text;
}

QString DropTrailingZeros(QString text) {
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return text;
    int end = text.size();
    while (end > point + 1 && text[end - 1] == QLatin1Char('0')) --end;
    if (end == point + 1) --end;
    text.truncate(end);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace

QChar DecimalSeparator() { return QChar(gSeparator.load(std::memory_order_relaxed)); }
void SetDecimalSeparator(QChar separator) { gSeparator.store(separator.unicode(), std::memory_order_relaxed); }

void InitNumberFormatFromLocale() {
    const QString point = QLocale::system().decimalPoint();
    SetDecimalSeparator(point.isEmpty() ? QLatin1Char('.') : point.front());
}

bool TryStrToFloat(const QString& text, double& value) {
    // Sign, digits with at most one separator, optional exponent; blanks around are allowed.
    int i = 0;
    const int n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    QByteArray plain;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) plain += char(text[i++].unicode());
    int digits = 0;
    while (i < n && text[i].unicode() < 128 && std::isdigit(text[i].unicode())) {
        plain += char(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == DecimalSeparator()) {
        plain += '.';
        ++i;
        while (i < n && text[i].unicode() < 128 && std::isdigit(text[i].unicode())) {
            plain += char(text[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0) return false;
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
    if (i != n) return false;
    const double parsed = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(parsed)) return false;
    value = parsed;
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
    if (i == n) return false;
    long long magnitude = 0;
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
        if (magnitude > 0x100000000LL) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (base == 10 && (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max()))
        return false;
    if (base == 16 && magnitude > 0xFFFFFFFFLL) return false;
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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15e", value);
    // Decide between plain and exponent form from the decimal exponent after rounding.
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    QString text;
    if (exponent >= 15 || exponent < -4) {
        std::snprintf(buffer, sizeof buffer, "%.14e", value);
        QString mantissa = QString::fromLatin1(buffer);
        const int e = mantissa.indexOf(QLatin1Char('e'));
        const int exp = mantissa.mid(e + 1).toInt();
        text = DropTrailingZeros(mantissa.left(e)) + QStringLiteral("E") + (exp < 0 ? QStringLiteral("-") : QString()) +
               QString::number(std::abs(exp));
    } else {
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        text = DropTrailingZeros(QString::fromLatin1(buffer));
    }
    return WithSeparator(text);
}

QString FormatDecimals(double value, int decimals) {
    char buffer[400];
    // glibc rounds the exact binary value, ties to even, as the display rule asks.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return WithSeparator(DropTrailingZeros(QString::fromLatin1(buffer)));
}

QString FormatFixed(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return WithSeparator(QString::fromLatin1(buffer));
}

QString IntToStr(std::int64_t value) { return QString::number(value); }

std::int64_t Round(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw EInvalidOp();
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int64_t Trunc(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw EInvalidOp();
    return static_cast<std::int64_t>(value);
}

}  // namespace rz
