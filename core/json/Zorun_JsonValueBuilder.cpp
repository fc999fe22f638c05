/*
 * Turns a stream of JSON events straight into a value of a declared type, building a JSON document
 * only for the parts whose shape does not match that type directly. Two entry points run a text or
 * BSON reader over a fresh builder. Each open container has a frame on a stack: slot tells which
 * type the top frame expects next, place stores the finished value there, and closing a container
 * turns its frame into a value for the frame below. Mismatched shapes are gathered whole and left
 * to JsonValueDecoder. A failure sets a flag, returns false to the reader and ends as a null
 * result.
 */
#include "core/json/Zorun_JsonValueBuilder.h"

#include "core/json/Zorun_BsonDocumentReader.h"
#include "core/json/Zorun_JsonTextReader.h"
#include "core/foundation/Zorun_NumberParser.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"

#include <algorithm>
#include <utility>

namespace Zorun {

namespace {

// The type without the optionals around it.
const std::shared_ptr<Type>& builderStripped(const std::shared_ptr<Type>& type) {
    // Follows pointers into the chain of types instead of copying them, so the result is valid
    // only while the given type is alive. Optionals may be nested, hence the loop.
    const std::shared_ptr<Type>* current = &type;
    while ((*current)->typeCode() == TypeCode::Optional) {
        current = &static_cast<const TypeOptional&>(**current).elementType();
    }
    return *current;
}

// The value inside the optionals of the declared type, innermost first.
std::shared_ptr<Value> builderWrapped(const std::shared_ptr<Type>& declared, std::shared_ptr<Value> value) {
    // The recursion reaches the plain type first and wraps on the way back. For an optional of an
    // optional of Int32, the number is put in the inner optional, and that one in the outer.
    if (declared->typeCode() != TypeCode::Optional) {
        return value;
    }
    std::shared_ptr<TypeOptional> typeOptional = TypeOptional::cast(declared);
    std::shared_ptr<Value> inner = builderWrapped(typeOptional->elementType(), std::move(value));
    return ValueOptional::make(std::move(typeOptional), std::move(inner));
}

// The two overloads give vec and mat the same way to ask for their size, so that builderFixed can
// serve both.
std::uint64_t builderCount(const TypeVec& typeVec) {
    return typeVec.size();
}

std::uint64_t builderCount(const TypeMat& typeMat) {
    return typeMat.elementCount();
}

// The elements read for a vec or a mat, set one by one; null for another count.
template <typename Fixed, typename FixedType>
std::shared_ptr<Value> builderFixed(const std::shared_ptr<Type>& type, std::vector<std::shared_ptr<Value>>& values) {
    std::shared_ptr<FixedType> fixedType = FixedType::cast(type);
    const std::uint64_t count = builderCount(*fixedType);
    // In practice this catches too few elements, since slot refuses the one that would be too
    // many. The null makes close give up.
    if (values.size() != count) {
        return nullptr;
    }
    const auto fixed = Fixed::make(std::move(fixedType));
    for (std::uint64_t index = 0; index < count; ++index) {
        fixed->set(index, std::move(values[index]));
    }
    return fixed;
}

}  // namespace

JsonValueBuilder::JsonValueBuilder(const std::shared_ptr<const Definitions>& definitions, std::shared_ptr<Type> type,
                                   std::size_t maximumDepth)
    : definitions_(definitions), root_(std::move(type)), maximumDepth_(maximumDepth) {}

std::shared_ptr<Value> JsonValueBuilder::fromText(const std::string& text, const std::shared_ptr<Type>& type,
                                                  const std::shared_ptr<const Definitions>& definitions,
                                                  std::size_t maximumDepth) {
    // Callers see a single kind of failure: refused text, a builder that gave up and a thrown
    // exception all come back as null, and a partly built value is dropped with the builder.
    JsonValueBuilder builder(definitions, type, maximumDepth);
    try {
        if (!JsonTextReader(text, builder).read() || builder.failed_) {
            return nullptr;
        }
    } catch (...) {
        return nullptr;
    }
    return std::move(builder.result_);
}

std::shared_ptr<Value> JsonValueBuilder::fromBson(const Blob& bytes, const std::shared_ptr<Type>& type,
                                                  const std::shared_ptr<const Definitions>& definitions,
                                                  std::size_t maximumDepth) {
    // Works as fromText does, with the BSON reader sending the same events.
    JsonValueBuilder builder(definitions, type, maximumDepth);
    try {
        if (!BsonDocumentReader(bytes, builder).read() || builder.failed_) {
            return nullptr;
        }
    } catch (...) {
        return nullptr;
    }
    return std::move(builder.result_);
}

// Popped frames stay in frames_ and are used again, which keeps the capacity of their values;
// depth_ alone says how many are live. The types in a reused frame are not cleared here, so open
// must set those that the new kind reads.
JsonValueBuilder::Frame& JsonValueBuilder::push(FrameKind kind) {
    if (depth_ == frames_.size()) {
        frames_.emplace_back();
    }
    Frame& frame = frames_[depth_++];
    frame.kind = kind;
    frame.values.clear();
    frame.container.reset();
    frame.field = NoField;
    frame.openings = 0;
    frame.gathering.reset();
    return frame;
}

// The declared type of the value that may come next, or null if none may. The pointer leads into
// the frame, the root or a type, so open copies the type before it pushes another frame.
const std::shared_ptr<Type>* JsonValueBuilder::slot() {
    if (depth_ == 0) {
        // Only one root value is taken; once result_ is set, a second is refused.
        return result_ ? nullptr : &root_;
    }
    Frame& frame = frames_[depth_ - 1];
    const std::size_t read = frame.values.size();
    switch (frame.kind) {
        case FrameKind::Elements:
            switch (frame.type->typeCode()) {
                case TypeCode::Tuple: {
                    // Each position of a tuple has its own type. With two types, the reads at 0
                    // and 1 find theirs, and a third element gets null.
                    const auto& types = static_cast<const TypeTuple&>(*frame.type).types();
                    return read < types.size() ? &types[read] : nullptr;
                }
                case TypeCode::Vec:
                    return read < static_cast<const TypeVec&>(*frame.type).size() ? &frame.elementType : nullptr;
                case TypeCode::Mat:
                    return read < static_cast<const TypeMat&>(*frame.type).elementCount() ? &frame.elementType
                                                                                           : nullptr;
                default: return &frame.elementType;
            }
        // An entry is an array of exactly a key and an element, told apart by how many values were
        // already read.
        case FrameKind::MapEntry: return read == 0 ? &frame.keyType : read == 1 ? &frame.elementType : nullptr;
        // A member's value is expected only after key has set the index of a real field.
        case FrameKind::Structure: return frame.field < SkipField ? &frame.elementType : nullptr;
        default: return nullptr;
    }
}

// Stores a value where slot said one may go. It checks nothing itself, so callers must have had a
// type from slot first.
bool JsonValueBuilder::place(std::shared_ptr<Value> value) {
    if (depth_ == 0) {
        result_ = std::move(value);
        return true;
    }
    Frame& frame = frames_[depth_ - 1];
    if (frame.kind == FrameKind::Structure) {
        // Fields are stored by index, not in order of arrival, so a repeated member replaces the
        // earlier value. Resetting the field means that the next key must come before another
        // value.
        frame.values[frame.field] = std::move(value);
        frame.field = NoField;
    } else {
        frame.values.push_back(std::move(value));
    }
    return true;
}

// Returns false so that callers can fail in one statement; the flag stays set, and the entry
// points test it even if the reader reports success.
bool JsonValueBuilder::giveUp() {
    failed_ = true;
    return false;
}

// Deals with scalars that do not belong to a typed slot: they are passed on to the gathered
// document, or dropped inside a skipped member. True means the event is done with; false sends the
// caller on to slot.
template <typename Event>
bool JsonValueBuilder::consumed(Event&& event) {
    if (depth_ == 0) {
        return false;
    }
    Frame& frame = frames_[depth_ - 1];
    if (frame.kind == FrameKind::Gather) {
        event(frame.gathering->builder);
        return true;
    }
    if (frame.kind == FrameKind::Skip) {
        return true;
    }
    // A skipped scalar needs no frame of its own, unlike a skipped container, for which open
    // pushes one.
    if (frame.kind == FrameKind::Structure && frame.field == SkipField) {
        frame.field = NoField;  // the scalar value of a member that is no field
        return true;
    }
    return false;
}

bool JsonValueBuilder::scalar(const nlohmann::json& document) {
    const std::shared_ptr<Type>* declared = slot();
    if (declared == nullptr) {
        return giveUp();
    }
    // This copy keeps the type alive on its own, apart from the frame that slot points into.
    const std::shared_ptr<Type> declaredType = *declared;
    try {
        // A null empties the outermost optional, whatever is nested inside it. For types that are
        // not optional, the null goes to the decoder.
        if (document.is_null() && declaredType->typeCode() == TypeCode::Optional) {
            return place(ValueOptional::make(TypeOptional::cast(declaredType)));
        }
        // The decoder sees the type without its optionals, and the value is wrapped in them again
        // afterwards. Anything it throws becomes a plain failure here.
        std::shared_ptr<Value> value =
            JsonValueDecoder::decodeValue(definitions_, document, builderStripped(declaredType));
        return place(builderWrapped(declaredType, std::move(value)));
    } catch (...) {
        return giveUp();
    }
}

bool JsonValueBuilder::null() {
    return consumed([](auto& builder) { builder.null(); }) || scalar(nullptr);
}

bool JsonValueBuilder::boolean(bool value) {
    return consumed([value](auto& builder) { builder.boolean(value); }) || scalar(value);
}

// The value is passed on twice: as raw 64 bits for the number slots and unchanged for the decoder,
// which would otherwise lose the sign. A -1 for a UInt64 slot is thus placed as
// 18446744073709551615.
bool JsonValueBuilder::number_integer(std::int64_t value) {
    return consumed([value](auto& builder) { builder.number_integer(value); }) ||
           integer(static_cast<std::uint64_t>(value), value);
}

bool JsonValueBuilder::number_unsigned(std::uint64_t value) {
    return consumed([value](auto& builder) { builder.number_unsigned(value); }) || integer(value, value);
}

// An empty result means that the number does not fit the slot, which fails the whole reading; it
// is not clamped.
template <TypeCode Code, typename Narrowed>
bool JsonValueBuilder::placeNumber(const Narrowed& narrowed) {
    if (!narrowed) {
        return giveUp();
    }
    return place(ValueNumberOf<Code>::make(*narrowed, numbers_));
}

// An integer for a number slot, its 64 bits taken as the decoder takes them (either
// sign for either kind); read by the decoder for other slots.
template <typename Event>
bool JsonValueBuilder::integer(std::uint64_t bits, Event event) {
    const std::shared_ptr<Type>* declared = slot();
    if (declared == nullptr) {
        return giveUp();
    }
    // The same bits read as signed, so an unsigned 18446744073709551615 is -1 for the signed
    // slots.
    const auto wide = static_cast<std::int64_t>(bits);
    switch ((*declared)->typeCode()) {
        case TypeCode::UInt8: return placeNumber<TypeCode::UInt8>(NumberParser::tryNarrowUInt8(bits));
        case TypeCode::UInt16: return placeNumber<TypeCode::UInt16>(NumberParser::tryNarrowUInt16(bits));
        case TypeCode::UInt32: return placeNumber<TypeCode::UInt32>(NumberParser::tryNarrowUInt32(bits));
        case TypeCode::UInt64: return placeNumber<TypeCode::UInt64>(std::optional<std::uint64_t>(bits));
        case TypeCode::Int8: return placeNumber<TypeCode::Int8>(NumberParser::tryNarrowInt8(wide));
        case TypeCode::Int16: return placeNumber<TypeCode::Int16>(NumberParser::tryNarrowInt16(wide));
        case TypeCode::Int32: return placeNumber<TypeCode::Int32>(NumberParser::tryNarrowInt32(wide));
        case TypeCode::Int64: return placeNumber<TypeCode::Int64>(std::optional<std::int64_t>(wide));
        // Optional number types also come this way, since the code tested is that of the declared
        // type and not of the one inside.
        default: return scalar(event);
    }
}

// The source text matters only to a gathered document; typed slots use the double alone.
bool JsonValueBuilder::number_float(double value, const std::string& text) {
    if (consumed([value, &text](auto& builder) { builder.number_float(value, text); })) {
        return true;
    }
    const std::shared_ptr<Type>* declared = slot();
    if (declared == nullptr) {
        return giveUp();
    }
    switch ((*declared)->typeCode()) {
        case TypeCode::Double: return placeNumber<TypeCode::Double>(std::optional<double>(value));
        case TypeCode::Float: return placeNumber<TypeCode::Float>(NumberParser::tryNarrowFloat(value));
        // Covers a fraction sent to an integer slot as well as optionals; the decoder decides what
        // to accept.
        default: return scalar(value);
    }
}

bool JsonValueBuilder::string(std::string& value) {
    if (consumed([&value](auto& builder) { builder.string(value); })) {
        return true;
    }
    const std::shared_ptr<Type>* declared = slot();
    // Takes the contents of the reader's string by moving, so the reader must not rely on them
    // afterwards. Optional strings miss this branch and go through the decoder.
    if (declared != nullptr && (*declared)->typeCode() == TypeCode::String) {
        return place(ValueString::make(std::move(value), strings_));
    }
    return scalar(nlohmann::json(std::move(value)));
}

// Gives up without asking consumed first, so binary data ends the reading even inside a skipped or
// gathered part.
bool JsonValueBuilder::binary(nlohmann::json::binary_t& /*value*/) {
    return giveUp();
}

// Picks the field that the next value belongs to. Inside a gathered or skipped container the name
// has no meaning for this builder and is passed on or ignored.
bool JsonValueBuilder::key(std::string& name) {
    if (depth_ == 0) {
        return giveUp();
    }
    Frame& frame = frames_[depth_ - 1];
    if (frame.kind == FrameKind::Gather) {
        frame.gathering->builder.key(name);
        return true;
    }
    if (frame.kind == FrameKind::Skip) {
        return true;
    }
    if (frame.kind != FrameKind::Structure) {
        return giveUp();
    }
    const std::shared_ptr<TypeStructureField> field = static_cast<const TypeStructure&>(*frame.type).query(name);
    // A member unknown to the structure is no error: its name is dropped here and its value by
    // consumed or open.
    if (!field) {
        frame.field = SkipField;
        return true;
    }
    frame.field = static_cast<std::size_t>(field->index());
    // Copied into the frame because slot returns a pointer to it when the value arrives.
    frame.elementType = field->type();
    return true;
}

bool JsonValueBuilder::start_object(std::size_t count) {
    return open(false, count);
}

bool JsonValueBuilder::start_array(std::size_t count) {
    return open(true, count);
}

bool JsonValueBuilder::end_object() {
    return close(false);
}

bool JsonValueBuilder::end_array() {
    return close(true);
}

bool JsonValueBuilder::parse_error(std::size_t /*position*/, const std::string& /*token*/,
                                   const nlohmann::detail::exception& /*error*/) {
    return giveUp();
}

// Handles an opening bracket in a fixed order: the depth limit, then containers inside a gathered
// or skipped one, then a skipped member, then a map entry. Only what remains asks slot for a type.
bool JsonValueBuilder::open(bool isArray, std::size_t count) {
    // Gathered and skipped containers count too, as nesting_ rises for each opening. With a
    // maximum of 2, "[[" is accepted and a third bracket is refused.
    if (nesting_ >= maximumDepth_) {
        return giveUp();
    }
    ++nesting_;
    if (depth_ > 0) {
        Frame& top = frames_[depth_ - 1];
        if (top.kind == FrameKind::Gather || top.kind == FrameKind::Skip) {
            // Containers inside a gathered or skipped one get no frame, only a count, so that
            // close can tell their ends from the end of the frame itself.
            ++top.openings;
            if (top.gathering) {
                static_cast<void>(isArray ? top.gathering->builder.start_array(count)
                                          : top.gathering->builder.start_object(count));
            }
            return true;
        }
        if (top.kind == FrameKind::Structure && top.field == SkipField) {
            // Cleared before the push, so that once the skipped container is closed the structure
            // waits for its next key.
            top.field = NoField;
            push(FrameKind::Skip);
            return true;
        }
        if (top.kind == FrameKind::MapEntries) {
            // A map is written as an array of pairs, such as [["a",1],["b",2]], so an object
            // cannot be an entry.
            if (!isArray) {
                return giveUp();
            }
            const auto& typeMap = static_cast<const TypeMap&>(*top.type);
            std::shared_ptr<Type> keyType = typeMap.keyType();
            std::shared_ptr<Type> elementType = typeMap.elementType();
            Frame& entry = push(FrameKind::MapEntry);
            entry.keyType = std::move(keyType);
            entry.elementType = std::move(elementType);
            return true;
        }
    }
    const std::shared_ptr<Type>* declared = slot();
    if (declared == nullptr) {
        return giveUp();
    }
    // The declared type is kept with its optionals for wrapping at the close, while the stripped
    // one decides how the container is read.
    std::shared_ptr<Type> declaredType = *declared;
    std::shared_ptr<Type> type = builderStripped(declaredType);
    const TypeCode code = type->typeCode();
    // The default covers each mismatch of shape, such as an object for a vector or an array for a
    // structure. It is not refused here, because the decoder has the last word on it.
    FrameKind kind = FrameKind::Gather;
    if (isArray && (code == TypeCode::Vec || code == TypeCode::Mat || code == TypeCode::Tuple ||
                    code == TypeCode::Vector || code == TypeCode::Set)) {
        kind = FrameKind::Elements;
    } else if (isArray && code == TypeCode::Map) {
        kind = FrameKind::MapEntries;
    } else if (!isArray && code == TypeCode::Structure) {
        kind = FrameKind::Structure;
    }
    Frame& frame = push(kind);
    frame.declared = std::move(declaredType);
    frame.type = std::move(type);
    switch (kind) {
        // A tuple sets no element type, since slot looks up its types by position.
        case FrameKind::Elements:
            if (code == TypeCode::Vec) {
                frame.elementType = static_cast<const TypeVec&>(*frame.type).elementType();
            } else if (code == TypeCode::Mat) {
                frame.elementType = static_cast<const TypeMat&>(*frame.type).elementType();
            } else if (code == TypeCode::Vector) {
                frame.elementType = static_cast<const TypeVector&>(*frame.type).elementType();
            } else if (code == TypeCode::Set) {
                frame.elementType = static_cast<const TypeSet&>(*frame.type).elementType();
            }
            return true;
        // Entries go into the map as they are closed, so the map must exist from the start.
        case FrameKind::MapEntries: frame.container = ValueMap::make(TypeMap::cast(frame.type)); return true;
        case FrameKind::Structure:
            // One empty place per field; those still null at the end mark fields that were not
            // read.
            frame.values.resize(static_cast<const TypeStructure&>(*frame.type).fields().size());
            return true;
        default:
            // The opening that led here must be repeated to the new document's builder, or the
            // closing would have no match there.
            frame.gathering = std::make_unique<Gathering>();
            static_cast<void>(isArray ? frame.gathering->builder.start_array(count)
                                      : frame.gathering->builder.start_object(count));
            return true;
    }
}

// Relies on the reader to send one closing for each opening, and trusts it that the bracket kinds
// match; it does not test for an empty stack.
bool JsonValueBuilder::close(bool isArray) {
    --nesting_;
    Frame& frame = frames_[depth_ - 1];
    // Comes before the count is tested, because the gathered document needs each closing, both the
    // inner ones and its own.
    if (frame.gathering) {
        static_cast<void>(isArray ? frame.gathering->builder.end_array() : frame.gathering->builder.end_object());
    }
    // For a gathered "[[1]]" the second opening raised the count to 1; the first closing lowers it
    // to 0 and returns, and the second one finishes the frame.
    if ((frame.kind == FrameKind::Gather || frame.kind == FrameKind::Skip) && frame.openings > 0) {
        --frame.openings;
        return true;
    }
    try {
        switch (frame.kind) {
            // A skipped container yields no value, so nothing is placed in the structure below.
            case FrameKind::Skip: --depth_; return true;
            case FrameKind::MapEntry: {
                // slot already refuses a third value, so this catches entries with none or only
                // one.
                if (frame.values.size() != 2) {
                    return giveUp();
                }
                std::shared_ptr<Value> key = std::move(frame.values[0]);
                std::shared_ptr<Value> element = std::move(frame.values[1]);
                // Key and element are moved out first; after the pop, the top frame is the map
                // that the entry belongs to.
                --depth_;
                static_cast<ValueMap&>(*frames_[depth_ - 1].container).set(key, std::move(element));
                return true;
            }
            default: {
                std::shared_ptr<Value> value = finish(frame);
                if (!value) {
                    return giveUp();
                }
                // The frame must be popped before place is called, which stores into the top
                // frame: that has to be the parent by then. At depth 0 the value becomes the
                // result.
                const std::shared_ptr<Type> declared = std::move(frame.declared);
                --depth_;
                return place(builderWrapped(declared, std::move(value)));
            }
        }
    } catch (...) {
        return giveUp();
    }
}

// Builds the value of a closed container from its frame, without its optionals. Null means a wrong
// number of elements; errors in decoding may also be thrown, and close turns both into a failure.
std::shared_ptr<Value> JsonValueBuilder::finish(Frame& frame) {
    std::vector<std::shared_ptr<Value>>& values = frame.values;
    switch (frame.kind) {
        case FrameKind::Gather:
            // The gathered document is complete by now, as close has already passed on the last
            // closing.
            return JsonValueDecoder::decodeValue(definitions_, frame.gathering->document, frame.type);
        case FrameKind::MapEntries: return std::move(frame.container);
        case FrameKind::Structure: return structure(frame);
        default: break;
    }
    // What remains are the element containers, whose values were read in order.
    switch (frame.type->typeCode()) {
        case TypeCode::Vec: return builderFixed<ValueVec, TypeVec>(frame.type, values);
        case TypeCode::Mat: return builderFixed<ValueMat, TypeMat>(frame.type, values);
        case TypeCode::Tuple: {
            // Too many elements never get this far, so this refuses a tuple that is too short.
            if (values.size() != static_cast<const TypeTuple&>(*frame.type).types().size()) {
                return nullptr;
            }
            return ValueTuple::make(TypeTuple::cast(frame.type), std::move(values));
        }
        case TypeCode::Vector: {
            const std::shared_ptr<ValueVector> vector =
                ValueVector::make(TypeVector::cast(frame.type), false, StreamBinaryCodec::instance());
            vector->reserve(values.size());
            for (std::shared_ptr<Value>& element : values) {
                vector->append(std::move(element));
            }
            return vector;
        }
        // Only a set is left, as open uses this kind of frame for five type codes and the other
        // four are handled above.
        default: {
            const std::shared_ptr<ValueSet> set = ValueSet::make(TypeSet::cast(frame.type));
            for (const std::shared_ptr<Value>& element : values) {
                set->add(element);
            }
            return set;
        }
    }
}

// A structure of the fields read, every other field at its default (as made).
std::shared_ptr<Value> JsonValueBuilder::structure(Frame& frame) {
    std::vector<std::shared_ptr<Value>>& values = frame.values;
    std::shared_ptr<TypeStructure> typeStructure = TypeStructure::cast(frame.type);
    // With each field present, the structure is made directly from the values and no defaults are
    // needed. A structure without fields also takes this way, since all_of is true for an empty
    // range.
    if (std::all_of(values.begin(), values.end(), [](const std::shared_ptr<Value>& value) { return bool(value); })) {
        return ValueStructure::makeEach(std::move(typeStructure),
                                        [&values](std::size_t index) { return std::move(values[index]); });
    }
    const std::shared_ptr<ValueStructure> structure = ValueStructure::make(typeStructure);
    // The position in values is the field's index, set in key, and must match the order of
    // fields(), from which the name is taken here. Null places are passed over and keep their
    // defaults.
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index]) {
            structure->set(typeStructure->fields()[index]->name(), std::move(values[index]));
        }
    }
    return structure;
}

}  // namespace Zorun
