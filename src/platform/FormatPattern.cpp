/*
 * Expands a pattern by walking it one character at a time, copying plain characters and consuming
 * one argument, in order, for each conversion. A conversion is '%', an optional '.' with one to
 * three digits (at most 18), and a type letter whose kind must match the argument. Any mismatch,
 * bad precision or missing argument raises EConvertError. Arguments left over at the end are
 * ignored.
 */
#include "platform/FormatPattern.h"

#include <cmath>
#include <vector>

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

// Used by "%f" when no precision is given.
constexpr int kDefaultDecimals = 2;
constexpr int kMostDecimals = 18;

[[noreturn]] void Incompatible(const QString& pattern) {
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

}  // namespace

QString FormatPattern(const QString& pattern, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> arguments(args);
    QString result;
    size_t next = 0;
    const int n = pattern.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        // A '%' as the last character has no type letter.
        if (++i >= n) Incompatible(pattern);
        if (pattern[i] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            continue;
        }
        int decimals = -1;
        // Example "%.1f": the loop reads '1' and stops on 'f' with decimals 1. In "%.1234f" the
        // loop stops after three digits, so '4' becomes the type letter and the pattern is
        // rejected.
        if (pattern[i] == QLatin1Char('.')) {
            decimals = 0;
            int digits = 0;
            while (++i < n && pattern[i].isDigit() && digits < 3) {
                decimals = decimals * 10 + pattern[i].digitValue();
                ++digits;
            }
            // This also rejects "%.25f" (over 18) and a pattern that ends right after the digits.
            if (digits == 0 || i >= n || decimals > kMostDecimals) Incompatible(pattern);
        }
        if (next >= arguments.size()) throw EConvertError(QStringLiteral("No argument for format '%1'").arg(pattern));
        const FormatArg& arg = arguments[next++];
        // Lowering the letter makes "%S", "%D" and "%F" valid too. Only 'f' accepts a precision.
        const QChar type = pattern[i].toLower();
        if (type == QLatin1Char('s') && decimals < 0 && arg.kind() == FormatArg::Kind::Text) {
            result += arg.text();
        } else if (type == QLatin1Char('d') && decimals < 0 && arg.kind() == FormatArg::Kind::Integer) {
            result += IntToStr(arg.integer());
        } else if (type == QLatin1Char('f') && arg.kind() == FormatArg::Kind::Real) {
            // A number that is not finite comes from a faulty calculation: it is never shown.
            if (!std::isfinite(arg.real())) throw EInvalidOp();
            result += FormatFixed(arg.real(), decimals < 0 ? kDefaultDecimals : decimals);
        } else {
            Incompatible(pattern);
        }
    }
    return result;
}

}  // namespace rz
