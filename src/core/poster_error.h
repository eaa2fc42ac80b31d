#pragma once
// The one error type of the program: file and picture operations throw it with a text the user can read.

#include <QString>
#include <stdexcept>

class PosterError : public std::runtime_error {
public:
    explicit PosterError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

    // "<file>: <reason>", the form every file failure is shown in.
    static PosterError file(const QString& fileName, const QString& reason)
    {
        return PosterError(fileName + QStringLiteral(": ") + reason);
    }

    const QString& text() const { return text_; }

private:
    QString text_;
};
