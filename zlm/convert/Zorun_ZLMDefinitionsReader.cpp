/*
 * Decodes ZLM definitions from a flat stream in which the order of the reads is the format:
 * sections carry a count but no tag, so one read too many or too few shifts everything after it.
 * The static read makes a short-lived reader and takes concepts, clubs, enumerations, structures,
 * attachments, function pools and attachment function pools in that order. The helpers all advance
 * the same stream. List lengths pass through readCount and reservations through roomFor, and the
 * recursive readers carry a depth that ends runaway nesting.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsReader.h"

#include "core/streams/Zorun_StreamCounts.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMErrors.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <algorithm>

namespace Zorun {

namespace {

const std::string ZLMDefinitionsReaderComponent = "Zorun.ZLMDefinitionsReader";
// Without a blob to measure, a list is given at most this much room up front and
// grows beyond it only as items are really read.
constexpr std::uint64_t ZLMDefinitionsReaderUnmeasuredRoom = 1024;

}  // namespace

// The stream must not be null and must outlive the reader, which keeps only a reference and a raw
// pointer. The cast gives null for a stream that is not a StreamDecoding, and decoding_ then marks
// counts as unmeasured.
ZLMDefinitionsReader::ZLMDefinitionsReader(const std::shared_ptr<StreamReading>& stream)
    : stream_(*stream), decoding_(dynamic_cast<const StreamDecoding*>(stream.get())) {}

// When a read throws, the partly filled definitions are dropped with their shared pointer, but the
// stream is not rewound and stays where the failure happened.
std::shared_ptr<ZLMDefinitions> ZLMDefinitionsReader::read(const std::shared_ptr<StreamReading>& stream) {
    ZLMDefinitionsReader reader(stream);
    StreamReading& in = *stream;
    auto definitions = ZLMDefinitions::make();

    std::uint64_t count = reader.readCount("readConcepts");
    definitions->concepts.reserve(reader.roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        // Each value is read in a statement of its own before make is called, because C++ does not
        // fix the order in which function arguments are evaluated. Reads placed inside the call
        // could swap fields. The same pattern holds throughout this reader.
        TypeName typeName = reader.readTypeName();
        // A flag precedes the parent; when it is false no reference follows in the stream and the
        // parent stays null.
        std::shared_ptr<ZLMTypeReference> parent = in.readBool() ? reader.readOneTypeReference() : nullptr;
        std::string documentation = in.readString();
        const UUId runtimeId = in.readUUId();
        definitions->concepts.push_back(
            ZLMConcept::make(std::move(typeName), std::move(parent), std::move(documentation), runtimeId));
    }

    count = reader.readCount("readClubs");
    definitions->clubs.reserve(reader.roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        definitions->clubs.push_back(reader.readClub());
    }

    count = reader.readCount("readEnumerations");
    definitions->enumerations.reserve(reader.roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        definitions->enumerations.push_back(reader.readEnumeration());
    }

    count = reader.readCount("readStructures");
    definitions->structures.reserve(reader.roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        // Documentation stands before the fields here, while a club carries it after its members,
        // so the loops cannot be made uniform without changing the format.
        TypeName typeName = reader.readTypeName();
        std::string documentation = in.readString();
        auto fields = reader.readStructureFields();
        const UUId runtimeId = in.readUUId();
        definitions->structures.push_back(
            ZLMStructure::make(std::move(typeName), std::move(fields), std::move(documentation), runtimeId));
    }

    count = reader.readCount("readAttachments");
    definitions->attachments.reserve(reader.roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        TypeName typeName = reader.readTypeName();
        // The key has to be a named type, whereas the document may be any type expression and so
        // starts a new nesting count at 1.
        auto keyType = reader.readOneTypeReference();
        auto documentType = reader.readType(1);
        std::string documentation = in.readString();
        const UUId runtimeId = in.readUUId();
        definitions->attachments.push_back(ZLMAttachment::make(std::move(typeName), std::move(keyType),
                                                               std::move(documentType), std::move(documentation),
                                                               runtimeId));
    }

    definitions->functionPools = reader.readFunctionPools();
    definitions->attachmentFunctionPools = reader.readAttachmentFunctionPools();
    return definitions;
}

// Must be called before any room is reserved. With a decoder that has 10 bytes left, a count of
// 1000 is refused here instead of leading to a large allocation. The context names the list in the
// error.
std::uint64_t ZLMDefinitionsReader::readCount(const std::string& context) {
    const std::uint64_t count = stream_.readUInt64();
    checkCountAgainstRemaining(decoding_, count, ZLMDefinitionsReaderComponent, context);
    return count;
}

// For a count of 5000 this gives 5000 with a decoder and min(5000, 1024) = 1024 without one. The
// smaller value limits only the reservation: the loops still run to the full count and the vector
// grows as needed.
std::size_t ZLMDefinitionsReader::roomFor(std::uint64_t count) const {
    // A measured count is already bounded by the bytes left.
    return static_cast<std::size_t>(decoding_ != nullptr ? count
                                                         : std::min(count, ZLMDefinitionsReaderUnmeasuredRoom));
}

// The name space travels in full with every type name, as uuid and then name, ahead of the bare
// name.
TypeName ZLMDefinitionsReader::readTypeName() {
    const UUId uuid = stream_.readUUId();
    std::string nameSpaceName = stream_.readString();
    std::string name = stream_.readString();
    return TypeName(NameSpace(uuid, std::move(nameSpaceName)), std::move(name));
}

// Members are read as references only, so a member written as a vector or any other composite type
// throws. A count of zero gives a club without members.
std::shared_ptr<ZLMClub> ZLMDefinitionsReader::readClub() {
    TypeName typeName = readTypeName();
    const std::uint64_t count = readCount("readClub");
    std::vector<std::shared_ptr<ZLMTypeReference>> members;
    members.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        members.push_back(readOneTypeReference());
    }
    std::string documentation = stream_.readString();
    const UUId runtimeId = stream_.readUUId();
    return ZLMClub::make(std::move(typeName), std::move(members), std::move(documentation), runtimeId);
}

std::shared_ptr<ZLMEnumeration> ZLMDefinitionsReader::readEnumeration() {
    TypeName typeName = readTypeName();
    // The documentation of the enumeration comes before its cases, and each case then brings a
    // documentation of its own.
    std::string documentation = stream_.readString();
    const std::uint64_t count = readCount("readEnumeration");
    std::vector<std::shared_ptr<ZLMEnumerationCase>> cases;
    cases.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        std::string name = stream_.readString();
        std::string caseDocumentation = stream_.readString();
        cases.push_back(ZLMEnumerationCase::make(std::move(name), std::move(caseDocumentation)));
    }
    const UUId runtimeId = stream_.readUUId();
    return ZLMEnumeration::make(std::move(typeName), std::move(cases), std::move(documentation), runtimeId);
}

std::vector<std::shared_ptr<ZLMStructureField>> ZLMDefinitionsReader::readStructureFields() {
    const std::uint64_t count = readCount("readStructureFields");
    std::vector<std::shared_ptr<ZLMStructureField>> fields;
    fields.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        std::string name = stream_.readString();
        // The type and the default value each start at depth 1, so nesting in one does not use up
        // the allowance of the other.
        auto type = readType(1);
        // The literal is decoded from its own kind and domain bytes alone; the field's type plays
        // no part in it.
        auto defaultValue = readLiteral(1);
        std::string documentation = stream_.readString();
        fields.push_back(
            ZLMStructureField::make(std::move(name), std::move(type), std::move(defaultValue), std::move(documentation)));
    }
    return fields;
}

// Reads both kinds of pool, with readFunction supplying the part that differs. The callable must
// consume exactly one function from the stream, since the pool's documentation is read straight
// after the last one.
template <typename Pool, typename ReadFunction>
std::vector<std::shared_ptr<Pool>> ZLMDefinitionsReader::readPools(const std::string& context,
                                                                   const ReadFunction& readFunction) {
    const std::uint64_t count = readCount(context);
    std::vector<std::shared_ptr<Pool>> pools;
    pools.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        const UUId uuid = stream_.readUUId();
        std::string name = stream_.readString();
        // The same context serves the list of pools and each pool's functions, so an error about a
        // count does not tell the two levels apart.
        const std::uint64_t functionCount = readCount(context);
        // The element type is whatever the callable returns. The operand of decltype is not
        // evaluated, so nothing is read from the stream here.
        std::vector<decltype(readFunction())> functions;
        functions.reserve(roomFor(functionCount));
        for (std::uint64_t function = 0; function < functionCount; ++function) {
            functions.push_back(readFunction());
        }
        std::string documentation = stream_.readString();
        pools.push_back(Pool::make(uuid, std::move(name), std::move(functions), std::move(documentation)));
    }
    return pools;
}

std::vector<std::shared_ptr<ZLMFunctionPool>> ZLMDefinitionsReader::readFunctionPools() {
    return readPools<ZLMFunctionPool>("readFunctionPools", [this] {
        // The prototype is read first, in its own statement, because the documentation is read
        // inside the make call below.
        auto prototype = readFunctionPrototype();
        return ZLMFunction::make(std::move(prototype), stream_.readString());
    });
}

std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> ZLMDefinitionsReader::readAttachmentFunctionPools() {
    return readPools<ZLMAttachmentFunctionPool>("readAttachmentFunctionPools", [this] {
        // This flag stands before the prototype and is the only difference in layout from a plain
        // function.
        const bool isMutable = stream_.readBool();
        auto prototype = readFunctionPrototype();
        return ZLMAttachmentFunction::make(isMutable, std::move(prototype), stream_.readString());
    });
}

// The layout is name, parameter count, a name and a type per parameter, then the return type. Each
// type starts a fresh nesting count.
std::shared_ptr<ZLMFunctionPrototype> ZLMDefinitionsReader::readFunctionPrototype() {
    std::string name = stream_.readString();
    const std::uint64_t count = readCount("readFunctionPrototype");
    ZLMFunctionPrototype::Parameters parameters;
    parameters.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        std::string parameterName = stream_.readString();
        parameters.emplace_back(std::move(parameterName), readType(1));
    }
    auto returnType = readType(1);
    return ZLMFunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
}

// Takes the type code as well as the body. readType has already consumed that byte when it meets
// code 10, so it calls readTypeReferenceBody directly; calling this method there would read a
// second code.
std::shared_ptr<ZLMTypeReference> ZLMDefinitionsReader::readOneTypeReference() {
    if (stream_.readUInt8() != 10) {
        throw ZLMErrors::notATypeReference(ZLMDefinitionsReaderComponent, "readOneTypeReference");
    }
    return readTypeReferenceBody();
}

std::shared_ptr<ZLMTypeReference> ZLMDefinitionsReader::readTypeReferenceBody() {
    TypeName typeName = readTypeName();
    const std::uint8_t domain = stream_.readUInt8();
    // Checked before the cast below, so that the cast only produces a listed domain. Structure is
    // the highest at 6, so a byte of 7 throws.
    if (domain > static_cast<std::uint8_t>(ZLMTypeReferenceDomain::Structure)) {
        throw ZLMErrors::unknownValueForType(ZLMDefinitionsReaderComponent, "readReferenceDomain",
                                             "Zorun::ZLMTypeReferenceDomain");
    }
    // For a primitive only the bare name counts. The name space was read to keep the stream in
    // step and is dropped, and byName throws for a name it does not know.
    if (domain == static_cast<std::uint8_t>(ZLMTypeReferenceDomain::Primitive)) {
        return ZLMTypeReference::byName(typeName.name());
    }
    return ZLMTypeReference::make(std::move(typeName), static_cast<ZLMTypeReferenceDomain>(domain));
}

// Serves tuples and variants. The depth is that of the enclosing type, so the members of a tuple
// at depth 1 are read at depth 2.
std::vector<std::shared_ptr<ZLMType>> ZLMDefinitionsReader::readTypes(std::size_t depth, const std::string& context) {
    const std::uint64_t count = readCount(context);
    std::vector<std::shared_ptr<ZLMType>> types;
    types.reserve(roomFor(count));
    for (std::uint64_t index = 0; index < count; ++index) {
        types.push_back(readType(depth + 1));
    }
    return types;
}

// Outside callers start at 1. Each level is a recursive call, so the limit also bounds the call
// stack: depth 256 is still read, and 257 throws before its type code is consumed.
std::shared_ptr<ZLMType> ZLMDefinitionsReader::readType(std::size_t depth) {
    if (depth > MaximumDepth) {
        throw ZLMErrors::nestingTooDeep(ZLMDefinitionsReaderComponent, "readType", "type expressions", MaximumDepth);
    }
    // These codes are part of the stored format and must stay in step with the writer. Codes 0 to
    // 2 hold only a named type and do not recurse, while 3 to 9 read their inner types one level
    // deeper.
    switch (stream_.readUInt8()) {
        case 0: return ZLMTypeKey::make(readOneTypeReference());
        case 1: {
            auto element = readOneTypeReference();
            const std::uint64_t size = stream_.readUInt64();
            return ZLMTypeVec::make(std::move(element), size);
        }
        case 2: {
            auto element = readOneTypeReference();
            // Columns come before rows, both in the stream and in the call to make; swapping them
            // would transpose the matrix type without an error.
            const std::uint64_t columns = stream_.readUInt64();
            const std::uint64_t rows = stream_.readUInt64();
            return ZLMTypeMat::make(std::move(element), columns, rows);
        }
        case 3: return ZLMTypeTuple::make(readTypes(depth, "readType"));
        case 4: return ZLMTypeOptional::make(readType(depth + 1));
        case 5: return ZLMTypeVector::make(readType(depth + 1));
        case 6: return ZLMTypeSet::make(readType(depth + 1));
        case 7: {
            // The key and the element are read into locals so that the key is taken first; as
            // arguments of one call their order would be open.
            auto key = readType(depth + 1);
            auto element = readType(depth + 1);
            return ZLMTypeMap::make(std::move(key), std::move(element));
        }
        case 8: return ZLMTypeVariant::make(readTypes(depth, "readType"));
        case 9: return ZLMTypeXArray::make(readType(depth + 1));
        case 10: return readTypeReferenceBody();
        default: throw ZLMErrors::unhandledType(ZLMDefinitionsReaderComponent, "readType", "ZLMType");
    }
}

// Kind 0 is a list, which recurses, and kind 1 is a single value. The depth is checked before the
// kind is read, so single values count as well: a list at depth 256 can only be empty, because its
// members would be at 257.
std::shared_ptr<ZLMLiteral> ZLMDefinitionsReader::readLiteral(std::size_t depth) {
    if (depth > MaximumDepth) {
        throw ZLMErrors::nestingTooDeep(ZLMDefinitionsReaderComponent, "readLiteral", "list literals", MaximumDepth);
    }
    const std::uint8_t kind = stream_.readUInt8();
    if (kind == 0) {
        const std::uint64_t count = readCount("readLiteral");
        std::vector<std::shared_ptr<ZLMLiteral>> members;
        members.reserve(roomFor(count));
        for (std::uint64_t index = 0; index < count; ++index) {
            members.push_back(readLiteral(depth + 1));
        }
        return ZLMLiteralList::make(std::move(members));
    }
    if (kind != 1) {
        throw ZLMErrors::unhandledType(ZLMDefinitionsReaderComponent, "readLiteral", "Zorun::ZLMLiteral");
    }
    const std::uint8_t domain = stream_.readUInt8();
    // EnumerationCase is the highest domain at 7; a byte of 8 throws before the cast below could
    // produce an unlisted value.
    if (domain > static_cast<std::uint8_t>(ZLMLiteralDomain::EnumerationCase)) {
        throw ZLMErrors::unhandledType(ZLMDefinitionsReaderComponent, "readLiteralDomain", "Zorun::ZLMLiteralDomain");
    }
    // The value is kept as text for every domain; no number or other form is parsed here.
    return ZLMLiteralValue::make(static_cast<ZLMLiteralDomain>(domain), stream_.readString());
}

}  // namespace Zorun
