#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeName.h"

#include <memory>
#include <string>

namespace Zorun {

class Type;
class Value;
class ValueKey;

// One kind of document stored for the instances of a concept: a key type (a concept,
// a club or any_concept) bound to a document type under a type name, with the runtime
// id the registry computed. It also carries the types the stores need: key<K>,
// set<key<K>> and optional<D>. Made by the registry only; immutable afterwards.
class Attachment {
    struct Token {};

public:
    // Called by make only.
    Attachment(Token, TypeName typeName, std::shared_ptr<Type> keyType, std::shared_ptr<Type> documentType,
               std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeSet> keysType,
               std::shared_ptr<TypeOptional> optionalDocumentType, const UUId& runtimeId, std::string documentation);

    // The attachment of those parts. Throws KeyErrors code 1 ("make", component
    // "Zorun.Attachment") when the key type is not a concept, a club or any_concept, and
    // TypeErrors code 1 (component "Zorun.TypeOptional") when the document type is one.
    static std::shared_ptr<Attachment> make(TypeName typeName, std::shared_ptr<Type> keyType,
                                            std::shared_ptr<Type> documentType, const UUId& runtimeId,
                                            std::string documentation);

    const TypeName& typeName() const noexcept { return typeName_; }
    const std::shared_ptr<Type>& keyType() const noexcept { return keyType_; }
    const std::shared_ptr<Type>& documentType() const noexcept { return documentType_; }
    // set<key<K>>.
    const std::shared_ptr<TypeSet>& keysType() const noexcept { return keysType_; }
    // optional<D>.
    const std::shared_ptr<TypeOptional>& optionalDocumentType() const noexcept { return optionalDocumentType_; }
    const UUId& runtimeId() const noexcept { return runtimeId_; }
    const std::string& documentation() const noexcept { return documentation_; }
    // key<K>.
    const std::shared_ptr<TypeKey>& typeKey() const noexcept { return typeKey_; }

    // The type name of the key type (that of the shared any_concept type for any_concept).
    const TypeName& keyTypeName() const;
    // The key type's representation, "." and the attachment's bare name, such as
    // "Blog::Post.comments".
    std::string identifier() const;

    // "attachment<K, D> <type name>", K and D seen from the attachment's own name space.
    std::string representation() const;
    // The same with the types and the name seen from the given name space.
    std::string representation(const NameSpace& nameSpace) const;
    // "attachment<K, D>:<type name>" with the descriptions of K and D, seen from the
    // attachment's own name space.
    std::string description() const;
    // The same with the types and the name seen from the given name space.
    std::string description(const NameSpace& nameSpace) const;

    // A key of the key concept for the instance id (not checked). Throws KeyErrors code 2
    // ("createKey") when the key type is a club or any_concept.
    std::shared_ptr<ValueKey> createKey(const UUId& instanceId) const;
    // The same for a fresh instance id.
    std::shared_ptr<ValueKey> createKey() const;
    // The default value of the document type.
    std::shared_ptr<Value> createDocument() const;

    // Equal type names, the same key type and the same document type (one object, or
    // equal codes and runtime ids); documentation and runtime id are not compared.
    bool isEqual(const std::shared_ptr<Attachment>& other) const noexcept;

private:
    // Both texts: the types through typeText, then the closing text, then the name.
    template <typename TypeText>
    std::string text(TypeText typeText, const std::string& closing, const std::string& name) const;

    const TypeName typeName_;
    const std::shared_ptr<Type> keyType_;
    const std::shared_ptr<Type> documentType_;
    const std::shared_ptr<TypeSet> keysType_;
    const std::shared_ptr<TypeOptional> optionalDocumentType_;
    const UUId runtimeId_;
    const std::string documentation_;
    const std::shared_ptr<TypeKey> typeKey_;
};

}  // namespace Zorun
