/*
 * Builds a value from a stream by walking its type: readValue switches on the type code, and the
 * readers of composite types call it again one level deeper. The stream must therefore hold the
 * parts in the very order in which the type is walked. One reader serves one whole value, so the
 * nesting limit and the allowance for elements without bytes span all of it. A count is tested
 * before room is reserved for it. Vectors of numbers and of structures leave the general path for
 * batch readers that work on the concrete decoder class.
 */
#include "core/values/Zorun_ValueReader.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamRawDecoder.h"
#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueStructureArena.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoreGeneric.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace Zorun {

namespace {

const std::string ValueReaderComponent = "Zorun.ValueReader";
const std::string ReadValueContext = "readValue";
const std::string ReadTypeContext = "readType";
const std::string ReadVecContext = "readVec";
const std::string ReadMatContext = "readMat";
const std::string ReadVectorContext = "readVector";
const std::string ReadSetContext = "readSet";
const std::string ReadMapContext = "readMap";
const std::string ReadXArrayContext = "readXArray";
const std::string ReadVariantContext = "readVariant";
const std::string CheckConceptContext = "checkConcept";
const std::string ReaderConceptKind = "TypeConcept";

// The room reserved at once for the elements of a count read from a stream of unknown
// size; the store grows beyond it as elements arrive.
constexpr std::uint64_t ReaderReservationCap = std::uint64_t{1} << 16;

// The number of the code read from the stream.
template <TypeCode Code, typename Stream>
NumberOf<Code> readerNumberOf(Stream& in) {
    // Only the branch of the given code is compiled. The last one takes whatever is left as a
    // double, so the template must be used with numeric codes only.
    if constexpr (Code == TypeCode::UInt8) return in.readUInt8();
    else if constexpr (Code == TypeCode::UInt16) return in.readUInt16();
    else if constexpr (Code == TypeCode::UInt32) return in.readUInt32();
    else if constexpr (Code == TypeCode::UInt64) return in.readUInt64();
    else if constexpr (Code == TypeCode::Int8) return in.readInt8();
    else if constexpr (Code == TypeCode::Int16) return in.readInt16();
    else if constexpr (Code == TypeCode::Int32) return in.readInt32();
    else if constexpr (Code == TypeCode::Int64) return in.readInt64();
    else if constexpr (Code == TypeCode::Float) return in.readFloat();
    else return in.readDouble();
}

// Whether every value of the type takes at least one byte in every codec. Void takes
// none, nor do tuples and structures of such members only, nor vecs and mats without
// numbers (which the binary and raw codecs write as nothing).
bool readerTakesBytes(const Type& type) {
    switch (type.typeCode()) {
        case TypeCode::Void: return false;
        case TypeCode::Vec: return static_cast<const TypeVec&>(type).size() > 0;
        case TypeCode::Mat: return static_cast<const TypeMat&>(type).elementCount() > 0;
        case TypeCode::Tuple: {
            const auto& members = static_cast<const TypeTuple&>(type).types();
            // One member that takes a byte is enough: a tuple of void and bool gives true, a tuple
            // of two voids false. Without members any_of gives false, which is right for an empty
            // tuple as well.
            return std::any_of(members.begin(), members.end(),
                               [](const std::shared_ptr<Type>& member) { return readerTakesBytes(*member); });
        }
        case TypeCode::Structure: {
            const auto& fields = static_cast<const TypeStructure&>(type).fields();
            return std::any_of(fields.begin(), fields.end(), [](const std::shared_ptr<TypeStructureField>& field) {
                return readerTakesBytes(*field->type());
            });
        }
        // Even an empty value of these types leaves something in the stream, such as the count of
        // a vector, the flag of an optional or an any, or the index of a variant.
        default: return true;
    }
}

// The bytes that a field of the code takes before any of variable size: a number's or
// a bool's, a string's length; none for the others.
std::uint16_t fixedBytesOf(TypeCode code) noexcept {
    switch (code) {
        case TypeCode::Bool:
        case TypeCode::UInt8:
        case TypeCode::Int8: return 1;
        case TypeCode::UInt16:
        case TypeCode::Int16: return 2;
        case TypeCode::UInt32:
        case TypeCode::Int32:
        case TypeCode::Float: return 4;
        case TypeCode::UInt64:
        case TypeCode::Int64:
        case TypeCode::Double:
        case TypeCode::String: return 8;
        default: return 0;
    }
}

// For each field of the codes that begins a run of fields of fixed size (up to and
// including a string's length), the bytes of the run; 0 for the other fields.
std::array<std::uint16_t, ValueStructureArena::MaximumFields> fixedRunsOf(
    const std::array<TypeCode, ValueStructureArena::MaximumFields>& codes, std::size_t fieldCount) noexcept {
    std::array<std::uint16_t, ValueStructureArena::MaximumFields> runs{};
    // A start equal to fieldCount means that no run is open. For the codes UInt8, String, Int32,
    // Bool, Blob, Double the runs become 9, 0, 5, 0, 0, 8: the string closes the first run after
    // its length, and the blob closes the second.
    std::size_t start = fieldCount;
    for (std::size_t field = 0; field < fieldCount; ++field) {
        const std::uint16_t bytes = fixedBytesOf(codes[field]);
        if (bytes == 0) {
            start = fieldCount;
            continue;
        }
        if (start == fieldCount) {
            start = field;
        }
        // A field adds at most 8 bytes, so the sum fits sixteen bits as long as MaximumFields is
        // at most 8191.
        runs[start] = static_cast<std::uint16_t>(runs[start] + bytes);
        if (codes[field] == TypeCode::String) {
            // The text after the length has a size known only once the length is read, so the next
            // field cannot belong to the same run.
            start = fieldCount;
        }
    }
    return runs;
}

// Calls read with the stream as the blob decoder it is, if it is one, else as it is.
// The blob decoders are final classes: reading through their own type calls the same
// functions without a virtual call per value.
template <typename Read>
decltype(auto) withBlobDecoder(StreamReading& in, Read&& read) {
    // At most one of these casts succeeds, so their order does not affect the result. The callable
    // is compiled for all three decoders and for the plain interface, and must return the same
    // type for each.
    if (auto* binary = dynamic_cast<StreamBinaryDecoder*>(&in)) {
        return read(*binary);
    }
    if (auto* tokenBinary = dynamic_cast<StreamTokenBinaryDecoder*>(&in)) {
        return read(*tokenBinary);
    }
    if (auto* raw = dynamic_cast<StreamRawDecoder*>(&in)) {
        return read(*raw);
    }
    return read(in);
}

// The number at the place of a run, given to the structure; the place moves past it.
template <TypeCode Code, typename Stream>
void addRunNumber(const Stream& in, const std::uint8_t*& run, ValueStructureArena::Filling& filling) {
    filling.addNumber<Code>(in.template numberAt<NumberOf<Code>>(run));
    // The step has to match what fixedBytesOf counts for the code; otherwise the later fields of
    // the run would be taken from the wrong place.
    run += sizeof(NumberOf<Code>);
}

}  // namespace

