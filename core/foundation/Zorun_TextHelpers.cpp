#include "core/foundation/Zorun_TextHelpers.h"

#include "core/foundation/Zorun_Ascii.h"

#include <stdexcept>

namespace Zorun {

namespace {

std::string concatenate(std::string_view a, std::string_view b, std::string_view c) {
    std::string result;
    result.reserve(a.size() + b.size() + c.size());
    result.append(a).append(b).append(c);
    return result;
}

}  // namespace

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    if (items.empty()) {
        return {};
    }
    std::size_t size = separator.size() * (items.size() - 1);
    for (const auto& item : items) {
        size += item.size();
    }
    std::string result;
    result.reserve(size);
    result.append(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) {
        result.append(separator).append(items[i]);
    }
    return result;
}

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string joinColon(std::string_view a, std::string_view b) { return concatenate(a, ":", b); }

std::string mapEntryRepresentation(std::string_view key, std::string_view value) {
    return concatenate(key, ": ", value);
}

std::string fieldRepresentation(std::string_view name, std::string_view value) {
    return concatenate(name, "=", value);
}

std::string optionalRepresentation(std::string_view value) {
    return concatenate("Optional(", value, ")");
}

std::uint64_t replaceAll(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) {
        return 0;
    }
    std::uint64_t count = 0;
    std::size_t position = text.find(search);
    while (position != std::string::npos) {
        text.replace(position, search.size(), replacement);
        ++count;
        position = text.find(search, position + replacement.size());
    }
    return count;
}

std::string stripEnclosing(const std::string& text, std::size_t n) {
    if (n > text.size()) {
        throw std::out_of_range("stripEnclosing");
    }
    const std::size_t length = text.size() >= 2 * n ? text.size() - 2 * n : text.size() - n;
    return text.substr(n, length);
}

std::string suffixFrom(const std::string& text, std::size_t position) {
    if (position > text.size()) {
        throw std::out_of_range("suffixFrom");
    }
    return text.substr(position);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string toLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = Ascii::toLower(c);
    }
    return result;
}

std::string toUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = Ascii::toUpper(c);
    }
    return result;
}

std::string lowerFirst(std::string_view text) {
    std::string result(text);
    if (!result.empty()) {
        result.front() = Ascii::toLower(result.front());
    }
    return result;
}

std::string upperFirst(std::string_view text) {
    std::string result(text);
    if (!result.empty()) {
        result.front() = Ascii::toUpper(result.front());
    }
    return result;
}

std::string truncate(std::string text, std::size_t maximum, bool ellipsis) {
    if (text.size() < maximum) {
        return text;
    }
    if (!ellipsis) {
        text.resize(maximum);
        return text;
    }
    if (maximum < 3) {
        return std::string("...").substr(0, maximum);
    }
    text.resize(maximum - 3);
    text.append("...");
    return text;
}

bool isValidIdentifier(std::string_view text) {
    if (text.empty() || !Ascii::isLetter(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!Ascii::isLetter(c) && !Ascii::isDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

bool hasNameSpaceSeparator(std::string_view text) { return text.find("::") != std::string_view::npos; }

std::string convertCase(std::string_view text, int mode) {
    const std::size_t n = text.size();
    std::string output;
    output.reserve(n + n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (Ascii::isUpper(c) || Ascii::isDigit(c)) {
            const bool previousAllows = i > 0 && text[i - 1] != '_';
            const bool wordStarts =
                (i > 0 && Ascii::isLower(text[i - 1])) || (i + 1 < n - 1 && Ascii::isLower(text[i + 1]));
            if (!output.empty() && previousAllows && wordStarts) {
                output.push_back('_');
            }
        }
        output.push_back(mode == 1 ? Ascii::toUpper(c) : mode == 2 ? Ascii::toLower(c) : c);
    }
    return output;
}

Blob blobFromString(std::string_view text) { return Blob(text.begin(), text.end()); }

std::string stringFromBlob(const Blob& blob) { return std::string(blob.begin(), blob.end()); }

std::size_t lineCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += c == '\n' ? 1 : 0;
    }
    if (!text.empty() && text.back() != '\n') {
        ++count;
    }
    return count;
}

std::string indentLines(std::string_view text, std::string_view prefix) {
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        result.append(prefix).append(text.substr(start, end - start)).push_back('\n');
        start = end + 1;
    }
    return result;
}

std::string withLeadingDots(std::uint64_t level, std::string_view text) {
    std::string result(level > 1 ? level - 1 : 0, '.');
    result.append(text);
    return result;
}

std::string cArrayDump(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string result = "static unsigned char const ";
    result.append(name).append("_data[] = {");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 12 == 0) {
            result.push_back('\n');
        }
        result.append(" 0x");
        result.push_back(digits[bytes[i] >> 4]);
        result.push_back(digits[bytes[i] & 0x0f]);
        if (i + 1 < bytes.size()) {
            result.push_back(',');
        }
    }
    result.append("\n};\n");
    return result;
}

std::string uuidTextFromHexDigest(std::string_view digest) {
    if (digest.size() < 20) {
        throw std::out_of_range("uuidTextFromHexDigest");
    }
    std::string result;
    result.reserve(digest.size() + 4);
    result.append(digest.substr(0, 8)).push_back('-');
    result.append(digest.substr(8, 4)).push_back('-');
    result.append(digest.substr(12, 4)).push_back('-');
    result.append(digest.substr(16, 4)).push_back('-');
    result.append(digest.substr(20));
    return result;
}

}  // namespace Zorun
