/*
 * Translates types, values and attachments of one set of definitions into their counterparts in
 * another set, whose runtime ids may differ. The constructor pairs the two sets by text and fills
 * typeIds_ and attachmentIds_, which the later calls only read. Types are rebuilt around the
 * target's definitions. A value is encoded with the concept ids of its keys replaced, and the
 * bytes are then decoded with the mapped type and the target definitions.
 */
#include "Zorun_DefinitionsMapper.h"

#include "Zorun_Attachment.h"
#include "Zorun_NumericArray.h"
#include "Zorun_PanicErrors.h"
#include "Zorun_StreamTokenBinaryCodec.h"
#include "Zorun_TypeClub.h"
#include "Zorun_TypeConcept.h"
#include "Zorun_TypeContainer.h"
#include "Zorun_TypeEnumeration.h"
#include "Zorun_TypeErrors.h"
#include "Zorun_TypeMap.h"
#include "Zorun_TypeStructure.h"
#include "Zorun_TypeTuple.h"
#include "Zorun_TypeVariant.h"
#include "Zorun_TypeWriter.h"
#include "Zorun_ValueAny.h"
#include "Zorun_ValueBlob.h"
#include "Zorun_ValueBool.h"
#include "Zorun_ValueDecoder.h"
#include "Zorun_ValueDigestId.h"
#include "Zorun_ValueEnumeration.h"
#include "Zorun_ValueKey.h"
#include "Zorun_ValueMap.h"
#include "Zorun_ValueMat.h"
#include "Zorun_ValueNumbers.h"
#include "Zorun_ValueOptional.h"
#include "Zorun_ValueSet.h"
#include "Zorun_ValueString.h"
#include "Zorun_ValueStructure.h"
#include "Zorun_ValueTuple.h"
#include "Zorun_ValueUUId.h"
#include "Zorun_ValueVariant.h"
#include "Zorun_ValueVec.h"
#include "Zorun_ValueVector.h"
#include "Zorun_ValueXArray.h"

#include <stdexcept>
#include <string>

namespace Zorun {

namespace {

const std::string DefinitionsMapperComponent = "Zorun.DefinitionsMapper";

// Text form -> runtime id over a listing; the first of equal texts stays.
template <typename Item, typename TextOf>
std::map<std::string, UUId> mapperIdsByText(const std::vector<std::shared_ptr<Item>>& items, TextOf textOf) {
    std::map<std::string, UUId> idsByText;
    for (const std::shared_ptr<Item>& item : items) {
        idsByText.emplace(textOf(*item), item->runtimeId());
    }
    return idsByText;
}

// Adds source id -> target id for every text of the source; a text the target lacks
// throws std::logic_error with the prefix and the text, then the suffix.
void mapperMatch(const std::map<std::string, UUId>& source, const std::map<std::string, UUId>& target,
                 const std::string& prefix, const std::string& suffix, std::map<UUId, UUId>& ids) {
    // Only the source is walked, so a definition found in the target alone is ignored. With source
    // {"A": id1} and target {"A": id9, "B": id7}, the one pair added is id1 to id9.
    for (const auto& [text, sourceId] : source) {
        const auto found = target.find(text);
        if (found == target.end()) {
            throw std::logic_error(prefix + text + suffix);
        }
        ids.emplace(sourceId, found->second);
    }
}

// Pairs one kind of user type by its representation. The kind serves the error text only, as in
// "club not found " followed by the representation; keeping the kinds apart is up to the caller,
// who passes lists of one kind.
template <typename Item>
void mapperMatchTypes(const std::vector<std::shared_ptr<Item>>& source,
                      const std::vector<std::shared_ptr<Item>>& target, const std::string& kind,
                      std::map<UUId, UUId>& ids) {
    const auto textOf = [](const Item& item) { return item.representation(); };
    mapperMatch(mapperIdsByText(source, textOf), mapperIdsByText(target, textOf), kind + " not found ", "", ids);
}

// Writes a value in the binary value form, with the concept of every key replaced by
// its target counterpart.
class DefinitionsMappingWriter {
public:
    DefinitionsMappingWriter(const std::shared_ptr<StreamWriting>& stream, const std::map<UUId, UUId>& typeIds)
        : stream_(stream), typeIds_(typeIds) {}

