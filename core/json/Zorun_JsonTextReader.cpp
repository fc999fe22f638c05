/*
 * Walks JSON text once from front to back by recursive descent and reports what it finds to a
 * value builder, storing no document of its own. After read starts it, value picks a method by the
 * first character, and object and array call value again for what they hold. All methods share the
 * cursor next_, and each leaves it just behind what it took. A false from a method or from the
 * builder is passed straight up and ends the reading, so nothing is retried and the cursor then
 * has no further use.
 */
#include "core/json/Zorun_JsonTextReader.h"

#include "core/foundation/Zorun_Utf8.h"
#include "core/json/Zorun_JsonValueBuilder.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace Zorun {

namespace {

// The JSON library's event interface uses this value for a container whose size is not known
// beforehand, as here, where elements are counted only by reading them.
constexpr std::size_t TextReaderNoCount = static_cast<std::size_t>(-1);

// The value of a hexadecimal digit, or -1.
int textReaderHexDigit(char digit) noexcept {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// Picks the shortest UTF-8 form for the code point. For 0x20AC the three-byte branch gives 0xE0 |
// 2, 0x80 | 0x02 and 0x80 | 0x2C, which is E2 82 AC. Surrogate halves are not checked here; escape
// refuses or joins them before it calls.
void textReaderAppendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool textReaderIsDigit(char character) noexcept {
    return character >= '0' && character <= '9';
}

}  // namespace

bool JsonTextReader::read() {
    if (end_ - next_ >= 3 && next_[0] == '\xEF' && next_[1] == '\xBB' && next_[2] == '\xBF') {
        return false;
    }
    if (!value()) {
        return false;
    }
    // Blanks may follow the value but nothing else may: "1 2" stops at the 2 and is refused.
    skipBlanks();
    return next_ == end_;
}

void JsonTextReader::skipBlanks() noexcept {
    while (next_ != end_ && (*next_ == ' ' || *next_ == '\n' || *next_ == '\r' || *next_ == '\t')) {
        ++next_;
    }
}

// Recursion through object and array is limited only by the builder, whose start_object and
// start_array return false at its maximum depth. Characters that open no other kind go to number,
// which refuses them unless they are a minus or a digit.
bool JsonTextReader::value() {
    skipBlanks();
    if (next_ == end_) {
        return false;
    }
    switch (*next_) {
        case '{': return object();
        case '[': return array();
        case '"':
            ++next_;
            // The one buffer text_ serves keys and values alike. That works because object hands a
            // key to the builder before it reads the member's value, which may overwrite the
            // buffer.
            return string(text_) && builder_.string(text_);
        case 't': return literal("true") && builder_.boolean(true);
        case 'f': return literal("false") && builder_.boolean(false);
        case 'n': return literal("null") && builder_.null();
        default: return number();
    }
}

// Only the word itself is compared. In "truex" the word is accepted here, and the x is then
// refused by separator or by the end check in read.
bool JsonTextReader::literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - next_) < word.size() || std::string_view(next_, word.size()) != word) {
        return false;
    }
    next_ += word.size();
    return true;
}

// On false the cursor rests on the first non-blank character, so the caller goes on from there.
bool JsonTextReader::empty(char closing) {
    skipBlanks();
    if (next_ != end_ && *next_ == closing) {
        ++next_;
        return true;
    }
    return false;
}

// A comma does not have to be followed by a valid element here. In "[1,]" the next round of the
// loop calls value on the bracket and fails, and in an object the missing quote fails.
bool JsonTextReader::separator(char closing, bool& more) {
    skipBlanks();
    if (next_ == end_) {
        return false;
    }
    more = *next_ == ',';
    if (!more && *next_ != closing) {
        return false;
    }
    ++next_;
    return true;
}

bool JsonTextReader::object() {
    ++next_;
    if (!builder_.start_object(TextReaderNoCount)) {
        return false;
    }
    bool more = !empty('}');
    while (more) {
        skipBlanks();
        if (next_ == end_ || *next_ != '"') {
            return false;
        }
        ++next_;
        if (!string(text_) || !builder_.key(text_)) {
            return false;
        }
        skipBlanks();
        if (next_ == end_ || *next_ != ':') {
            return false;
        }
        ++next_;
        if (!value() || !separator('}', more)) {
            return false;
        }
    }
    return builder_.end_object();
}

bool JsonTextReader::array() {
    ++next_;
    if (!builder_.start_array(TextReaderNoCount)) {
        return false;
    }
    bool more = !empty(']');
    while (more) {
        if (!value() || !separator(']', more)) {
            return false;
        }
    }
    return builder_.end_array();
}

