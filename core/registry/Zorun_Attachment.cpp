/*
 * Binds a key type to a document type under a type name and derives the key, set and optional
 * types that go with them. The static make checks the key type, builds those types and hands all
 * the parts to the constructor, which only stores them. The four public texts come from one
 * template and differ in how a type is written and from which name space. Keys and documents are
 * then created from the stored types.
 */
#include "core/registry/Zorun_Attachment.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueKey.h"

namespace Zorun {

namespace {
const std::string AttachmentComponent = "Zorun.Attachment";
}

Attachment::Attachment(Token, TypeName typeName, std::shared_ptr<Type> keyType, std::shared_ptr<Type> documentType,
                       std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeSet> keysType,
                       std::shared_ptr<TypeOptional> optionalDocumentType, const UUId& runtimeId,
                       std::string documentation)
    : typeName_(std::move(typeName)),
      keyType_(std::move(keyType)),
      documentType_(std::move(documentType)),
      keysType_(std::move(keysType)),
      optionalDocumentType_(std::move(optionalDocumentType)),
      runtimeId_(runtimeId),
      documentation_(std::move(documentation)),
      typeKey_(std::move(typeKey)) {}

std::shared_ptr<Attachment> Attachment::make(TypeName typeName, std::shared_ptr<Type> keyType,
                                             std::shared_ptr<Type> documentType, const UUId& runtimeId,
                                             std::string documentation) {
    if (!TypeHelper::isConceptLike(keyType->typeCode())) {
        throw KeyErrors::expectedConceptClubOrAnyConcept(AttachmentComponent, "make", keyType);
    }
    // TypeSet::make needs the finished key type, so typeKey comes first. These calls read keyType
    // and documentType while they still hold their objects; the two are moved away only in the
    // return statement.
    std::shared_ptr<TypeKey> typeKey = TypeKey::make(keyType);
    std::shared_ptr<TypeSet> keysType = TypeSet::make(typeKey);
    std::shared_ptr<TypeOptional> optionalDocumentType = TypeOptional::make(documentType);
    return std::make_shared<Attachment>(Token{}, std::move(typeName), std::move(keyType), std::move(documentType),
                                        std::move(typeKey), std::move(keysType), std::move(optionalDocumentType),
                                        runtimeId, std::move(documentation));
}

// The type code picks the cast, so each static_cast meets the class it names. The default case is
// left with any_concept, since make refuses a key type that is not concept-like.
const TypeName& Attachment::keyTypeName() const {
    switch (keyType_->typeCode()) {
        case TypeCode::Concept: return static_cast<const TypeConcept&>(*keyType_).typeName();
        case TypeCode::Club: return static_cast<const TypeClub&>(*keyType_).typeName();
        default: return TypeAnyConcept::instance()->typeName();
    }
}

std::string Attachment::identifier() const { return keyType_->representation() + "." + typeName_.name(); }

// The closing text is what sets the two forms apart: "> " gives "attachment<K, D> name" and ">:"
// gives "attachment<K, D>:name". The callers' lambdas may capture a name space by reference
// because they are called before this returns.
template <typename TypeText>
std::string Attachment::text(TypeText typeText, const std::string& closing, const std::string& name) const {
    return Keywords::Attachment + "<" + typeText(*keyType_) + ", " + typeText(*documentType_) + closing + name;
}

std::string Attachment::representation() const {
    const NameSpace& own = typeName_.nameSpace();
    return text([&own](const Type& type) { return type.representation(own); }, "> ", typeName_.representation());
}

std::string Attachment::representation(const NameSpace& nameSpace) const {
    return text([&nameSpace](const Type& type) { return type.representation(nameSpace); }, "> ",
                typeName_.representation(nameSpace));
}

std::string Attachment::description() const {
    const NameSpace& own = typeName_.nameSpace();
    return text([&own](const Type& type) { return type.description(own); }, ">:", typeName_.representation());
}

std::string Attachment::description(const NameSpace& nameSpace) const {
    return text([&nameSpace](const Type& type) { return type.description(nameSpace); }, ">:",
                typeName_.representation(nameSpace));
}

std::shared_ptr<ValueKey> Attachment::createKey(const UUId& instanceId) const {
    // This test must precede the cast below. A club or any_concept does not say which concept the
    // key is for, so only a key type that is itself a concept will do.
    if (keyType_->typeCode() != TypeCode::Concept) {
        throw KeyErrors::notAConcept(AttachmentComponent, "createKey", keyType_);
    }
    return ValueKey::make(typeKey_, std::static_pointer_cast<TypeConcept>(keyType_), instanceId);
}

std::shared_ptr<ValueKey> Attachment::createKey() const { return createKey(UUId::create()); }

std::shared_ptr<Value> Attachment::createDocument() const { return Value::create(documentType_); }

// The other attachment must not be null, as it is read without a test.
// Definitions::checkConsistency uses this to tell whether one runtime id stands for the same
// attachment in two registries.
bool Attachment::isEqual(const std::shared_ptr<Attachment>& other) const noexcept {
    return typeName_ == other->typeName_ && TypeHelper::isSameType(keyType_, other->keyType_) &&
           TypeHelper::isSameType(documentType_, other->documentType_);
}

}  // namespace Zorun
