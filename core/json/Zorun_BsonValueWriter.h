#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/json/Zorun_JsonFieldOrder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorun {

class Value;
class ValueStructure;

// Writes the BSON bytes of a structure straight into one growing blob, with no
// document in between: the bytes the JSON library writes for the structure's document
// (JsonValueEncoder), which are members in ascending key order, arrays as documents
// keyed "0", "1", ..., integers as int32 when they fit and int64 otherwise, doubles
// (NaN and the infinities too) as doubles, null as null. An unsigned integer above the
// signed 64-bit range throws the library's own out-of-range error, as writing it would.
// One writer writes one structure: it is not shared.
class BsonValueWriter {
public:
    explicit BsonValueWriter(Blob& bytes) noexcept : bytes_(bytes) {}

    // Appends the structure's document. A code above 29 raises PanicErrors code 0
    // ("encodeValue", component "Zorun.JsonValueEncoder").
    void writeStructure(const ValueStructure& structure);

private:
    // Documents: open writes room for the length, close the NUL and the length.
    std::size_t open();
    void close(std::size_t start);
    void header(std::uint8_t kind, std::string_view name);
    // The header of the element of the index in an array.
    void header(std::uint8_t kind, std::uint64_t index);
    template <typename Name>
    void element(const Name& name, const Value& value);
    template <typename Name>
    void documentElement(const Name& name, const nlohmann::json& document);
    template <typename Name>
    void integer(const Name& name, std::int64_t number);
    template <typename Name>
    void unsignedInteger(const Name& name, std::uint64_t number);
    template <typename Name>
    void floating(const Name& name, double number);
    template <typename Name>
    void string(const Name& name, std::string_view text);
    template <typename Name>
    void typed(const Name& name, const Value& value);
    template <typename Name>
    void xarray(const Name& name, const Value& value);
    template <typename Name>
    void structure(const Name& name, const Value& value);
    void append32(std::uint32_t number);
    void append64(std::uint64_t number);

    Blob& bytes_;
    JsonFieldOrder fieldOrder_;
};

}  // namespace Zorun
