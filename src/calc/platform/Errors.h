#pragma once
// Errors that end a command. Their texts are the ones the user sees in the message box.
#include <QString>
#include <stdexcept>

namespace rz {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// A text that is not a number.
class EConvertError : public AppError {
public:
    using AppError::AppError;
};

// x / 0.
class EZeroDivide : public AppError {
public:
    EZeroDivide() : AppError(QStringLiteral("Floating point division by zero")) {}
};

// 0 / 0, square root of a negative number, arcsine outside [-1, 1], logarithm of x <= 0.
class EInvalidOp : public AppError {
public:
    EInvalidOp() : AppError(QStringLiteral("Invalid floating point operation")) {}
};

// A result too large for a double.
class EOverflow : public AppError {
public:
    EOverflow() : AppError(QStringLiteral("Floating point overflow")) {}
};

// A file that cannot be created, read or written.
class EInOutError : public AppError {
public:
    using AppError::AppError;
};

}  // namespace rz
