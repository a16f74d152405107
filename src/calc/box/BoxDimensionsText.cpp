/*
 * Splits pasted dimension text into three numbers. ReadLeadingNumber reads one number from the
 * front and reports where it stopped, AdvanceToDigit skips from there to the next digit, and
 * ParseBoxDimensionsText alternates the two for length, width and height.
 */
#include "box/BoxDimensionsText.h"

#include <QByteArray>

namespace rz {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

}  // namespace

LeadingNumber ReadLeadingNumber(const QString& text) {
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    QByteArray mantissa;
    if (i < n && IsSign(text[i])) mantissa += static_cast<char>(text[i++].unicode());
    int digits = 0;
    auto readDigits = [&](QByteArray& into) {
        int count = 0;
        while (i < n && IsDigit(text[i])) {
            into += static_cast<char>(text[i++].unicode());
            ++count;
        }
        return count;
    };
    digits += readDigits(mantissa);
    if (i < n && text[i] == QLatin1Char('.')) {
        mantissa += '.';
        ++i;
        digits += readDigits(mantissa);
    }
    QByteArray exponent;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        QByteArray expSign;
        if (i < n && IsSign(text[i])) expSign += static_cast<char>(text[i++].unicode());
        QByteArray expDigits;
        // An E with no digits after it is still consumed, along with any sign, but adds no
        // exponent.
        if (readDigits(expDigits) > 0) exponent = 'e' + expSign + expDigits;
    }

    LeadingNumber number;
    // i is 0-based, so i + 1 is the 1-based stop. For example, "300x200x100" stops at 4, on the x.
    number.stop = i < n ? i + 1 : 0;
    // A lone sign or "." reads no digit and leaves the value at 0.
    if (digits > 0) {
        // Written in the C locale's syntax, so the conversion ignores the user's locale.
        if (mantissa.endsWith('.')) mantissa.chop(1);
        // A trailing "." is dropped first, so "5." converts as "5".
        number.value = (mantissa + exponent).toDouble();
    }
    return number;
}

QString AdvanceToDigit(const QString& text, int stop) {
    const int n = static_cast<int>(text.size());
    // With stop 4 on "300x200x100", position 4 sees x and position 5 sees 2, so "200x100" is
    // returned.
    int position = stop < 1 ? 1 : stop;
    while (position < n && !IsDigit(text[position - 1])) ++position;
    return text.mid(position - 1);
}

std::array<double, 3> ParseBoxDimensionsText(const QString& text) {
    std::array<double, 3> dimensions{};
    QString rest = text;
    LeadingNumber number = ReadLeadingNumber(rest);
    dimensions[0] = number.value;
    for (size_t k = 1; k < dimensions.size(); ++k) {
        // When the whole text was one number, stop is 0 and the same text is read again, so "500"
        // gives 500, 500, 500.
        rest = AdvanceToDigit(rest, number.stop);
        number = ReadLeadingNumber(rest);
        dimensions[k] = number.value;
    }
    return dimensions;
}

}  // namespace rz
