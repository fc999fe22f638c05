/*
 * Translates types, values and attachments from one registry to another through two id maps that
 * the constructor fills once. Types are paired by kind and text, attachments by identifier, and a
 * source entry without a partner makes construction fail. Afterwards type() rebuilds a type
 * recursively and swaps each definition type for the target's. value() relies on both the maps and
 * type(): it writes the value to a binary blob with its key concepts replaced, then decodes that
 * blob as the mapped type. The methods are const and leave the maps as they are.
 */
#include "core/registry/Zorun_DefinitionsMapper.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueWriter.h"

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
    // The map iterates in byte order of the texts, so when several are missing the error names the
    // smallest text, not the one listed first in the registry.
    for (const auto& [text, sourceId] : source) {
        const auto found = target.find(text);
        if (found == target.end()) {
            throw std::logic_error(prefix + text + suffix);
        }
        ids.emplace(sourceId, found->second);
    }
}

template <typename Item>
void mapperMatchTypes(const std::vector<std::shared_ptr<Item>>& source,
                      const std::vector<std::shared_ptr<Item>>& target, const std::string& kind,
                      std::map<UUId, UUId>& ids) {
    const auto textOf = [](const Item& item) { return item.representation(); };
    // Each kind is matched on its own, so a concept is not paired with a club that has the same
    // text.
    mapperMatch(mapperIdsByText(source, textOf), mapperIdsByText(target, textOf), kind + " not found ", "", ids);
}

}  // namespace

DefinitionsMapper::DefinitionsMapper(Token, DefinitionsConst source, DefinitionsConst target)
    : source_(std::move(source)), target_(std::move(target)) {
    // All pairing happens here, so a target that lacks something is reported before a mapper
    // exists. Target types that the source lacks are ignored. The four kinds write into one map
    // keyed by source runtime id.
    mapperMatchTypes(source_->concepts(), target_->concepts(), "concept", typeIds_);
    mapperMatchTypes(source_->clubs(), target_->clubs(), "club", typeIds_);
    mapperMatchTypes(source_->enumerations(), target_->enumerations(), "enumeration", typeIds_);
    mapperMatchTypes(source_->structures(), target_->structures(), "structure", typeIds_);
    const auto identifierOf = [](const Attachment& attachment) { return attachment.identifier(); };
    mapperMatch(mapperIdsByText(source_->attachments(), identifierOf),
                mapperIdsByText(target_->attachments(), identifierOf), "attachment with ", " not found",
                attachmentIds_);
}

std::shared_ptr<DefinitionsMapper> DefinitionsMapper::make(DefinitionsConst source, DefinitionsConst target) {
    return std::make_shared<DefinitionsMapper>(Token{}, std::move(source), std::move(target));
}

const UUId& DefinitionsMapper::targetTypeId(const UUId& sourceId) const {
    // Returns a reference either into typeIds_ or to the argument itself when that id is not
    // valid, so the caller's id must outlive the use of the result. A valid id that was not paired
    // throws from at().
    return sourceId.isValid() ? typeIds_.at(sourceId) : sourceId;
}

std::shared_ptr<Type> DefinitionsMapper::type(const std::shared_ptr<Type>& type) const {
    // Keeps the members in their order, which matters because values travel by position. The calls
    // need this-> because the parameter named type hides the method.
    const auto mapMembers = [this](const std::vector<std::shared_ptr<Type>>& members) {
        std::vector<std::shared_ptr<Type>> mapped;
        mapped.reserve(members.size());
        for (const std::shared_ptr<Type>& member : members) {
            mapped.push_back(this->type(member));
        }
        return mapped;
    };
    // The static casts below rely on the type code telling the concrete class. For example, a
    // vector of an optional of structure S recurses twice, fetches the target's S, and wraps it in
    // a new optional and then a new vector.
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
            // The element is mapped before the key, though make takes the key first; if both fail,
            // the element's error is the one thrown.
            std::shared_ptr<Type> element = this->type(map.elementType());
            std::shared_ptr<Type> key = this->type(map.keyType());
            return TypeMap::make(std::move(key), std::move(element));
        }
        case TypeCode::Variant:
            return TypeVariant::make(mapMembers(static_cast<const TypeVariant&>(*type).types()));
        case TypeCode::Key: return TypeKey::make(this->type(static_cast<const TypeKey&>(*type).elementType()));
        case TypeCode::Enumeration: return target_->checkEnumeration(typeIds_.at(type->runtimeId()));
        case TypeCode::Structure: return target_->checkStructure(typeIds_.at(type->runtimeId()));
        // Concepts go through targetTypeId because the placeholder concept's nil id has no entry
        // in typeIds_; a plain at() would throw for it.
        case TypeCode::Concept: return target_->checkConcept(targetTypeId(type->runtimeId()));
        case TypeCode::Club: return target_->checkClub(typeIds_.at(type->runtimeId()));
        default:
            // This comparison treats AnyConcept as the highest code that may pass through
            // unchanged; a higher code must get its own case above or it panics here.
            if (static_cast<std::uint8_t>(type->typeCode()) > static_cast<std::uint8_t>(TypeCode::AnyConcept)) {
                throw PanicErrors::unhandledTypeCode(DefinitionsMapperComponent, "type", type->typeCode());
            }
            // Primitives, vec, mat, any and any_concept hold no user type.
            return type;
    }
}

std::shared_ptr<Value> DefinitionsMapper::value(const std::shared_ptr<Value>& value) const {
    const std::shared_ptr<StreamCodecInstancing> codec = StreamTokenBinaryCodec::instance();
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    // Both pointers name the same encoder: the value writer takes the writing interface, while
    // endEncoding is called on the encoder once the value has been written.
    const std::shared_ptr<StreamWriting> writing = encoder;
    // The value form with every key naming the target's concept.
    ValueWriter::write(value, writing, DefinitionsMapperComponent,
                       [this](const UUId& conceptId) -> const UUId& { return targetTypeId(conceptId); });
    const Blob blob = encoder->endEncoding();
    // The blob must be read with the codec that wrote it, and as the mapped type, because the keys
    // in it already name the target's concepts.
    return ValueDecoder::decode(blob, codec, type(value->type()), target_, false);
}

std::shared_ptr<Attachment> DefinitionsMapper::attachment(const std::shared_ptr<Attachment>& attachment) const {
    // Attachments have their own id map, filled from identifiers, so the result is the target's
    // registered attachment and not a copy of the source's.
    return target_->checkAttachment(attachmentIds_.at(attachment->runtimeId()));
}

}  // namespace Zorun
