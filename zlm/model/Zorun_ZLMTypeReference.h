#pragma once

#include "core/foundation/Zorun_ZLMTypeReferenceDomain.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMType.h"

#include <memory>
#include <string>

namespace Zorun {

// The leaf of a type expression: a type designated by its name, a keyword (the
// primitive types, any, any_concept) or a user concept, club, enumeration or
// structure. The nineteen keyword references are process-wide shared instances.
class ZLMTypeReference : public ZLMType {
public:
    // For make; stores both fields unchecked.
    ZLMTypeReference(TypeName typeName, ZLMTypeReferenceDomain domain);

    // A new reference; any name and any domain value (even one outside 0 to 6) are
    // stored unchanged. The type name is moved in.
    static std::shared_ptr<ZLMTypeReference> make(TypeName typeName, ZLMTypeReferenceDomain domain);

    // The shared reference of a keyword: one of the seventeen primitive names, "any" or
    // "any_concept", compared exactly. Throws ZLMErrors code 3 "Unknown primitive type
    // <name> [ZLMTypeReference.byName]." for any other name.
    static std::shared_ptr<ZLMTypeReference> byName(const std::string& name);

    // The shared reference of each keyword, made on first use and kept until exit.
    static std::shared_ptr<ZLMTypeReference> primitiveAny();
    static std::shared_ptr<ZLMTypeReference> primitiveAnyConcept();
    static std::shared_ptr<ZLMTypeReference> primitiveVoid();
    static std::shared_ptr<ZLMTypeReference> primitiveBool();
    static std::shared_ptr<ZLMTypeReference> primitiveUInt8();
    static std::shared_ptr<ZLMTypeReference> primitiveUInt16();
    static std::shared_ptr<ZLMTypeReference> primitiveUInt32();
    static std::shared_ptr<ZLMTypeReference> primitiveUInt64();
    static std::shared_ptr<ZLMTypeReference> primitiveInt8();
    static std::shared_ptr<ZLMTypeReference> primitiveInt16();
    static std::shared_ptr<ZLMTypeReference> primitiveInt32();
    static std::shared_ptr<ZLMTypeReference> primitiveInt64();
    static std::shared_ptr<ZLMTypeReference> primitiveFloat();
    static std::shared_ptr<ZLMTypeReference> primitiveDouble();
    static std::shared_ptr<ZLMTypeReference> primitiveBlobId();
    static std::shared_ptr<ZLMTypeReference> primitiveCommitId();
    static std::shared_ptr<ZLMTypeReference> primitiveUUId();
    static std::shared_ptr<ZLMTypeReference> primitiveString();
    static std::shared_ptr<ZLMTypeReference> primitiveBlob();

    // The type name's text: "<name space>::<name>", or the name alone when global.
    std::string representation() const override;
    // The name alone when its name space has the given uuid, else as above.
    std::string representation(const NameSpace& nameSpace) const override;
    // The inspector's shortest text of the type name.
    std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const override;

    const TypeName type_name;
    const ZLMTypeReferenceDomain domain;
};

}  // namespace Zorun
