#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/json/Zorun_JsonValueWriter.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Zorun {

class Type;
class Value;
class ValueStructure;

// Writes values, and the types that any and variant values carry, as JSON documents
// (component "Zorun.JsonValueEncoder"). A value's document carries no type of its
// own; objects list their members in ascending key order. Values are written straight
// to their text or BSON bytes (JsonValueWriter, BsonValueWriter), types through their
// document. Keeps no state. A code above 29 raises PanicErrors code 0 ("encodeValue").
class JsonValueEncoder {
public:
    JsonValueEncoder() = delete;

    // The text of the value's document with the indent (negative: one compact line).
    // A string that is not valid UTF-8 raises GeneralErrors code 1 ("jsonEncode").
    static std::string jsonEncode(const std::shared_ptr<Value>& value, int indent);
    // The same text written from the start of the block: its size and whether it is
    // all ASCII.
    static JsonValueWriter::Written jsonEncode(const std::shared_ptr<Value>& value, int indent, JsonTextBlock& block);

    // The BSON of the structure's document. A uint64 above the signed 64-bit range
    // raises GeneralErrors code 1 ("bsonEncode"), BSON having no such integer.
    static Blob bsonEncode(const std::shared_ptr<ValueStructure>& value);

    // The document of the type: primitives, any, any_concept, enumerations,
    // structures, concepts and clubs by class name, name and runtime id; the other
    // kinds with their parameters. A code above 32 raises PanicErrors code 0
    // ("encodeType").
    static nlohmann::json encodeType(const std::shared_ptr<Type>& type);
};

}  // namespace Zorun
