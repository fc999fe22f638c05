/*
 * Turns a set of definitions into bytes in one forward walk, with no seeking back and no
 * buffering, so the order of the calls is the order of the bytes. The static write makes a
 * short-lived writer on the stream and uses both the writer's helpers and the stream itself, which
 * are one and the same target. Names, references, prototypes, types and literals each have one
 * helper, and nested types and literals recurse until they reach a part with no children. Counts,
 * flags and codes go out before what they describe, so a reader can tell what follows.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsWriter.h"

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

namespace Zorun {

namespace {

const std::string ZLMDefinitionsWriterComponent = "Zorun.ZLMDefinitionsWriter";

// The expression as that class, or null when it is of another.
template <typename Expression>
const Expression* zlmWriterAs(const ZLMType& type) {
    // The pointer form of the cast gives null on a mismatch instead of throwing. It also accepts a
    // class derived from Expression, so a subclass would have to be tested before its base in
    // writeType.
    return dynamic_cast<const Expression*>(&type);
}

}  // namespace

void ZLMDefinitionsWriter::write(const ZLMDefinitions& definitions,
                                 const std::shared_ptr<StreamWriting>& stream) {
    // The writer keeps a plain reference, so the stream must not be null; the caller's shared
    // pointer keeps it alive for the whole call.
    ZLMDefinitionsWriter writer(*stream);
    StreamWriting& out = *stream;

    out.writeUInt64(definitions.concepts.size());
    for (const auto& conceptItem : definitions.concepts) {
        writer.writeTypeName(conceptItem->type_name);
        // The flag tells a reader whether a reference follows: a root concept gives false and then
        // its documentation at once.
        out.writeBool(conceptItem->parent != nullptr);
        if (conceptItem->parent) {
            writer.writeReference(*conceptItem->parent);
        }
        out.writeString(conceptItem->documentation);
        out.writeUUId(conceptItem->runtime_id);
    }

    out.writeUInt64(definitions.clubs.size());
    for (const auto& club : definitions.clubs) {
        writer.writeTypeName(club->type_name);
        out.writeUInt64(club->members.size());
        // Members are dereferenced without a test and must not be null. The documentation follows
        // the members here, while enumerations and structures put it before their lists.
        for (const auto& member : club->members) {
            writer.writeReference(*member);
        }
        out.writeString(club->documentation);
        out.writeUUId(club->runtime_id);
    }

    out.writeUInt64(definitions.enumerations.size());
    for (const auto& enumeration : definitions.enumerations) {
        writer.writeTypeName(enumeration->type_name);
        out.writeString(enumeration->documentation);
        out.writeUInt64(enumeration->members.size());
        // A case is written without a number, so its place in the list is the only record of its
        // order; sorting here would change the meaning of the output.
        for (const auto& enumerationCase : enumeration->members) {
            out.writeString(enumerationCase->name);
            out.writeString(enumerationCase->documentation);
        }
        out.writeUUId(enumeration->runtime_id);
    }

    out.writeUInt64(definitions.structures.size());
    for (const auto& structure : definitions.structures) {
        writer.writeTypeName(structure->type_name);
        out.writeString(structure->documentation);
        out.writeUInt64(structure->fields.size());
        for (const auto& field : structure->fields) {
            out.writeString(field->name);
            writer.writeType(field->type);
            // A field without a default literal makes this throw, after the field's name and type
            // are already in the stream.
            writer.writeLiteralBase(field->default_value);
            out.writeString(field->documentation);
        }
        out.writeUUId(structure->runtime_id);
    }

    out.writeUInt64(definitions.attachments.size());
    for (const auto& attachment : definitions.attachments) {
        writer.writeTypeName(attachment->type_name);
        // The key goes directly to writeReference and the document type through writeType; a plain
        // reference comes out in the same form either way.
        writer.writeReference(*attachment->key_type);
        writer.writeType(attachment->document_type);
        out.writeString(attachment->documentation);
        out.writeUUId(attachment->runtime_id);
    }

    // Both kinds of pool share one layout, and the callback writes only what differs within a
    // function. For attachment functions that is the mutable flag in front of the prototype.
    writer.writePools(definitions.functionPools, [&writer, &out](const ZLMFunction& function) {
        writer.writePrototype(*function.prototype);
        out.writeString(function.documentation);
    });
    writer.writePools(definitions.attachmentFunctionPools, [&writer, &out](const ZLMAttachmentFunction& function) {
        out.writeBool(function.isMutable);
        writer.writePrototype(*function.prototype);
        out.writeString(function.documentation);
    });
}

// This template can be defined in the source file, below its use, because both instantiations are
// made by write in this same translation unit.
template <typename Pool, typename WriteFunction>
void ZLMDefinitionsWriter::writePools(const std::vector<std::shared_ptr<Pool>>& pools,
                                      const WriteFunction& writeFunction) {
    stream_.writeUInt64(pools.size());
    for (const auto& pool : pools) {
        stream_.writeUUId(pool->uuid);
        stream_.writeString(pool->name);
        stream_.writeUInt64(pool->functions.size());
        for (const auto& function : pool->functions) {
            writeFunction(*function);
        }
        stream_.writeString(pool->documentation);
    }
}

// Three values: the name space's uuid, the name space's name, then the bare name.
void ZLMDefinitionsWriter::writeTypeName(const TypeName& typeName) {
    stream_.writeUUId(typeName.nameSpace().uuid());
    stream_.writeString(typeName.nameSpace().name());
    stream_.writeString(typeName.name());
}

void ZLMDefinitionsWriter::writeReference(const ZLMTypeReference& reference) {
    // The domain is compared as 32 bits before it is cut to a byte; otherwise a value of 256 would
    // become 0 and pass for a real domain. The test comes before the first byte, so a refused
    // reference writes nothing of itself. It takes Structure as the highest domain, so an
    // enumerator added after it is refused until this bound is raised.
    const auto domain = static_cast<std::uint32_t>(reference.domain);
    if (domain > static_cast<std::uint32_t>(ZLMTypeReferenceDomain::Structure)) {
        throw ZLMErrors::unknownValueForType(ZLMDefinitionsWriterComponent, "valueReferenceDomain",
                                             "ZLMTypeReferenceDomain");
    }
    stream_.writeUInt8(10);
    writeTypeName(reference.type_name);
    stream_.writeUInt8(static_cast<std::uint8_t>(domain));
}

// The return type comes last and has no name. With no parameters the output is the name, a count
// of 0 and the return type.
void ZLMDefinitionsWriter::writePrototype(const ZLMFunctionPrototype& prototype) {
    stream_.writeString(prototype.name);
    stream_.writeUInt64(prototype.parameters.size());
    for (const auto& [name, type] : prototype.parameters) {
        stream_.writeString(name);
        writeType(type);
    }
    writeType(prototype.return_type);
}

void ZLMDefinitionsWriter::writeType(const std::shared_ptr<ZLMType>& type) {
    // This must precede the class tests below, which dereference the pointer; it also catches null
    // members of nested types.
    if (!type) {
        throw ZLMErrors::unhandledType(ZLMDefinitionsWriterComponent, "writeType", "null");
    }
    // For types with a variable number of parts: the code alone can't tell how many follow, so a
    // count is added. An empty list gives the code and 0.
    const auto writeMembers = [this](std::uint8_t code, const std::vector<std::shared_ptr<ZLMType>>& members) {
        stream_.writeUInt8(code);
        stream_.writeUInt64(members.size());
        for (const auto& member : members) {
            writeType(member);
        }
    };
    // For types with exactly one part, where no count is needed. An optional of a vector of a
    // reference starts with the codes 4, 5, 10.
    const auto writeElement = [this](std::uint8_t code, const std::shared_ptr<ZLMType>& element) {
        stream_.writeUInt8(code);
        writeType(element);
    };
    if (const auto* key = zlmWriterAs<ZLMTypeKey>(*type)) {
        // The element is a complete reference with its own code, so a key type starts with 0, then
        // 10, then the name and domain.
        stream_.writeUInt8(0);
        writeReference(*key->element_type);
    } else if (const auto* vec = zlmWriterAs<ZLMTypeVec>(*type)) {
        stream_.writeUInt8(1);
        writeReference(*vec->element_type);
        stream_.writeUInt64(vec->size);
    } else if (const auto* mat = zlmWriterAs<ZLMTypeMat>(*type)) {
        stream_.writeUInt8(2);
        writeReference(*mat->element_type);
        // Columns go before rows: a matrix of 3 columns and 4 rows ends with 3, 4. Swapping them
        // would still give a readable stream, but with the wrong shape.
        stream_.writeUInt64(mat->columns);
        stream_.writeUInt64(mat->rows);
    } else if (const auto* tuple = zlmWriterAs<ZLMTypeTuple>(*type)) {
        writeMembers(3, tuple->types);
    } else if (const auto* optional = zlmWriterAs<ZLMTypeOptional>(*type)) {
        writeElement(4, optional->element_type);
    } else if (const auto* vector = zlmWriterAs<ZLMTypeVector>(*type)) {
        writeElement(5, vector->element_type);
    } else if (const auto* set = zlmWriterAs<ZLMTypeSet>(*type)) {
        writeElement(6, set->element_type);
    } else if (const auto* map = zlmWriterAs<ZLMTypeMap>(*type)) {
        stream_.writeUInt8(7);
        // The key type must stay ahead of the element type, as nothing in the stream marks which
        // is which.
        writeType(map->key_type);
        writeType(map->element_type);
    } else if (const auto* variant = zlmWriterAs<ZLMTypeVariant>(*type)) {
        writeMembers(8, variant->types);
    } else if (const auto* xarray = zlmWriterAs<ZLMTypeXArray>(*type)) {
        writeElement(9, xarray->element_type);
    } else if (const auto* reference = zlmWriterAs<ZLMTypeReference>(*type)) {
        // No code is written here because writeReference writes 10 itself.
        writeReference(*reference);
    } else {
        throw ZLMErrors::unhandledType(ZLMDefinitionsWriterComponent, "writeType", type->representation());
    }
}

void ZLMDefinitionsWriter::writeLiteralBase(const std::shared_ptr<ZLMLiteral>& literal) {
    // Casting a null pointer gives null, so a missing literal fails both casts and ends in the
    // error branch without a separate test.
    if (const auto* value = dynamic_cast<const ZLMLiteralValue*>(literal.get())) {
        const auto domain = static_cast<std::uint32_t>(value->domain);
        if (domain > static_cast<std::uint32_t>(ZLMLiteralDomain::EnumerationCase)) {
            throw ZLMErrors::unknownValueForType(ZLMDefinitionsWriterComponent, "valueLiteralDomain",
                                                 "ZLMLiteralDomain");
        }
        // Kind 1 marks a single value and kind 0 a list. The value stays text whatever its domain,
        // and the domain byte tells how to read it.
        stream_.writeUInt8(1);
        stream_.writeUInt8(static_cast<std::uint8_t>(domain));
        stream_.writeString(value->value);
    } else if (const auto* list = dynamic_cast<const ZLMLiteralList*>(literal.get())) {
        stream_.writeUInt8(0);
        // A list of two values gives 0, a count of 2, then two records that each start with 1. An
        // empty list gives 0 and a count of 0.
        stream_.writeUInt64(list->members.size());
        for (const auto& member : list->members) {
            writeLiteralBase(member);
        }
    } else {
        throw ZLMErrors::unhandledType(ZLMDefinitionsWriterComponent, "writeLiteralBase", "ZLMLiteral");
    }
}

}  // namespace Zorun