std::shared_ptr<Value> ValueReader::read(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamReading>& stream,
                                         const std::shared_ptr<const DefinitionsChecking>& definitions,
                                         bool packSized) {
    // The outermost value has depth 1. The reader lives for this one call, so nothing it counts
    // carries over to the next value.
    return ValueReader(stream, definitions, packSized).readValue(type, 1);
}

void ValueReader::checkDepth(std::size_t depth) {
    // A depth equal to the maximum still passes. The limit bounds the recursion of readValue,
    // which an any in the stream can drive deeper than the given type shows.
    if (depth > MaximumDepth) {
        throw GeneralErrors::error(ValueReaderComponent, "the value is nested deeper than " +
                                                             std::to_string(MaximumDepth) + " levels [readValue].");
    }
}

std::shared_ptr<Value> ValueReader::readValue(const std::shared_ptr<Type>& type, std::size_t depth) {
    checkDepth(depth);
    StreamReading& in = *streamReading_;
    switch (type->typeCode()) {
        // Nothing is read for void, which is why counts of such elements need a limit of their own
        // in readCount.
        case TypeCode::Void: return ValueVoid::make();
        case TypeCode::Bool: return ValueBool::make(in.readBool());
        case TypeCode::UInt8: return ValueUInt8::make(in.readUInt8(), numbers_);
        case TypeCode::UInt16: return ValueUInt16::make(in.readUInt16(), numbers_);
        case TypeCode::UInt32: return ValueUInt32::make(in.readUInt32(), numbers_);
        case TypeCode::UInt64: return ValueUInt64::make(in.readUInt64(), numbers_);
        case TypeCode::Int8: return ValueInt8::make(in.readInt8(), numbers_);
        case TypeCode::Int16: return ValueInt16::make(in.readInt16(), numbers_);
        case TypeCode::Int32: return ValueInt32::make(in.readInt32(), numbers_);
        case TypeCode::Int64: return ValueInt64::make(in.readInt64(), numbers_);
        case TypeCode::Float: return ValueFloat::make(in.readFloat(), numbers_);
        case TypeCode::Double: return ValueDouble::make(in.readDouble(), numbers_);
        case TypeCode::BlobId: return ValueBlobId::make(in.readBlobId());
        case TypeCode::CommitId: return ValueCommitId::make(in.readCommitId());
        case TypeCode::UUId: return ValueUUId::make(in.readUUId());
        case TypeCode::String: return ValueString::make(in.readString(), strings_);
        case TypeCode::Blob: return ValueBlob::make(in.readBlob());
        // Vec and mat read their numbers without going back to readValue, so they need no depth.
        case TypeCode::Vec: return readVec(type);
        case TypeCode::Mat: return readMat(type);
        case TypeCode::Tuple: return readTuple(type, depth);
        case TypeCode::Optional: return readOptional(type, depth);
        case TypeCode::Vector: return readVector(type, depth);
        case TypeCode::Set: return readSet(type, depth);
        case TypeCode::Map: return readMap(type, depth);
        case TypeCode::XArray: return readXArray(TypeXArray::cast(type), depth);
        case TypeCode::Any: return readAny(depth);
        case TypeCode::Variant: return readVariant(type, depth);
        case TypeCode::Enumeration: return ValueEnumeration::make(TypeEnumeration::cast(type), in.readUInt8());
        case TypeCode::Structure: return readStructure(type, depth);
        case TypeCode::Key: return readKey(type);
        default: throw PanicErrors::unhandledType(ValueReaderComponent, ReadTypeContext, type);
    }
}

