#pragma once

#include "core/json/Zorun_JsonFieldOrder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zorun {

class TypeStructure;
class Value;

// Writes the JSON text of a value straight into one growing string, with no document
// in between: the bytes of dumping the value's document (JsonValueEncoder), which are
// objects' members in ascending key order, integers in decimal, finite doubles in
// their shortest round-trip form (always with a fraction or an exponent), NaN and the
// infinities as null, strings with the escapes of the JSON library and their UTF-8
// bytes otherwise, the indent given (negative: one compact line). A string that is not
// valid UTF-8 throws the library's own type error, as dumping it would.
class JsonValueWriter {
public:
    // The value's text. A code above 29 raises PanicErrors code 0 ("encodeValue",
    // component "Zorun.JsonValueEncoder").
    static std::string write(const Value& value, int indent);

private:
    explicit JsonValueWriter(int indent) noexcept : indent_(indent) {}

    void write(const Value& value);
    // Appends the text of a document (as the library dumps it at this nesting).
    void writeDocument(const nlohmann::json& document);
    // The text grows in one block of bytes: room makes room for count more bytes after
    // the cursor.
    void room(std::size_t count) {
        if (static_cast<std::size_t>(limit_ - cursor_) < count) {
            grow(count);
        }
    }
    void grow(std::size_t count);
    void put(char character) {
        room(1);
        *cursor_++ = character;
    }
    void put(const char* bytes, std::size_t count) {
        room(count);
        std::memcpy(cursor_, bytes, count);
        cursor_ += count;
    }
    void putBlanks(std::size_t count) {
        room(count);
        std::memset(cursor_, ' ', count);
        cursor_ += count;
    }
    // Containers: open writes the bracket; next goes before every element (its comma
    // and, when indenting, its line); close writes the bracket after the elements.
    void open(char bracket);
    void next(std::size_t& count);
    void close(char bracket, std::size_t count);
    void key(std::string_view name);
    void writeNull() { put("null", 4); }
    void writeBool(bool value) { value ? put("true", 4) : put("false", 5); }
    void writeUnsigned(std::uint64_t number);
    void writeSigned(std::int64_t number);
    void writeDouble(double number);
    void writeString(std::string_view text);
    void writeStructure(const Value& value);
    // The text of each field's key (its name, quoted, and the colon) by field index, made
    // once per type; empty for a name that is not UTF-8.
    const std::vector<std::string>& keyTexts(const TypeStructure& type);
    void writeXArray(const Value& value);
    void writeTyped(const Value& value);

    struct FreeBytes {
        void operator()(char* bytes) const noexcept { std::free(bytes); }
    };

    const int indent_;
    std::unique_ptr<char, FreeBytes> bytes_;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t depth_ = 0;
    JsonFieldOrder fieldOrder_;
    std::unordered_map<const TypeStructure*, std::vector<std::string>> keyTexts_;
    const TypeStructure* keysType_ = nullptr;
    const std::vector<std::string>* keys_ = nullptr;
};

}  // namespace Zorun
