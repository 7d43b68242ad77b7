#pragma once
// Thrown by the configuration and value-string readers when they were asked to
// throw; the text is the complete error, location chain included.
#include <exception>
#include <string>

namespace Quib {

class ParserException : public std::exception {
public:
    explicit ParserException(std::string text) : mText(std::move(text)) {}

    const std::string& GetText() const { return mText; }

    std::string mText;
};

} // namespace Quib
