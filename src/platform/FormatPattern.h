#pragma once
// Texts built from a pattern and arguments in the manner of the classic Format: "%s", "%d",
// "%.1f" (fixed decimals with the process decimal separator) and "%%". Patterns come from
// language files too, so a pattern that does not fit its arguments raises EConvertError instead
// of printing garbage, and a real that is not finite raises EInvalidOp.
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace rz {

class FormatArg {
public:
    enum class Kind { Text, Integer, Real };

    FormatArg(const QString& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(int value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(std::int64_t value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(double value) : kind_(Kind::Real), real_(value) {}

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }

private:
    Kind kind_;
    QString text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
};

// "%s" takes a text, "%d" an integer, "%f" and "%.Nf" a real (two decimals when N is not given).
QString FormatPattern(const QString& pattern, std::initializer_list<FormatArg> args);

}  // namespace rz
