#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stateless text helpers. Texts are byte strings; case mappings and character
// classes are those of the classic locale (ASCII only).
namespace Zorun {

// The items with the separator between each two neighbours; empty for no item.
std::string join(const std::vector<std::string>& items, std::string_view separator);

// The pieces between delimiters, in order. Empty pieces are kept, except that a
// delimiter at the very end adds no piece; the empty text gives no piece.
std::vector<std::string> split(std::string_view text, char delimiter);

// a + ":" + b.
std::string joinColon(std::string_view a, std::string_view b);
// key + ": " + value, one entry of a map representation.
std::string mapEntryRepresentation(std::string_view key, std::string_view value);
// name + "=" + value, one field of a structure value representation.
std::string fieldRepresentation(std::string_view name, std::string_view value);
// "Optional(" + value + ")".
std::string optionalRepresentation(std::string_view value);

// Replaces every occurrence of search in text, scanning on after each inserted
// replacement; returns the number of replacements. An empty search replaces nothing.
std::uint64_t replaceAll(std::string& text, std::string_view search, std::string_view replacement);

// The text without n characters at each end; a text shorter than 2n but at least n
// long gives its part after the first n characters. Throws std::out_of_range when
// n exceeds the size.
std::string stripEnclosing(const std::string& text, std::size_t n);

// The text from position to its end. Throws std::out_of_range past the end.
std::string suffixFrom(const std::string& text, std::size_t position);

// Whether text ends with suffix (always true for the empty suffix).
bool endsWith(std::string_view text, std::string_view suffix);

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
std::string lowerFirst(std::string_view text);
std::string upperFirst(std::string_view text);

// A text shorter than maximum comes back unchanged; otherwise its first maximum
// characters, or with ellipsis its first maximum - 3 characters and "...".
// With ellipsis and a maximum below 3 the result is "..." cut to maximum.
std::string truncate(std::string text, std::size_t maximum, bool ellipsis);

// Not empty, begins with a letter, and holds only letters, digits and "_".
bool isValidIdentifier(std::string_view text);
// Whether "::" occurs in the text.
bool hasNameSpaceSeparator(std::string_view text);

// Inserts "_" between words (fooBar -> foo_Bar); mode 1 upper-cases every byte,
// mode 2 lower-cases it, any other mode keeps it.
std::string convertCase(std::string_view text, int mode);

Blob blobFromString(std::string_view text);
std::string stringFromBlob(const Blob& blob);

// The number of "\n", plus one for a non-empty text that does not end with "\n".
std::size_t lineCount(std::string_view text);
// Every line written as prefix + line + "\n".
std::string indentLines(std::string_view text, std::string_view prefix);
// level - 1 dots followed by the text (the text alone for levels 0 and 1).
std::string withLeadingDots(std::uint64_t level, std::string_view text);

// Source text of a constant C byte array named name + "_data", 12 bytes a line.
std::string cArrayDump(std::string_view name, const std::vector<std::uint8_t>& bytes);

// Lays a hexadecimal digest out in the 8-4-4-4-rest groups of a UUId text.
// Throws std::out_of_range for a text shorter than 20 characters.
std::string uuidTextFromHexDigest(std::string_view digest);

}  // namespace Zorun
