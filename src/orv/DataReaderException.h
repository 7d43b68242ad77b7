#pragma once
// Thrown by every failed read of binary data: a damaged or truncated stream,
// an unknown object id, a count out of range, or (from record routines) a
// version newer than the reader knows.
#include <exception>
#include <string>
#include <utility>

namespace Quib {

class DataReaderException : public std::exception {
public:
    explicit DataReaderException(std::string text = std::string()) : mText(std::move(text)) {}
    const std::string& GetText() const { return mText; }

private:
    std::string mText;
};

} // namespace Quib
