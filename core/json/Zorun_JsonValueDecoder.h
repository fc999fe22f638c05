#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/values/Zorun_ValueReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class Definitions;
class Type;
class TypeStructure;
class Value;
class ValueUUId;

// Reads the JSON document of a value back into a value of a given type (component
// "Zorun.JsonValueDecoder"). The type drives the walk; the registry resolves the
// concepts of keys and the types carried by any and variant values. Malformed
// documents raise JsonValueDecoderErrors; the errors of the identifier parsers, the
// number narrowing, Base64, the registry and the type makers pass through. Keeps no
// state: the document, the type and the registry are only read. Text and BSON are read
// straight into values (JsonValueBuilder); a document that the build gives up on is
// read whole and walked, for the same errors as ever.
class JsonValueDecoder {
public:
    JsonValueDecoder() = delete;

    // The deepest nesting of objects and arrays read from outside: that of the binary
    // value reader, so that the recursive walk cannot exhaust the stack.
    static constexpr std::size_t MaximumDepth = ValueReader::MaximumDepth;

    // The value of the type read from the whole JSON text. Text the JSON library
    // refuses raises code 3 ("jsonDecode"), nesting beyond MaximumDepth code 4.
    static std::shared_ptr<Value> jsonDecode(const std::string& text, const std::shared_ptr<Type>& type,
                                             const std::shared_ptr<const Definitions>& definitions);

    // The structure value read from one whole BSON document, with codes 3 and 4 as
    // for jsonDecode ("bsonDecode").
    static std::shared_ptr<Value> bsonDecode(const Blob& bytes, const std::shared_ptr<TypeStructure>& type,
                                             const std::shared_ptr<const Definitions>& definitions);

    // The same, the text or BSON read whole into its document, which is then walked:
    // the path the two above take for what they cannot read straight.
    static std::shared_ptr<Value> jsonDecodeDocument(const std::string& text, const std::shared_ptr<Type>& type,
                                                     const std::shared_ptr<const Definitions>& definitions);
    static std::shared_ptr<Value> bsonDecodeDocument(const Blob& bytes, const std::shared_ptr<Type>& type,
                                                     const std::shared_ptr<const Definitions>& definitions);

    // The value of the type that the document holds.
    static std::shared_ptr<Value> decodeValue(const std::shared_ptr<const Definitions>& definitions,
                                              const nlohmann::json& json, const std::shared_ptr<Type>& type);

    // The type of a type document, primitives and user types looked up by runtime id.
    static std::shared_ptr<Type> decodeType(const std::shared_ptr<const Definitions>& definitions,
                                            const nlohmann::json& json);
    // The types of an array of type documents, in order.
    static std::vector<std::shared_ptr<Type>> decodeTypes(const std::shared_ptr<const Definitions>& definitions,
                                                          const nlohmann::json& json);

    // The UUID of a UUID text ("decodeUUId").
    static std::shared_ptr<ValueUUId> decodeUUId(const nlohmann::json& json);

    // The access checks. Each returns what it accepts, or throws expectedJson,
    // expectedMember or expectedMemberOfType with the context.
    // json is an object holding key: the member.
    static const nlohmann::json& expectMember(const std::string& context, const nlohmann::json& json,
                                              const std::string& key);
    // The same, and the member is an object.
    static const nlohmann::json& expectObjectMember(const std::string& context, const nlohmann::json& json,
                                                    const std::string& key);
    // The same, and the member is a string: its text.
    static std::string expectStringMember(const std::string& context, const nlohmann::json& json,
                                          const std::string& key);
    // A string's text ("string").
    static std::string expectString(const std::string& context, const nlohmann::json& json);
    // An integer of either sign, taken by its 64 bits ("uint64_t", "int64").
    static std::uint64_t expectUInt64(const std::string& context, const nlohmann::json& json);
    static std::int64_t expectInt64(const std::string& context, const nlohmann::json& json);
    // A floating-point number; integers are refused ("double").
    static double expectDouble(const std::string& context, const nlohmann::json& json);
    // An array ("array"), an array of exactly size elements ("array[<size>]").
    static void expectArray(const std::string& context, const nlohmann::json& json);
    static void expectArrayOfSize(const std::string& context, const nlohmann::json& json, std::uint64_t size);

private:
    static std::shared_ptr<Value> decodeTuple(const std::shared_ptr<const Definitions>& definitions,
                                              const nlohmann::json& json, const std::shared_ptr<Type>& type);
    static std::shared_ptr<Value> decodeMap(const std::shared_ptr<const Definitions>& definitions,
                                            const nlohmann::json& json, const std::shared_ptr<Type>& type);
    static std::shared_ptr<Value> decodeXArray(const std::shared_ptr<const Definitions>& definitions,
                                               const nlohmann::json& json, const std::shared_ptr<Type>& type);
    static std::shared_ptr<Value> decodeStructure(const std::shared_ptr<const Definitions>& definitions,
                                                  const nlohmann::json& json, const std::shared_ptr<Type>& type);
    static std::shared_ptr<Value> decodeKeyClub(const std::shared_ptr<const Definitions>& definitions,
                                                const nlohmann::json& json, const std::shared_ptr<Type>& type);
};

}  // namespace Zorun
