#pragma once

#include "core/json/Zorun_JsonFieldOrder.h"
#include "core/json/Zorun_JsonTextBlock.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zorun {

class TypeStructure;
class Value;

// Writes the JSON text of a value straight into one growing block, with no document
// in between: the bytes of dumping the value's document (JsonValueEncoder), which are
// objects' members in ascending key order, integers in decimal, finite doubles in
// their shortest round-trip form (always with a fraction or an exponent), NaN and the
// infinities as null, strings with the escapes of the JSON library and their UTF-8
// bytes otherwise, the indent given (negative: one compact line). A string that is not
// valid UTF-8 throws the library's own type error, as dumping it would.
class JsonValueWriter {
public:
    // What was written: the text's size in bytes, and whether they are all ASCII.
    struct Written {
        std::size_t size;
        bool ascii;
    };

    // The value's text, written from the start of the block. A code above 29 raises
    // PanicErrors code 0 ("encodeValue", component "Zorun.JsonValueEncoder").
    static Written write(const Value& value, int indent, JsonTextBlock& block);
    // The same text in a string.
    static std::string write(const Value& value, int indent);

private:
    // The texts of a structure type's keys by field index, one after the other in bytes
    // (followed by KeyCopy spare bytes, so that a short key is copied in one move of
    // KeyCopy bytes): each the quoted name and the colon (and its blank when indenting);
    // on a compact line every key but the first member's (the least name) is led by its
    // comma. A key whose name is not UTF-8 has no text (it is written, and refused, in
    // place).
    struct MemberKeys {
        struct Span {
            std::uint32_t offset;
            std::uint32_t size;
        };
        std::string bytes;
        std::vector<Span> spans;
    };
    static constexpr std::size_t KeyCopy = 32;

    JsonValueWriter(int indent, JsonTextBlock& block) noexcept : indent_(indent), block_(block) {}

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
    // Before the first byte above 0x7F goes into the block (bytes: those about to be
    // written, or'ed), tells the block, which may move.
    void admit(unsigned char bytes) {
        if (bytes >= 0x80 && stringBytes_ < 0x80) {
            admitNonAscii();
        }
    }
    void admitNonAscii();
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
    // The member keys of the type, made once per type.
    const MemberKeys& memberKeys(const TypeStructure& type);
    void putKey(const MemberKeys& keys, MemberKeys::Span span);
    void writeXArray(const Value& value);
    void writeTyped(const Value& value);

    const int indent_;
    JsonTextBlock& block_;
    char* first_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t depth_ = 0;
    // The bytes of the strings written, or'ed: ASCII while below 0x80.
    unsigned char stringBytes_ = 0;
    JsonFieldOrder fieldOrder_;
    std::unordered_map<const TypeStructure*, MemberKeys> memberKeys_;
    const TypeStructure* keysType_ = nullptr;
    const MemberKeys* keys_ = nullptr;
};

}  // namespace Zorun
