// The binary form of a path: one vector<any> value of (kind code, step value) pairs.

#include "core/paths/Zorun_Path.h"

#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueWriter.h"

namespace Zorun {

// Each step becomes two neighbouring elements, so a Field step "name" followed by an Index step 2
// gives four: the code of Field, "name", the code of Index, 2. read depends on this pairing and
// order. The root path gives an empty vector, which read turns back into a root path.
void Path::write(const std::shared_ptr<StreamWriting>& stream) const {
    const auto carrier = ValueVector::make(TypeVector::vectorOfAny(), false, nullptr);
    carrier->reserve(2 * components_.size());
    for (const auto& component : components_) {
        // The code is the numeric value of the enumerator, so renumbering PathComponentType would
        // change the meaning of paths already written.
        carrier->append(ValueAny::make(ValueUInt8::make(static_cast<std::uint8_t>(component->type()))));
        carrier->append(ValueAny::make(component->value()));
    }
    ValueWriter::write(carrier, stream);
}

std::shared_ptr<Path> Path::read(const std::shared_ptr<StreamReading>& stream,
                                 const std::shared_ptr<const DefinitionsChecking>& definitions) {
    // The carrier is whole in memory before any step is made, so its element count
    // bounds the reservation.
    const auto carrier = ValueVector::cast(ValueReader::read(TypeVector::vectorOfAny(), stream, definitions, false));
    auto path = make();
    path->components_.reserve(carrier->size() / 2 + 1);
    // Advances by whole pairs: the code sits at the even position and its value right after it.
    for (std::uint64_t position = 0; position < carrier->size(); position += 2) {
        const std::uint8_t code = ValueUInt8::cast(ValueAny::cast(carrier->at(position))->unwrap())->value();
        const auto value = ValueAny::cast(carrier->at(position + 1))->unwrap();
        // Index and Element need a uint64, Position a uuid and Field a string, so the casts reject
        // a value of another kind. Key and Entry take the value as it is, and Unwrap ignores it.
        switch (static_cast<PathComponentType>(code)) {
        case PathComponentType::Unwrap:
            path->unwrap();
            break;
        case PathComponentType::Index:
            path->index(ValueUInt64::cast(value)->value());
            break;
        case PathComponentType::Key:
            path->key(value);
            break;
        case PathComponentType::Position:
            path->position(ValueUUId::cast(value)->id());
            break;
        case PathComponentType::Field:
            path->field(ValueString::cast(value)->text());
            break;
        case PathComponentType::Entry:
            path->entry(value);
            break;
        case PathComponentType::Element:
            path->element(ValueUInt64::cast(value)->value());
            break;
        default:
            break;
        }
    }
    return path;
}

// The blob is taken from endEncoding only after write has put the whole carrier into the encoder.
// Each call creates its own encoder, so calls share no encoding state.
Blob Path::encode(const std::shared_ptr<StreamCodecInstancing>& codec) const {
    const auto encoder = codec->createEncoder();
    write(encoder);
    return encoder->endEncoding();
}

std::shared_ptr<Path> Path::decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                   const std::shared_ptr<const DefinitionsChecking>& definitions) {
    return read(codec->createDecoder(blob), definitions);
}

}  // namespace Zorun
