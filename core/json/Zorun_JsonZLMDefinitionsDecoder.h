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

class TypeName;
class UUId;
class ZLMAttachment;
class ZLMAttachmentFunctionPool;
class ZLMClub;
class ZLMDefinitions;
class ZLMEnumeration;
class ZLMFunctionPrototype;
class ZLMLiteral;
class ZLMStructure;
class ZLMType;
class ZLMTypeReference;

// Reads the JSON document of ZLM definitions back, from JSON text or BSON (component
// "Zorun.JsonZLMDefinitionsDecoder"). Every member it needs must be present and of
// its kind, every enumerated text known; other members are ignored and nothing
// else is judged. Errors are JsonZLMDefinitionsDecoderErrors whose context is the
// path of the refused place ("structures[2].fields[0].type", "$" for the top);
// malformed UUID texts and unknown primitive names raise the errors of their parsers.
class JsonZLMDefinitionsDecoder {
public:
    JsonZLMDefinitionsDecoder() = delete;

    // The path of the current place: member names and "[<index>]" steps.
    using Path = std::vector<std::string>;

    // The deepest nesting of objects and arrays read from outside: that of the binary
    // value reader.
    static constexpr std::size_t MaximumDepth = ValueReader::MaximumDepth;

    // The definitions of the whole JSON text. Text the JSON library refuses raises
    // code 3, nesting beyond MaximumDepth code 4 (context "$").
    static std::shared_ptr<ZLMDefinitions> jsonDecode(const std::string& text);
    // The definitions of one whole BSON document, with codes 3 and 4 as above.
    static std::shared_ptr<ZLMDefinitions> bsonDecode(const Blob& bytes);
    // The definitions of a document; path is where the document stands.
    static std::shared_ptr<ZLMDefinitions> decode(Path& path, const nlohmann::json& json);

private:
    static const nlohmann::json& member(const Path& path, const nlohmann::json& json, const std::string& key);
    static const nlohmann::json& memberArray(const Path& path, const nlohmann::json& json, const std::string& key);
    static const nlohmann::json& memberObject(const Path& path, const nlohmann::json& json, const std::string& key);
    static std::string memberString(const Path& path, const nlohmann::json& json, const std::string& key);
    static std::uint64_t memberInteger(const Path& path, const nlohmann::json& json, const std::string& key);
    static bool memberBoolean(const Path& path, const nlohmann::json& json, const std::string& key);
    static UUId memberUUId(const Path& path, const nlohmann::json& json, const std::string& key);
    static TypeName memberTypeName(const Path& path, const nlohmann::json& json, const UUId& nameSpaceUUId);

    static std::shared_ptr<ZLMTypeReference> decodeTypeReference(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMType> decodeType(Path& path, const nlohmann::json& json);
    static std::vector<std::shared_ptr<ZLMType>> decodeTypes(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMType> decodeElementType(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMLiteral> decodeLiteral(Path& path, const nlohmann::json& json);
    // A club, enumeration or structure: the type name, the documentation, the list
    // under listKey (each element by decodeElement), the runtime id.
    template <typename Item, typename Element, typename DecodeElement>
    static std::shared_ptr<Item> decodeListDefinition(Path& path, const nlohmann::json& json,
                                                      const std::string& listKey, DecodeElement&& decodeElement);
    static std::shared_ptr<ZLMClub> decodeClub(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMEnumeration> decodeEnumeration(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMStructure> decodeStructure(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMAttachment> decodeAttachment(Path& path, const nlohmann::json& json);
    static std::shared_ptr<ZLMAttachmentFunctionPool> decodeAttachmentFunctionPool(Path& path,
                                                                                   const nlohmann::json& json);
    static std::shared_ptr<ZLMFunctionPrototype> decodeFunctionPrototype(Path& path, const nlohmann::json& json);
};

}  // namespace Zorun