std::shared_ptr<Value> ValueReader::readVec(const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeVec> typeVec = TypeVec::cast(type);
    // Every number takes a byte at least: a size that cannot be there allocates nothing.
    checkRemaining(ReadVecContext, typeVec->size());
    const std::shared_ptr<ValueVec> vec = ValueVec::make(std::move(typeVec));
    // The size comes from the type and is not in the stream; the numbers are read straight into
    // the array of the new vec.
    vec->numericArray()->read(ReadVecContext, streamReading_);
    return vec;
}

std::shared_ptr<Value> ValueReader::readMat(const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeMat> typeMat = TypeMat::cast(type);
    // This is a lower bound only: a mat of 12 doubles passes with 12 bytes left although it takes
    // 96. The read of the numbers has to notice the rest of a shortfall.
    checkRemaining(ReadMatContext, typeMat->elementCount());
    const std::shared_ptr<ValueMat> mat = ValueMat::make(std::move(typeMat));
    mat->numericArray()->read(ReadMatContext, streamReading_);
    return mat;
}

std::shared_ptr<Value> ValueReader::readTuple(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeTuple> typeTuple = TypeTuple::cast(type);
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(typeTuple->types().size());
    // The stream holds neither a count nor a tag per member, so the order and the number of the
    // reads come from the type alone.
    for (const std::shared_ptr<Type>& memberType : typeTuple->types()) {
        elements.push_back(readValue(memberType, depth + 1));
    }
    // The type is handed over only now, because the loop above walks its members.
    return ValueTuple::make(std::move(typeTuple), std::move(elements));
}

