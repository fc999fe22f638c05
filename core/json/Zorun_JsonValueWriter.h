#pragma once

#include "core/json/Zorun_JsonFieldOrder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorun {

class Value;

// Writes the JSON text of a value straight into one growing string, with no document
// in between: the bytes of dumping the value's document (JsonValueEncoder), which are
// objects' members in ascending key order, integers in decimal, finite doubles in
// their shortest round-trip form (always with a fraction or an exponent), NaN and the
// infinities as null, strings with the escapes of the JSON library and their UTF-8
// bytes otherwise, the indent given (negative: one compact line). A string that is not
// valid UTF-8 throws the library's own type error, as dumping it would. One writer
// writes one value: it is not shared.
class JsonValueWriter {
public:
    JsonValueWriter(std::string& text, int indent) noexcept : text_(text), indent_(indent) {}

    // Appends the value's text. A code above 29 raises PanicErrors code 0
    // ("encodeValue", component "Zorun.JsonValueEncoder").
    void write(const Value& value);
    // Appends the text of a document (as the library dumps it at this nesting).
    void writeDocument(const nlohmann::json& document);

private:
    // Containers: open writes the bracket; next goes before every element (its comma
    // and, when indenting, its line); close writes the bracket after the elements.
    void open(char bracket);
    void next(std::size_t& count);
    void close(char bracket, std::size_t count);
    void key(std::string_view name);
    void writeNull() { text_.append("null"); }
    void writeBool(bool value) { text_.append(value ? "true" : "false"); }
    void writeUnsigned(std::uint64_t number);
    void writeSigned(std::int64_t number);
    void writeDouble(double number);
    void writeString(std::string_view text);
    void writeStructure(const Value& value);
    void writeXArray(const Value& value);
    void writeTyped(const Value& value);

    std::string& text_;
    const int indent_;
    std::size_t depth_ = 0;
    JsonFieldOrder fieldOrder_;
};

}  // namespace Zorun
