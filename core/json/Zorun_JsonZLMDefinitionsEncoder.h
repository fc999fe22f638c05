#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Zorun {

class ZLMAttachment;
class ZLMClub;
class ZLMConcept;
class ZLMDefinitions;
class ZLMEnumeration;
class ZLMFunctionPrototype;
class ZLMLiteral;
class ZLMStructure;
class ZLMType;
class ZLMTypeReference;
enum class ZLMLiteralDomain : std::uint32_t;
enum class ZLMTypeReferenceDomain : std::uint32_t;

// Writes ZLM definitions as one JSON document (component
// "Zorun.JsonZLMDefinitionsEncoder"), offered as JSON text or as BSON. Every list is
// an array in model order, every object lists its members in ascending key order.
// Errors are ZLMErrors: code 1 for a reference or literal domain out of range, code 0
// for a type expression or literal of no known class (an absent one included).
class JsonZLMDefinitionsEncoder {
public:
    JsonZLMDefinitionsEncoder() = delete;

    // The document of the definitions.
    static nlohmann::json encode(const std::shared_ptr<ZLMDefinitions>& definitions);
    // Its text with the indent (negative: one compact line). A text that is not valid
    // UTF-8 raises GeneralErrors code 1 ("jsonEncode").
    static std::string jsonEncode(const std::shared_ptr<ZLMDefinitions>& definitions, int indent);
    // Its BSON. A count above the signed 64-bit range raises GeneralErrors code 1
    // ("bsonEncode").
    static Blob bsonEncode(const std::shared_ptr<ZLMDefinitions>& definitions);

private:
    static nlohmann::json encodeConcept(const ZLMConcept& concept_);
    static nlohmann::json encodeClub(const ZLMClub& club);
    static nlohmann::json encodeEnumeration(const ZLMEnumeration& enumeration);
    static nlohmann::json encodeStructure(const ZLMStructure& structure);
    static nlohmann::json encodeAttachment(const ZLMAttachment& attachment);
    static nlohmann::json encodeFunctionPools(const ZLMDefinitions& definitions);
    static nlohmann::json encodeAttachmentFunctionPools(const ZLMDefinitions& definitions);
    static nlohmann::json encodeFunctionPrototype(const ZLMFunctionPrototype& prototype);
    static nlohmann::json encodeType(const std::shared_ptr<ZLMType>& type);
    static nlohmann::json encodeTypeReference(const ZLMTypeReference& reference);
    static const std::string& encodeTypeReferenceDomain(ZLMTypeReferenceDomain domain);
    static nlohmann::json encodeLiteral(const std::shared_ptr<ZLMLiteral>& literal);
    static const std::string& encodeLiteralDomain(ZLMLiteralDomain domain);
};

}  // namespace Zorun