std::shared_ptr<Value> ValueReader::readOptional(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeOptional> typeOptional = TypeOptional::cast(type);
    // A leading false means nil, and nothing follows it in the stream.
    if (!streamReading_->readBool()) {
        return ValueOptional::make(std::move(typeOptional));
    }
    // The value is read in a statement of its own, since the element type is still needed here and
    // the next line gives the optional type away.
    std::shared_ptr<Value> value = readValue(typeOptional->elementType(), depth + 1);
    return ValueOptional::make(std::move(typeOptional), std::move(value));
}

std::shared_ptr<Value> ValueReader::readVector(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeVector> typeVector = TypeVector::cast(type);
    // The element type is kept apart because make takes over typeVector below, while the element
    // type is needed down to the end.
    const std::shared_ptr<Type> elementType = typeVector->elementType();
    const bool elementsTakeBytes = readerTakesBytes(*elementType);
    const std::shared_ptr<ValueVector> vector =
        ValueVector::make(std::move(typeVector), packSized_, Codec::check(streamReading_->codecName()));
    const std::uint64_t count = readCount(ReadVectorContext, elementsTakeBytes);
    // A null pointer means that the vector did not get a sized store, and the elements are then
    // decoded one by one below.
    if (ValueVectorStoreSized* sized = vector->sizedStore()) {
        // The encoded elements are taken as one block and decoded when asked for.
        sized->readElements(*streamReading_, count);
        return vector;
    }
    // The elements are made of the element type here, so they go to the store in one
    // batch without the vector's checks.
    ValueVectorStoreGeneric& store = dynamic_cast<ValueVectorStoreGeneric&>(*vector->store());
    // An empty vector skips the depth test, just as the loop below would never reach readValue.
    // For numbers one test stands for the one that readValue would make for each element.
    if (count != 0 && TypeHelper::isNumeric(elementType->typeCode())) {
        checkDepth(depth + 1);
        store.assignNumbers(readNumbers(elementType->typeCode(), count));
        return vector;
    }
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(reservation(count));
    if (count != 0 && elementType->typeCode() == TypeCode::Structure) {
        readStructures(elementType, count, depth + 1, elements);
    } else {
        for (std::uint64_t index = 0; index < count; ++index) {
            elements.push_back(readValue(elementType, depth + 1));
        }
    }
    // The store gets the elements only after all of them are read, so a failing read never leaves
    // it half filled.
    store.appendAll(std::move(elements));
    return vector;
}

void ValueReader::readStructures(const std::shared_ptr<Type>& type, std::uint64_t count, std::size_t depth,
                                 std::vector<std::shared_ptr<Value>>& elements) {
    checkDepth(depth);
    const std::shared_ptr<TypeStructure> typeStructure = TypeStructure::cast(type);
    // The fields lie one level below their structure. Testing both levels once gives the same
    // limit as readValue would for each element, and a structure without fields has no second
    // level to test.
    if (!typeStructure->fields().empty()) {
        checkDepth(depth + 1);
    }
    // The generic lambda compiles the whole loop once per decoder class, so the choice of the
    // class is made once per vector and not once per field.
    withBlobDecoder(*streamReading_,
                    [&](auto& in) { readStructuresFrom(in, typeStructure, count, depth + 1, elements); });
}