    // Adds no type information of its own for most kinds, so the bytes can be read back only by a
    // decoder that is given the matching type, as value() does. Nested values come back through
    // this method, which is how a key at any depth of a container reaches writeKey.
    void write(const std::shared_ptr<Value>& value) {
        switch (value->typeCode()) {
            // The type alone determines a void value, so nothing is written.
            case TypeCode::Void: return;
            case TypeCode::Bool: return stream_->writeBool(ValueBool::cast(value)->value());
            case TypeCode::UInt8: return stream_->writeUInt8(ValueUInt8::cast(value)->value());
            case TypeCode::UInt16: return stream_->writeUInt16(ValueUInt16::cast(value)->value());
            case TypeCode::UInt32: return stream_->writeUInt32(ValueUInt32::cast(value)->value());
            case TypeCode::UInt64: return stream_->writeUInt64(ValueUInt64::cast(value)->value());
            case TypeCode::Int8: return stream_->writeInt8(ValueInt8::cast(value)->value());
            case TypeCode::Int16: return stream_->writeInt16(ValueInt16::cast(value)->value());
            case TypeCode::Int32: return stream_->writeInt32(ValueInt32::cast(value)->value());
            case TypeCode::Int64: return stream_->writeInt64(ValueInt64::cast(value)->value());
            case TypeCode::Float: return stream_->writeFloat(ValueFloat::cast(value)->value());
            case TypeCode::Double: return stream_->writeDouble(ValueDouble::cast(value)->value());
            case TypeCode::BlobId: return stream_->writeBlobId(ValueBlobId::cast(value)->id());
            case TypeCode::CommitId: return stream_->writeCommitId(ValueCommitId::cast(value)->id());
            case TypeCode::UUId: return stream_->writeUUId(ValueUUId::cast(value)->id());
            case TypeCode::String: return stream_->writeString(ValueString::cast(value)->text());
            case TypeCode::Blob: return stream_->writeBlob(ValueBlob::cast(value)->blob());
            case TypeCode::Vec: return ValueVec::cast(value)->numericArray()->write("writeVec", stream_);
            case TypeCode::Mat: return ValueMat::cast(value)->numericArray()->write("writeMat", stream_);
            case TypeCode::Tuple: return writeTuple(*ValueTuple::cast(value));
            case TypeCode::Optional: return writeOptional(*ValueOptional::cast(value));
            case TypeCode::Vector: return writeVector(*ValueVector::cast(value));
            case TypeCode::Set: return writeSet(*ValueSet::cast(value));
            case TypeCode::Map: return writeMap(*ValueMap::cast(value));
            case TypeCode::XArray: return writeXArray(*ValueXArray::cast(value));
            case TypeCode::Any: return writeAny(*ValueAny::cast(value));
            case TypeCode::Variant: return writeVariant(*ValueVariant::cast(value));
            case TypeCode::Enumeration: return writeEnumeration(*ValueEnumeration::cast(value));
            case TypeCode::Structure: return writeStructure(*ValueStructure::cast(value));
            case TypeCode::Key: return writeKey(*ValueKey::cast(value));
            default: throw PanicErrors::unhandledType(DefinitionsMapperComponent, "writeValue", value->type());
        }
    }

private:
    // No count is written, since the number of elements follows from the tuple type.
    void writeTuple(const ValueTuple& tuple) {
        for (const std::shared_ptr<Value>& element : tuple.elements()) {
            write(element);
        }
    }

    void writeOptional(const ValueOptional& optional) {
        // The flag tells the reader whether a value follows: nil gives just false, while an
        // optional holding 7 gives true and then 7.
        stream_->writeBool(!optional.isNil());
        if (!optional.isNil()) {
            write(optional.unwrap());
        }
    }

    void writeVector(const ValueVector& vector) {
        const std::uint64_t size = vector.size();
        stream_->writeUInt64(size);
        for (std::uint64_t index = 0; index < size; ++index) {
            write(vector.at(index));
        }
    }

    void writeSet(const ValueSet& set) {
        stream_->writeUInt64(set.size());
        for (const std::shared_ptr<Value>& element : set.elements()) {
            write(element);
        }
    }

    void writeMap(const ValueMap& map) {
        stream_->writeUInt64(map.size());
        // Each key is followed at once by its element. Map keys pass through write as well, so a
        // concept id inside them is replaced too.
        for (const auto& [key, element] : map.entries()) {
            write(key);
            write(element);
        }
    }

