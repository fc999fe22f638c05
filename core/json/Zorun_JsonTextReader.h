#pragma once

#include <string>
#include <string_view>

namespace Zorun {

class JsonValueBuilder;

// Reads JSON text and hands its events to a value builder, as the JSON library's
// parser would hand them: one value and nothing after it but blanks; numbers without a
// fraction or exponent as unsigned (or, with a minus, signed) integers, the others as
// the double nearest to them; strings with their escapes decoded. It reads only what
// the library reads the same way and gives up (returns false) at anything else: text
// the library refuses, a byte-order mark, an integer beyond 64 bits, a double beyond
// the range, or a builder that gives up. One reader reads one text.
class JsonTextReader {
public:
    JsonTextReader(std::string_view text, JsonValueBuilder& builder) noexcept
        : next_(text.data()), end_(text.data() + text.size()), builder_(builder) {}

    // Whether the whole text was read, every event taken.
    bool read();

private:
    bool value();
    bool object();
    bool array();
    bool number();
    // Whether the closing bracket follows the opening one (and is read).
    bool empty(char closing);
    // After a member or an element: a comma (more set) or the closing bracket read.
    bool separator(char closing, bool& more);
    // The string whose opening quote was read, into text.
    bool string(std::string& text);
    bool escape(std::string& text);
    bool literal(std::string_view word);
    void skipBlanks() noexcept;

    const char* next_;
    const char* const end_;
    JsonValueBuilder& builder_;
    std::string text_;
};

}  // namespace Zorun