template <typename Stream>
void ValueReader::readStructuresFrom(Stream& in, const std::shared_ptr<TypeStructure>& typeStructure,
                                     std::uint64_t count, std::size_t fieldDepth,
                                     std::vector<std::shared_ptr<Value>>& elements) {
    const auto& fields = typeStructure->fields();
    // The arrays below have room for MaximumFields entries. A larger structure is built field by
    // field through readValue, and the type is passed without a move because the next element
    // needs it again.
    if (fields.size() > ValueStructureArena::MaximumFields) {
        for (std::uint64_t index = 0; index < count; ++index) {
            elements.push_back(ValueStructure::makeEach(
                typeStructure, [&](std::size_t field) { return readValue(fields[field]->type(), fieldDepth); }));
        }
        return;
    }
    std::array<TypeCode, ValueStructureArena::MaximumFields> codes{};
    for (std::size_t field = 0; field < fields.size(); ++field) {
        codes[field] = fields[field]->type()->typeCode();
    }
    const std::size_t fieldCount = fields.size();
    const auto readField = [&](ValueStructureArena::Filling& filling, std::size_t field) {
        // The call gives true when the code is numeric and the number has been added, so the
        // switch below sees only the other codes.
        if (withNumericCode(codes[field],
                            [&]<TypeCode Code>() { filling.addNumber<Code>(readerNumberOf<Code>(in)); })) {
            return;
        }
        switch (codes[field]) {
            case TypeCode::Bool: filling.addValue(ValueBool::make(in.readBool())); break;
            case TypeCode::String: filling.addString(in.readString()); break;
            // readValue reads from streamReading_, which is the same object as in, so both move
            // one common position and the fields stay in step.
            default: filling.addValue(readValue(fields[field]->type(), fieldDepth)); break;
        }
    };
    // A blob decoder gives the fixed-size fields of a run after one bounds test.
    constexpr bool readsRuns = requires { in.takeRun(std::uint64_t{}); };
    std::array<std::uint16_t, ValueStructureArena::MaximumFields> runs{};
    // For a stream without takeRun the runs stay 0, and each field goes through readField.
    if constexpr (readsRuns) {
        runs = fixedRunsOf(codes, fieldCount);
    }
    const auto fill = [&](ValueStructureArena::Filling& filling) {
        // A run cut short is read field by field, to fail where and as that read fails.
        const std::uint8_t* run = nullptr;
        for (std::size_t field = 0; field < fieldCount; ++field) {
            if constexpr (readsRuns) {
                // For the fields uint32, bool, string, double the runs are 13, 0, 0, 8. The first
                // call takes 13 bytes, with the number at 0, the bool at 4 and the length at 5;
                // the text is then taken apart, and a second call takes the 8 bytes of the double.
                if (runs[field] != 0) {
                    run = in.takeRun(runs[field]);
                }
            }
            // The pointer is null before the first run, after a run that was cut short, and with a
            // stream that has no runs at all.
            if (run == nullptr) {
                readField(filling, field);
                continue;
            }
            if constexpr (readsRuns) {
                if (withNumericCode(codes[field], [&]<TypeCode Code>() { addRunNumber<Code>(in, run, filling); })) {
                    continue;
                }
                switch (codes[field]) {
                    // Any byte other than 0 counts as true, and the place moves on by that one
                    // byte.
                    case TypeCode::Bool: filling.addValue(ValueBool::make(*run++ != 0)); break;
                    case TypeCode::String: {
                        // The length ends the run; the bytes follow it, as readString takes them.
                        const auto length = in.template numberAt<std::uint64_t>(run);
                        // The name of the plain string read is passed as context, so that a text
                        // cut short is reported as it would be there.
                        const std::uint8_t* const bytes = in.takeBytes(length, "readString");
                        filling.addString(std::string_view(reinterpret_cast<const char*>(bytes), length));
                        break;
                    }
                    // After a run the pointer is not reset, so a field of variable size gets here
                    // with a stale place. It must be read from the stream and must not touch run.
                    default: readField(filling, field); break;
                }
            }
        }
    };
    // One arena makes all the structures of the batch, and the codes and runs worked out above
    // hold for each of them.
    ValueStructureArena structures(typeStructure);
    for (std::uint64_t index = 0; index < count; ++index) {
        elements.push_back(structures.make(fill));
    }
}

template <TypeCode Code, typename Stream>
ValueNumberRuns ValueReader::readRuns(Stream& in, std::uint64_t count) {
    return ValueNumberRuns::read<Code>(numbers_, count, [&in] { return readerNumberOf<Code>(in); });
}

template <typename Stream>
ValueNumberRuns ValueReader::readNumbersFrom(Stream& in, TypeCode code, std::uint64_t count) {
    // Choosing the code here, outside the loop, leaves no switch per number.
    switch (code) {
        case TypeCode::UInt8: return readRuns<TypeCode::UInt8>(in, count);
        case TypeCode::UInt16: return readRuns<TypeCode::UInt16>(in, count);
        case TypeCode::UInt32: return readRuns<TypeCode::UInt32>(in, count);
        case TypeCode::UInt64: return readRuns<TypeCode::UInt64>(in, count);
        case TypeCode::Int8: return readRuns<TypeCode::Int8>(in, count);
        case TypeCode::Int16: return readRuns<TypeCode::Int16>(in, count);
        case TypeCode::Int32: return readRuns<TypeCode::Int32>(in, count);
        case TypeCode::Int64: return readRuns<TypeCode::Int64>(in, count);
        case TypeCode::Float: return readRuns<TypeCode::Float>(in, count);
        // Whatever is not listed above is read as a double, so the code must be numeric;
        // readVector tests that before it calls readNumbers.
        default: return readRuns<TypeCode::Double>(in, count);
    }
}