    void writeXArray(const ValueXArray& xarray) {
        // One copy of the content feeds all three sections, each of which starts with its own
        // count. The positions are written unchanged, as they are not ids of definitions and have
        // no entry in typeIds_.
        const XArrayContent content = xarray.content();
        stream_->writeUInt64(content.positions.size());
        for (const UUId& position : content.positions) {
            stream_->writeUUId(position);
        }
        stream_->writeUInt64(content.disabled.size());
        for (const UUId& position : content.disabled) {
            stream_->writeUUId(position);
        }
        stream_->writeUInt64(content.elements.size());
        for (const auto& [position, element] : content.elements) {
            stream_->writeUUId(position);
            write(element);
        }
    }

    void writeAny(const ValueAny& any) {
        stream_->writeBool(!any.isNil());
        if (!any.isNil()) {
            // The wrapped value's type travels as it is: the target resolves its ids.
            const std::shared_ptr<Value> wrapped = any.unwrap();
            TypeWriter::write(wrapped->type(), stream_);
            write(wrapped);
        }
    }

    void writeVariant(const ValueVariant& variant) {
        const std::shared_ptr<Value>& wrapped = variant.unwrap();
        const std::optional<std::uint8_t> index = variant.typeVariant()->indexOf(wrapped->type());
        // The wrapped value's type has to be a member of the variant, because the index is all
        // that identifies it in the bytes. The check comes before the first write of this variant.
        if (!index) {
            throw TypeErrors::typeNotMemberOfVariant(DefinitionsMapperComponent, "writeVariant",
                                                     variant.typeVariant(), wrapped->type());
        }
        // The index counts members of the source variant. It stays meaningful because type() hands
        // the mapped members to the new variant in the same order.
        stream_->writeUInt8(*index);
        write(wrapped);
    }

    void writeEnumeration(const ValueEnumeration& enumeration) {
        // The case travels as its index and not as its name, so the paired target enumeration has
        // to list its cases in the same order.
        stream_->writeUInt8(enumeration.typeEnumeration()->index(enumeration.enumerationCase()));
    }

    void writeStructure(const ValueStructure& structure) {
        // Values go out in the field order of the source type, without names or a count, so the
        // paired target structure has to declare matching fields in the same order.
        for (const std::shared_ptr<TypeStructureField>& field : structure.typeStructure()->fields()) {
            write(structure.at(field->name()));
        }
    }

    void writeKey(const ValueKey& key) {
        // The instance id identifies the key's object and is the same under both sets of
        // definitions; only the concept id after it is translated.
        stream_->writeUUId(key.instanceId());
        const UUId& conceptId = key.typeConcept()->runtimeId();
        // An invalid concept id is written unchanged instead of being looked up, the same rule as
        // in targetTypeId. A valid id that the source definitions lack makes at() throw
        // std::out_of_range.
        stream_->writeUUId(conceptId.isValid() ? typeIds_.at(conceptId) : conceptId);
    }

