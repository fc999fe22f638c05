#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// One problem found in a ZLM text: the source it was written in, its line within that
// source, its column and the message. Never changed after make.
class ZLMParseError {
public:
    // For make; stores the fields.
    ZLMParseError(std::string source, std::uint64_t line, std::uint64_t pos, std::string message);

    // A new error; the strings are taken over, nothing is checked.
    static std::shared_ptr<ZLMParseError> make(std::string source, std::uint64_t line, std::uint64_t pos,
                                               std::string message);

    const std::string& source() const noexcept { return source_; }
    std::uint64_t line() const noexcept { return line_; }
    std::uint64_t pos() const noexcept { return pos_; }
    const std::string& message() const noexcept { return message_; }

    // "<source>:<line>:<pos>: <message>", with nothing added to the message.
    std::string representation() const;

    // Field by field: source, line, pos, message (strings as unsigned bytes).
    bool operator<(const ZLMParseError& other) const noexcept;

private:
    std::string source_;
    std::uint64_t line_;
    std::uint64_t pos_;
    std::string message_;
};

}  // namespace Zorun