ValueNumberRuns ValueReader::readNumbers(TypeCode code, std::uint64_t count) {
    return withBlobDecoder(*streamReading_, [&](auto& in) { return readNumbersFrom(in, code, count); });
}

std::shared_ptr<Value> ValueReader::readSet(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeSet> typeSet = TypeSet::cast(type);
    const std::shared_ptr<Type> elementType = typeSet->elementType();
    const std::uint64_t count = readCount(ReadSetContext, readerTakesBytes(*elementType));
    const std::shared_ptr<ValueSet> set = ValueSet::make(std::move(typeSet));
    for (std::uint64_t index = 0; index < count; ++index) {
        // Elements go in one at a time through add, so the set applies its own rule to equal ones.
        // The count tells how many the stream holds, not how large the set becomes.
        set->add(readValue(elementType, depth + 1));
    }
    return set;
}

std::shared_ptr<Value> ValueReader::readMap(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeMap> typeMap = TypeMap::cast(type);
    const std::shared_ptr<Type> keyType = typeMap->keyType();
    const std::shared_ptr<Type> elementType = typeMap->elementType();
    // A pair takes bytes as soon as its key or its element does, so only a map in which neither
    // does draws on the allowance for empty elements.
    const std::uint64_t count =
        readCount(ReadMapContext, readerTakesBytes(*keyType) || readerTakesBytes(*elementType));
    const std::shared_ptr<ValueMap> map = ValueMap::make(std::move(typeMap));
    for (std::uint64_t index = 0; index < count; ++index) {
        // The key is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; with both reads inside the call, the element could be read
        // first.
        const std::shared_ptr<Value> key = readValue(keyType, depth + 1);
        map->set(key, readValue(elementType, depth + 1));
    }
    return map;
}

std::shared_ptr<ValueXArray> ValueReader::readXArray(const std::shared_ptr<TypeXArray>& typeXArray,
                                                      std::size_t depth) {
    const std::shared_ptr<ValueXArray> xarray = ValueXArray::make(typeXArray);
    // The parts are gathered here and given to the array in one step at the end, after each of the
    // three sections has been read in full.
    XArrayContent content;
    // Positions and disabled entries are ids that take bytes in the stream, so their counts can be
    // tested against what is left.
    const std::uint64_t positionCount = readCount(ReadXArrayContext, true);
    content.positions.reserve(reservation(positionCount));
    for (std::uint64_t index = 0; index < positionCount; ++index) {
        content.positions.push_back(streamReading_->readUUId());
    }
    const std::uint64_t disabledCount = readCount(ReadXArrayContext, true);
    for (std::uint64_t index = 0; index < disabledCount; ++index) {
        content.disabled.insert(streamReading_->readUUId());
    }
    // An id stands before each value, so this count is bounded by the remaining bytes even if the
    // element type itself takes none.
    const std::uint64_t valueCount = readCount(ReadXArrayContext, true);
    const std::shared_ptr<Type>& elementType = typeXArray->elementType();
    for (std::uint64_t index = 0; index < valueCount; ++index) {
        const UUId position = streamReading_->readUUId();
        std::shared_ptr<Value> value = readValue(elementType, depth + 1);
        // The first value of a position stays; a later one is dropped.
        content.elements.emplace(position, std::move(value));
    }
    xarray->assign(std::move(content));
    return xarray;
}

std::shared_ptr<Value> ValueReader::readAny(std::size_t depth) {
    if (!streamReading_->readBool()) {
        return ValueAny::make(nullptr);
    }
    // The type of the content stands in the stream ahead of the value. An any may hold another
    // any, so only the depth passed on below limits the nesting.
    const std::shared_ptr<Type> type = TypeReader::read(streamReading_, definitions_);
    return ValueAny::make(readValue(type, depth + 1));
}