    // Both members are references, so the writer must not outlive the shared pointer and the map
    // passed to its constructor.
    const std::shared_ptr<StreamWriting>& stream_;
    const std::map<UUId, UUId>& typeIds_;
};

}  // namespace

DefinitionsMapper::DefinitionsMapper(Token, DefinitionsConst source, DefinitionsConst target)
    : source_(std::move(source)), target_(std::move(target)) {
    // The parameters have been moved from by now, so the body reads the members. Each kind is
    // matched in a call of its own, which keeps a concept from being paired with a club of the
    // same text, although all four calls fill the same map.
    mapperMatchTypes(source_->concepts(), target_->concepts(), "concept", typeIds_);
    mapperMatchTypes(source_->clubs(), target_->clubs(), "club", typeIds_);
    mapperMatchTypes(source_->enumerations(), target_->enumerations(), "enumeration", typeIds_);
    mapperMatchTypes(source_->structures(), target_->structures(), "structure", typeIds_);
    // Attachments are paired by identifier and kept in a map of their own, apart from the type
    // ids.
    const auto identifierOf = [](const Attachment& attachment) { return attachment.identifier(); };
    mapperMatch(mapperIdsByText(source_->attachments(), identifierOf),
                mapperIdsByText(target_->attachments(), identifierOf), "attachment with ", " not found",
                attachmentIds_);
}

// Throws std::logic_error when a source definition has no counterpart in the target, so a mapper
// that exists covers the whole source.
std::shared_ptr<DefinitionsMapper> DefinitionsMapper::make(DefinitionsConst source, DefinitionsConst target) {
    return std::make_shared<DefinitionsMapper>(Token{}, std::move(source), std::move(target));
}

// For an invalid id the result refers to the argument itself, not to an entry of the map, so the
// caller must keep that argument alive while using the result.
const UUId& DefinitionsMapper::targetTypeId(const UUId& sourceId) const {
    return sourceId.isValid() ? typeIds_.at(sourceId) : sourceId;
}

// Works from the outside in by recursion. For a vector of optionals of a structure S it descends
// to S, fetches the target's S, and then wraps it in a new optional and a new vector.
std::shared_ptr<Type> DefinitionsMapper::type(const std::shared_ptr<Type>& type) const {
    const auto mapMembers = [this](const std::vector<std::shared_ptr<Type>>& members) {
        std::vector<std::shared_ptr<Type>> mapped;
        mapped.reserve(members.size());
        for (const std::shared_ptr<Type>& member : members) {
            // The parameter hides the method of the same name, hence the explicit this.
            mapped.push_back(this->type(member));
        }
        return mapped;
    };
    switch (type->typeCode()) {
        case TypeCode::Tuple: return TypeTuple::make(mapMembers(static_cast<const TypeTuple&>(*type).types()));
        case TypeCode::Optional:
            return TypeOptional::make(this->type(static_cast<const TypeOptional&>(*type).elementType()));
        case TypeCode::Vector:
            return TypeVector::make(this->type(static_cast<const TypeVector&>(*type).elementType()));
        case TypeCode::Set: return TypeSet::make(this->type(static_cast<const TypeSet&>(*type).elementType()));
        case TypeCode::XArray:
            return TypeXArray::make(this->type(static_cast<const TypeXArray&>(*type).elementType()));
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            // Separate statements fix the order, so a failure in the element type is reported
            // before one in the key type; as function arguments the two calls would have no fixed
            // order.
            std::shared_ptr<Type> element = this->type(map.elementType());
            std::shared_ptr<Type> key = this->type(map.keyType());
            return TypeMap::make(std::move(key), std::move(element));
        }
        case TypeCode::Variant:
            return TypeVariant::make(mapMembers(static_cast<const TypeVariant&>(*type).types()));
        case TypeCode::Key: return TypeKey::make(this->type(static_cast<const TypeKey&>(*type).elementType()));
        case TypeCode::Enumeration: return target_->checkEnumeration(typeIds_.at(type->runtimeId()));
        case TypeCode::Structure: return target_->checkStructure(typeIds_.at(type->runtimeId()));
        // Only a concept goes through targetTypeId, so an invalid id reaches checkConcept, whereas
        // the other three kinds fail in the map lookup.
        case TypeCode::Concept: return target_->checkConcept(targetTypeId(type->runtimeId()));
        case TypeCode::Club: return target_->checkClub(typeIds_.at(type->runtimeId()));
        default:
            // AnyConcept is the highest code accepted here. A kind added above it panics until it
            // gets a branch, instead of being returned as if it held no user type.
            if (static_cast<std::uint8_t>(type->typeCode()) > static_cast<std::uint8_t>(TypeCode::AnyConcept)) {
                throw PanicErrors::unhandledTypeCode(DefinitionsMapperComponent, "type", type->typeCode());
            }
            // Primitives, vec, mat, any and any_concept hold no user type.
            return type;
    }
}

// Even a value without keys makes the full trip through bytes, because the result has to carry the
// target's types throughout.
std::shared_ptr<Value> DefinitionsMapper::value(const std::shared_ptr<Value>& value) const {
    const std::shared_ptr<StreamCodecInstancing> codec = StreamTokenBinaryCodec::instance();
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    const std::shared_ptr<StreamWriting> writing = encoder;
    // The temporary writer lives only for this statement. Encoding must be complete before
    // endEncoding yields the bytes.
    DefinitionsMappingWriter(writing, typeIds_).write(value);
    const Blob blob = encoder->endEncoding();
    // The decoder has to use the codec that made the encoder, and the type must be the mapped one,
    // since the bytes name no outer type.
    return ValueDecoder::decode(blob, codec, type(value->type()), target_, false);
}

std::shared_ptr<Attachment> DefinitionsMapper::attachment(const std::shared_ptr<Attachment>& attachment) const {
    // An attachment whose runtime id is not among the source's makes at() throw std::out_of_range.
    return target_->checkAttachment(attachmentIds_.at(attachment->runtimeId()));
}

}  // namespace Zorun
