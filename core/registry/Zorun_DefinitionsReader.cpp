/*
 * Rebuilds a registry from a stream: a count and that many types, then a count and that many
 * attachments. Types are read recursively, with TypeReader handing enumerations, structures,
 * concepts and clubs back to this class through callbacks. Each of these starts with its runtime
 * id; if the registry being built already knows the id, nothing more is read for it, otherwise the
 * full definition follows and is registered. How much is read thus depends on what came before, so
 * the order of reads must match the stream exactly. Each newly created object must carry the id
 * announced for it.
 */
#include "core/registry/Zorun_DefinitionsReader.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/streams/Zorun_StreamCounts.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/values/Zorun_ValueReader.h"

#include <vector>

namespace Zorun {

namespace {

const std::string DefinitionsReaderComponent = "Zorun.DefinitionsReader";
const std::string DefinitionsReaderDescriptorComponent = "Zorun.TypeStructureDescriptor";

// TypeErrors code 86 when the rebuilt object does not carry the announced id.
void definitionsReaderCheckId(const std::string& context, const std::string& subject, const UUId& found,
                              const UUId& expected) {
    // The found id belongs to the object just created from the stream's contents, so a difference
    // means that contents and announced id disagree. The exception leaves read(), so no partly
    // filled registry is returned.
    if (found != expected) {
        throw TypeErrors::mismatchRuntimeId(DefinitionsReaderComponent, context, subject, found, expected);
    }
}

}  // namespace

// decoding_ is a second view of the same stream and is null when the stream does not implement
// StreamDecoding. Both callbacks capture this, so a copied or moved reader would still call back
// into the old object.
DefinitionsReader::DefinitionsReader(const std::shared_ptr<StreamReading>& stream)
    : stream_(stream),
      decoding_(dynamic_cast<const StreamDecoding*>(stream.get())),
      definitions_(Definitions::make()),
      typeExtension_{[this](TypeCode code) { return readCount(code == TypeCode::Tuple ? "readTuple" : "readVariant"); },
                     [this](TypeCode code, std::size_t depth) { return readDefinitionType(code, depth); }} {}

std::shared_ptr<Definitions> DefinitionsReader::read(const std::shared_ptr<StreamReading>& stream) {
    DefinitionsReader reader(stream);
    const std::uint64_t typeCount = reader.readCount("readDefinitions");
    for (std::uint64_t index = 0; index < typeCount; ++index) {
        // The result is dropped because the effect wanted is the registration in definitions_. A
        // type already registered as part of an earlier one is recognised by its id and not
        // created again.
        reader.readType(1);
    }
    const std::uint64_t attachmentCount = reader.readCount("readDefinitions");
    for (std::uint64_t index = 0; index < attachmentCount; ++index) {
        reader.readAttachment();
    }
    return reader.definitions_;
}

std::uint64_t DefinitionsReader::readCount(const std::string& context) {
    const std::uint64_t count = stream_->readUInt64();
    // The check comes before any loop uses the count, so a count it refuses stops the reading
    // before the first element.
    checkCountAgainstRemaining(decoding_, count, DefinitionsReaderComponent, context);
    return count;
}

NameSpace DefinitionsReader::readNameSpace() {
    // The two reads are separate statements to fix their order, uuid first. As arguments of one
    // constructor call they could be evaluated in either order.
    const UUId uuid = stream_->readUUId();
    std::string name = stream_->readString();
    return NameSpace(uuid, std::move(name));
}

std::shared_ptr<Type> DefinitionsReader::readType(std::size_t depth) {
    // Control may return to readDefinitionType through typeExtension_, and the depth is passed
    // along so that nesting is counted across both classes.
    return TypeReader::read(stream_, DefinitionsReaderComponent, typeExtension_, depth);
}

std::shared_ptr<Type> DefinitionsReader::readDefinitionType(TypeCode code, std::size_t depth) {
    // Any code other than the first three is read as a club, so the callback must be used for
    // these four kinds only. Enumerations and clubs take no depth because they read no nested
    // type.
    switch (code) {
        case TypeCode::Enumeration: return readEnumeration();
        case TypeCode::Structure: return readStructure(depth);
        case TypeCode::Concept: return readConcept(depth);
        default: return readClub();
    }
}

std::shared_ptr<Type> DefinitionsReader::readEnumeration() {
    static const std::string context = "readTypeEnumeration";
    const UUId runtimeId = stream_->readUUId();
    // The lookup must come straight after the id: a repeated enumeration has no body in the
    // stream, and reading on would consume the bytes of whatever follows.
    if (std::shared_ptr<TypeEnumeration> known = definitions_->queryEnumeration(runtimeId)) {
        return known;
    }
    const NameSpace nameSpace = readNameSpace();
    std::string name = stream_->readString();
    std::string documentation = stream_->readString();
    const auto descriptor = TypeEnumerationDescriptor::make(std::move(name), std::move(documentation));
    const std::uint64_t caseCount = readCount(context);
    for (std::uint64_t index = 0; index < caseCount; ++index) {
        std::string caseName = stream_->readString();
        std::string caseDocumentation = stream_->readString();
        descriptor->addCase(std::move(caseName), std::move(caseDocumentation));
    }
    // Created only once every case is in the descriptor, in stream order, so the id compared next
    // is that of the complete enumeration.
    std::shared_ptr<TypeEnumeration> created = definitions_->createEnumeration(nameSpace, descriptor);
    definitionsReaderCheckId(context, created->representation(), created->runtimeId(), runtimeId);
    return created;
}

std::shared_ptr<Type> DefinitionsReader::readStructure(std::size_t depth) {
    static const std::string context = "readTypeStructure";
    const UUId runtimeId = stream_->readUUId();
    if (std::shared_ptr<TypeStructure> known = definitions_->queryStructure(runtimeId)) {
        return known;
    }
    const NameSpace nameSpace = readNameSpace();
    std::string name = stream_->readString();
    std::string documentation = stream_->readString();
    const auto descriptor = TypeStructureDescriptor::make(std::move(name), std::move(documentation));
    const std::uint64_t fieldCount = readCount(context);
    // Field types are read, and registered if new, before the structure itself. With a structure S
    // that has a field of new structure T, T enters the registry first and S after its last field.
    for (std::uint64_t index = 0; index < fieldCount; ++index) {
        std::string fieldName = stream_->readString();
        std::string fieldDocumentation = stream_->readString();
        std::shared_ptr<Type> fieldType = readType(depth + 1);
        // The flag tells whether a default value follows. Without one, the next bytes belong to
        // the next field or to whatever comes after the structure.
        if (!stream_->readBool()) {
            // The type form refuses void, concepts, clubs and any_concept.
            descriptor->addField(std::move(fieldName), std::move(fieldType), std::move(fieldDocumentation));
            continue;
        }
        // The checks of the value form, before the value is read: no concept, club or
        // any_concept, and no default for a kind that takes none (void included).
        if (TypeHelper::isConceptLike(fieldType->typeCode())) {
            throw TypeErrors::expectedKey(DefinitionsReaderDescriptorComponent, "addField", fieldType);
        }
        if (!TypeStructureDescriptor::takesDefaultValue(fieldType->typeCode())) {
            throw TypeErrors::structureFieldDefaultValue(DefinitionsReaderDescriptorComponent, fieldName, fieldType);
        }
        // The value has no type of its own in this call; it is read according to fieldType, with
        // the registry as filled so far.
        const std::shared_ptr<Value> defaultValue = ValueReader::read(fieldType, stream_, definitions_, false);
        // What the value reader makes has the type it was given; a default of another
        // type would make every new structure value write the wrong layout.
        defaultValue->checkType(DefinitionsReaderDescriptorComponent, "addField", fieldType.get());
        // fieldType and fieldName are given away here, so the checks above, which use them, must
        // stay before this line.
        descriptor->addField(std::move(fieldName), std::move(fieldType), defaultValue, std::move(fieldDocumentation));
    }
    std::shared_ptr<TypeStructure> created = definitions_->createStructure(nameSpace, descriptor);
    definitionsReaderCheckId(context, created->representation(), created->runtimeId(), runtimeId);
    return created;
}

std::shared_ptr<Type> DefinitionsReader::readConcept(std::size_t depth) {
    static const std::string context = "readTypeConcept";
    const UUId runtimeId = stream_->readUUId();
    if (std::shared_ptr<TypeConcept> known = definitions_->queryConcept(runtimeId)) {
        return known;
    }
    const NameSpace nameSpace = readNameSpace();
    const std::string name = stream_->readString();
    const std::string documentation = stream_->readString();
    std::shared_ptr<TypeConcept> parent;
    // A parent is read as a full type, so an unknown one is defined in place and registered before
    // its child. For a chain where A descends from B and B from C, reading A registers C, then B,
    // then A. Without the flag the parent stays null.
    if (stream_->readBool()) {
        parent = TypeConcept::cast(readType(depth + 1));
    }
    std::shared_ptr<TypeConcept> created = definitions_->createConcept(nameSpace, name, parent, documentation);
    definitionsReaderCheckId(context, created->representation(), created->runtimeId(), runtimeId);
    return created;
}

std::shared_ptr<Type> DefinitionsReader::readClub() {
    static const std::string context = "readTypeClub";
    const UUId runtimeId = stream_->readUUId();
    if (std::shared_ptr<TypeClub> known = definitions_->queryClub(runtimeId)) {
        return known;
    }
    const NameSpace nameSpace = readNameSpace();
    const std::string name = stream_->readString();
    const std::string documentation = stream_->readString();
    std::shared_ptr<TypeClub> created = definitions_->createClub(nameSpace, name, documentation);
    // The id is checked while the club still has no members, so membership is not part of what
    // this check compares.
    definitionsReaderCheckId(context, created->representation(), created->runtimeId(), runtimeId);
    const std::uint64_t memberCount = readCount(context);
    for (std::uint64_t index = 0; index < memberCount; ++index) {
        // Members are given by id alone, without a definition in place, so each concept must have
        // been registered earlier in the stream; checkConcept is what looks it up. A club that was
        // already known returned above, without reading any member count.
        definitions_->createMembership(created, definitions_->checkConcept(stream_->readUUId()));
    }
    return created;
}

void DefinitionsReader::readAttachment() {
    static const std::string context = "readAttachment";
    const NameSpace nameSpace = readNameSpace();
    const std::string name = stream_->readString();
    // Both types start again at depth 1 because an attachment is not nested in a type. Key and
    // document types may still define new types in place, even though the list of types has ended.
    const std::shared_ptr<Type> keyType = readType(1);
    const std::shared_ptr<Type> documentType = readType(1);
    const std::string documentation = stream_->readString();
    // Here the id comes last, unlike for types, so the whole attachment is read each time and
    // there is no early return for a known one.
    const UUId runtimeId = stream_->readUUId();
    const std::shared_ptr<Attachment> created =
        definitions_->createAttachment(nameSpace, name, keyType, documentType, documentation);
    definitionsReaderCheckId(context, created->representation(), created->runtimeId(), runtimeId);
}

}  // namespace Zorun