std::shared_ptr<Value> ValueReader::readVariant(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeVariant> typeVariant = TypeVariant::cast(type);
    const std::uint8_t index = streamReading_->readUInt8();
    // With three members the indexes 0 to 2 pass and 3 throws. The test has to come before the
    // lookup, which relies on it.
    if (index >= typeVariant->types().size()) {
        throw TypeErrors::indexNotMemberOfVariant(ValueReaderComponent, ReadVariantContext, typeVariant, index);
    }
    std::shared_ptr<Value> value = readValue(typeVariant->types()[index], depth + 1);
    return ValueVariant::make(std::move(typeVariant), std::move(value));
}

std::shared_ptr<Value> ValueReader::readStructure(const std::shared_ptr<Type>& type, std::size_t depth) {
    std::shared_ptr<TypeStructure> typeStructure = TypeStructure::cast(type);
    // Each field's value is read by its own type, so it is made in place of the default.
    const auto& fields = typeStructure->fields();
    // The lambda works on fields and leaves typeStructure alone, as that pointer may already be
    // handed over when it runs.
    return ValueStructure::makeEach(std::move(typeStructure), [&](std::size_t index) {
        return readValue(fields[index]->type(), depth + 1);
    });
}

std::shared_ptr<Value> ValueReader::readKey(const std::shared_ptr<Type>& type) {
    std::shared_ptr<TypeKey> typeKey = TypeKey::cast(type);
    const UUId instanceId = streamReading_->readUUId();
    const UUId conceptId = streamReading_->readUUId();
    std::shared_ptr<TypeConcept> typeConcept;
    // An invalid concept id is no error: it stands for the invalid concept and needs no
    // definitions. Any other id has to be resolved through them, and without definitions the read
    // fails.
    if (!conceptId.isValid()) {
        typeConcept = TypeConcept::invalidConcept();
    } else if (definitions_) {
        typeConcept = definitions_->checkConcept(conceptId);
    } else {
        throw TypeErrors::unregistered(ValueReaderComponent, CheckConceptContext, conceptId, ReaderConceptKind);
    }
    return ValueKey::make(std::move(typeKey), std::move(typeConcept), instanceId);
}

std::uint64_t ValueReader::readCount(const std::string& context, bool elementsTakeBytes) {
    const std::uint64_t count = streamReading_->readUInt64();
    // Elements that take bytes are bounded by the size of the stream. For the others the stream
    // gives no bound, and a few bytes could ask for an endless loop.
    if (elementsTakeBytes) {
        checkRemaining(context, count);
    } else {
        if (count > emptyElementsLeft_) {
            throw GeneralErrors::error(ValueReaderComponent,
                                       "the value holds more than " + std::to_string(MaximumEmptyElements) +
                                           " elements that take no byte in the stream [" + context + "].");
        }
        // The allowance is shared by all such counts of one value, nested or side by side. If 1000
        // were left, a count of 600 would leave 400, and a second 600 would throw. The test above
        // keeps the subtraction from wrapping.
        emptyElementsLeft_ -= count;
    }
    return count;
}

void ValueReader::checkRemaining(const std::string& context, std::uint64_t count) const {
    // Without a decoder of known size there is nothing to compare with. A count of 0 passes even
    // at the very end of the stream.
    if (decoding_ == nullptr || count == 0) {
        return;
    }
    const std::uint64_t size = decoding_->blob().size();
    const std::uint64_t offset = decoding_->offset();
    // With 100 bytes and offset 90 a count of 10 passes and 11 throws. The first test keeps size -
    // offset from wrapping, and comparing with the difference avoids offset + count, which a huge
    // count could overflow.
    if (offset >= size || count > size - offset) {
        throw StreamErrors::prematureEnd(ValueReaderComponent, context);
    }
}

std::uint64_t ValueReader::reservation(std::uint64_t count) const noexcept {
    // With a known size the count has already passed readCount, so it can be reserved in full.
    // Otherwise a count of 1000000 reserves 65536 places and a count of 10 reserves 10.
    return decoding_ != nullptr ? count : std::min(count, ReaderReservationCap);
}

}  // namespace Zorun
