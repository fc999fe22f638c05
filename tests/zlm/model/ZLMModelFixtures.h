#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Small builders of model objects shared by the tests of the definition-language model.
namespace Zorun::ZLMModelTest {

// A name space whose uuid is all zero but for its last byte (so uuids order as the ids).
inline NameSpace nameSpaceWithId(std::uint8_t id, const std::string& name) {
    UUId::Bytes bytes{};
    bytes[15] = id;
    return NameSpace(UUId(bytes), name);
}

// Two name spaces with names, geo ordered before other.
inline const NameSpace GeoNameSpace = nameSpaceWithId(1, "geo");
inline const NameSpace OtherNameSpace = nameSpaceWithId(2, "other");

inline std::shared_ptr<ZLMTypeReference> referenceTo(const TypeName& typeName, ZLMTypeReferenceDomain domain) {
    return ZLMTypeReference::make(typeName, domain);
}

inline std::shared_ptr<ZLMTypeReference> structureReference(const TypeName& typeName) {
    return referenceTo(typeName, ZLMTypeReferenceDomain::Structure);
}

// A structure with one field per type, named f0, f1, ..., without default values.
inline std::shared_ptr<ZLMStructure> structureOf(const TypeName& typeName,
                                                 const std::vector<std::shared_ptr<ZLMType>>& fieldTypes) {
    std::vector<std::shared_ptr<ZLMStructureField>> fields;
    for (std::size_t i = 0; i < fieldTypes.size(); ++i) {
        fields.push_back(ZLMStructureField::make("f" + std::to_string(i), fieldTypes[i], nullptr, ""));
    }
    return ZLMStructure::make(typeName, std::move(fields), "", UUId::nil());
}

// A concept with the given parent, or none.
inline std::shared_ptr<ZLMConcept> conceptOf(const TypeName& typeName, const std::optional<TypeName>& parent = {}) {
    return ZLMConcept::make(typeName,
                            parent ? referenceTo(*parent, ZLMTypeReferenceDomain::Concept) : nullptr, "",
                            UUId::nil());
}

// What the call writes to standard output.
inline std::string capturedStandardOutput(const std::function<void()>& call) {
    std::ostringstream captured;
    std::streambuf* const previous = std::cout.rdbuf(captured.rdbuf());
    try {
        call();
    } catch (...) {
        std::cout.rdbuf(previous);
        throw;
    }
    std::cout.rdbuf(previous);
    return captured.str();
}

}  // namespace Zorun::ZLMModelTest