bool JsonTextReader::string(std::string& text) {
    // The builder may have moved the previous contents out of this string, so it must be cleared
    // before it is used again.
    text.clear();
    bool beyondAscii = false;
    while (true) {
        // Plain characters are found as a run and appended in one go; only a quote, a backslash or
        // a raw control character ends a run.
        const char* run = next_;
        while (next_ != end_) {
            const auto byte = static_cast<unsigned char>(*next_);
            if (byte == '"' || byte == '\\' || byte < 0x20) {
                break;
            }
            beyondAscii |= byte >= 0x80;
            ++next_;
        }
        text.append(run, static_cast<std::size_t>(next_ - run));
        if (next_ == end_ || static_cast<unsigned char>(*next_) < 0x20) {
            return false;
        }
        if (*next_ == '"') {
            ++next_;
            // Validity is checked once, over the decoded text, and only if a raw byte of 0x80 or
            // above was seen. Escapes need no check, since they append complete UTF-8 sequences.
            return !beyondAscii || isValidUtf8(text);
        }
        ++next_;
        if (!escape(text)) {
            return false;
        }
    }
}

bool JsonTextReader::escape(std::string& text) {
    if (next_ == end_) {
        return false;
    }
    const char kind = *next_++;
    switch (kind) {
        case '"': text.push_back('"'); return true;
        case '\\': text.push_back('\\'); return true;
        case '/': text.push_back('/'); return true;
        case 'b': text.push_back('\b'); return true;
        case 'f': text.push_back('\f'); return true;
        case 'n': text.push_back('\n'); return true;
        case 'r': text.push_back('\r'); return true;
        case 't': text.push_back('\t'); return true;
        case 'u': break;
        default: return false;
    }
    // Reads four hex digits as one UTF-16 unit, or gives -1 if fewer than four characters are left
    // or one is no hex digit.
    const auto unit = [this]() -> std::int32_t {
        if (end_ - next_ < 4) {
            return -1;
        }
        std::int32_t number = 0;
        for (int index = 0; index < 4; ++index) {
            const int digit = textReaderHexDigit(*next_++);
            if (digit < 0) {
                return -1;
            }
            number = number * 16 + digit;
        }
        return number;
    };
    const std::int32_t first = unit();
    // A low surrogate with no high one before it stands for no character.
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) {
        return false;
    }
    if (first < 0xD800 || first > 0xDBFF) {
        textReaderAppendUtf8(text, static_cast<std::uint32_t>(first));
        return true;
    }
    if (end_ - next_ < 2 || next_[0] != '\\' || next_[1] != 'u') {
        return false;
    }
    next_ += 2;
    const std::int32_t second = unit();
    // The lower bound also catches the -1 of a failed read.
    if (second < 0xDC00 || second > 0xDFFF) {
        return false;
    }
    textReaderAppendUtf8(text, 0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                                   (static_cast<std::uint32_t>(second) - 0xDC00));
    return true;
}

// Checks the JSON grammar by hand, because std::from_chars also accepts forms JSON forbids, such
// as "01" or "1.". The caller guarantees at least one character.
bool JsonTextReader::number() {
    const char* const start = next_;
    const bool negative = *next_ == '-';
    if (negative) {
        ++next_;
    }
    if (next_ == end_ || !textReaderIsDigit(*next_)) {
        return false;
    }
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero stands alone: in "01" the number ends after the 0, and the 1 is refused by
    // whatever reads next.
    if (*next_ == '0') {
        ++next_;
    } else {
        while (next_ != end_ && textReaderIsDigit(*next_)) {
            const auto digit = static_cast<std::uint64_t>(*next_ - '0');
            // Tests before multiplying whether the next step still fits. At magnitude
            // 1844674407370955161 a digit 5 just reaches the maximum, while a 6 sets the flag.
            // Scanning goes on regardless, since a fraction or exponent may follow and make the
            // number a double, for which the flag is ignored.
            overflow |= magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
            magnitude = magnitude * 10 + digit;
            ++next_;
        }
    }
    bool integer = true;
    if (next_ != end_ && *next_ == '.') {
        integer = false;
        ++next_;
        if (next_ == end_ || !textReaderIsDigit(*next_)) {
            return false;
        }
        while (next_ != end_ && textReaderIsDigit(*next_)) {
            ++next_;
        }
    }
    if (next_ != end_ && (*next_ == 'e' || *next_ == 'E')) {
        integer = false;
        ++next_;
        if (next_ != end_ && (*next_ == '+' || *next_ == '-')) {
            ++next_;
        }
        if (next_ == end_ || !textReaderIsDigit(*next_)) {
            return false;
        }
        while (next_ != end_ && textReaderIsDigit(*next_)) {
            ++next_;
        }
    }
    if (integer) {
        if (overflow) {
            return false;
        }
        if (!negative) {
            return builder_.number_unsigned(magnitude);
        }
        // The magnitude of the lowest signed value, 9223372036854775808, has no positive int64
        // counterpart, so it cannot be cast and negated like the others and is mapped to the
        // minimum directly. "-0" arrives as the signed integer 0.
        constexpr auto Lowest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        if (magnitude > Lowest) {
            return false;
        }
        return builder_.number_integer(magnitude == Lowest ? std::numeric_limits<std::int64_t>::min()
                                                           : -static_cast<std::int64_t>(magnitude));
    }
    double number = 0;
    const auto [end, error] = std::from_chars(start, next_, number);
    // The conversion must succeed and use exactly the characters scanned above; "1e400" is out of
    // range and is refused.
    if (error != std::errc() || end != next_) {
        return false;
    }
    static const std::string noText;
    return builder_.number_float(number, noText);
}

}  // namespace Zorun
