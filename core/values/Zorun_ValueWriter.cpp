#include "core/values/Zorun_ValueWriter.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeWriter.h"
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
#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorInPlace.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"
#include "core/values/Zorun_ValueXArray.h"

#include <type_traits>
#include <typeinfo>

namespace Zorun {

namespace {

const std::string ValueWriterComponent = "Zorun.ValueWriter";
const std::string WriteValueContext = "writeValue";
const std::string WriteVariantContext = "writeVariant";
const std::string WriteVecContext = "writeVec";
const std::string WriteMatContext = "writeMat";

// The number held by a value of a numeric class, which the code of the value names.
template <TypeCode Code>
NumberOf<Code> writerNumber(const Value& value) noexcept {
    return static_cast<const ValueNumberOf<Code>&>(value).value();
}

// Writes a number of the code through the stream operation of that code.
template <TypeCode Code, class Out>
void writeNumberOfCode(Out& out, NumberOf<Code> number) {
    if constexpr (Code == TypeCode::UInt8) out.writeUInt8(number);
    else if constexpr (Code == TypeCode::UInt16) out.writeUInt16(number);
    else if constexpr (Code == TypeCode::UInt32) out.writeUInt32(number);
    else if constexpr (Code == TypeCode::UInt64) out.writeUInt64(number);
    else if constexpr (Code == TypeCode::Int8) out.writeInt8(number);
    else if constexpr (Code == TypeCode::Int16) out.writeInt16(number);
    else if constexpr (Code == TypeCode::Int32) out.writeInt32(number);
    else if constexpr (Code == TypeCode::Int64) out.writeInt64(number);
    else if constexpr (Code == TypeCode::Float) out.writeFloat(number);
    else out.writeDouble(number);
}

}  // namespace

// Room for the rest of a long vector, kept in the encoder's blob once the first
// elements show how many bytes an element takes, so that the blob does not grow by
// steps (each a copy of all before it and pages touched anew). The room asked for at
// each check is at most RoomFactor times the bytes written so far, so a few large
// first elements cannot make it ask for much more than the rest will take.
class ValueWriter::VectorRoomAhead {
public:
    static constexpr std::uint64_t LongVector = 64;

    VectorRoomAhead(const StreamBinaryEncoder& encoder, std::uint64_t size) noexcept
        : size_(size), start_(encoder.written()) {}

    // After each element written.
    void written(StreamBinaryEncoder& encoder) {
        if (++count_ != nextCheck_) {
            return;
        }
        nextCheck_ = count_ < size_ / CheckFactor ? count_ * CheckFactor : 0;
        const std::uint64_t bytes = encoder.written() - start_;
        // An eighth more than the elements so far take, for later ones a little longer.
        const std::uint64_t perElement = bytes / count_ + bytes / count_ / 8 + 1;
        const std::uint64_t left = size_ - count_;
        const std::uint64_t mostRoom = RoomFactor * bytes;
        // left * perElement, tested first so that it cannot overflow.
        encoder.reserveMore(left < mostRoom / perElement ? left * perElement : mostRoom);
    }

private:
    static constexpr std::uint64_t FirstCheck = 16;
    static constexpr std::uint64_t CheckFactor = 64;
    static constexpr std::uint64_t RoomFactor = 256;

    const std::uint64_t size_;
    const std::uint64_t start_;
    std::uint64_t count_ = 0;
    std::uint64_t nextCheck_ = FirstCheck;
};

void ValueWriter::write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream) {
    ValueWriter(stream, ValueWriterComponent, nullptr).writeTop(*value);
}

void ValueWriter::write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream,
                        const std::string& component, const KeyConceptMapping& mapConcept) {
    ValueWriter(stream, component, &mapConcept).writeTop(*value);
}

void ValueWriter::writeTop(const Value& value) {
    StreamWriting& stream = *stream_;
    if (typeid(stream) == typeid(StreamBinaryEncoder)) {
        return writeValue(static_cast<StreamBinaryEncoder&>(stream), value);
    }
    writeValue(stream, value);
}

template <class Out>
void ValueWriter::writeValue(Out& out, const Value& self) {
    // Every class has its own code, so the code tells which class the value is.
    switch (self.typeCode()) {
        case TypeCode::Void: return;
        case TypeCode::Bool: return out.writeBool(static_cast<const ValueBool&>(self).value());
        case TypeCode::UInt8: return out.writeUInt8(writerNumber<TypeCode::UInt8>(self));
        case TypeCode::UInt16: return out.writeUInt16(writerNumber<TypeCode::UInt16>(self));
        case TypeCode::UInt32: return out.writeUInt32(writerNumber<TypeCode::UInt32>(self));
        case TypeCode::UInt64: return out.writeUInt64(writerNumber<TypeCode::UInt64>(self));
        case TypeCode::Int8: return out.writeInt8(writerNumber<TypeCode::Int8>(self));
        case TypeCode::Int16: return out.writeInt16(writerNumber<TypeCode::Int16>(self));
        case TypeCode::Int32: return out.writeInt32(writerNumber<TypeCode::Int32>(self));
        case TypeCode::Int64: return out.writeInt64(writerNumber<TypeCode::Int64>(self));
        case TypeCode::Float: return out.writeFloat(writerNumber<TypeCode::Float>(self));
        case TypeCode::Double: return out.writeDouble(writerNumber<TypeCode::Double>(self));
        case TypeCode::BlobId: return out.writeBlobId(static_cast<const ValueBlobId&>(self).id());
        case TypeCode::CommitId: return out.writeCommitId(static_cast<const ValueCommitId&>(self).id());
        case TypeCode::UUId: return out.writeUUId(static_cast<const ValueUUId&>(self).id());
        case TypeCode::String: return out.writeString(static_cast<const ValueString&>(self).text());
        case TypeCode::Blob: return out.writeBlob(static_cast<const ValueBlob&>(self).blob());
        case TypeCode::Vec:
            return static_cast<const ValueVec&>(self).numericArray()->write(WriteVecContext, stream_);
        case TypeCode::Mat:
            return static_cast<const ValueMat&>(self).numericArray()->write(WriteMatContext, stream_);
        case TypeCode::Tuple:
            for (const std::shared_ptr<Value>& element : static_cast<const ValueTuple&>(self).elements()) {
                writeValue(out, *element);
            }
            return;
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(self);
            out.writeBool(!optional.isNil());
            if (!optional.isNil()) {
                writeValue(out, *optional.unwrap());
            }
            return;
        }
        case TypeCode::Vector: return writeVector(out, static_cast<const ValueVector&>(self));
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(self);
            out.writeUInt64(set.size());
            for (const std::shared_ptr<Value>& element : set.elements()) {
                writeValue(out, *element);
            }
            return;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(self);
            out.writeUInt64(map.size());
            for (const auto& [key, element] : map.entries()) {
                writeValue(out, *key);
                writeValue(out, *element);
            }
            return;
        }
        case TypeCode::XArray: return writeXArray(out, static_cast<const ValueXArray&>(self));
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(self);
            out.writeBool(!any.isNil());
            if (!any.isNil()) {
                const std::shared_ptr<Value> wrapped = any.unwrap();
                TypeWriter::write(wrapped->type(), stream_);
                writeValue(out, *wrapped);
            }
            return;
        }
        case TypeCode::Variant: return writeVariant(out, static_cast<const ValueVariant&>(self));
        case TypeCode::Enumeration: {
            const auto& enumeration = static_cast<const ValueEnumeration&>(self);
            return out.writeUInt8(enumeration.typeEnumeration()->index(enumeration.enumerationCase()));
        }
        case TypeCode::Structure:
            // The values are kept in the structure type's field order.
            static_cast<const ValueStructure&>(self).forEachField([this, &out](const Value& field) { writeValue(out, field); });
            return;
        case TypeCode::Key: {
            const auto& key = static_cast<const ValueKey&>(self);
            out.writeUUId(key.instanceId());
            const UUId& conceptId = key.typeConcept()->runtimeId();
            return out.writeUUId(mapConcept_ != nullptr ? (*mapConcept_)(conceptId) : conceptId);
        }
        default: throw PanicErrors::unhandledType(component_, WriteValueContext, self.type());
    }
}

template <class Out>
void ValueWriter::writeVector(Out& out, const ValueVector& vector) {
    const std::uint64_t size = vector.size();
    out.writeUInt64(size);
    // Numbers still in their runs are written from their slots by the runs' code.
    if (const ValueNumberRuns* runs = vector.store()->numberRuns(); runs != nullptr && runs->size() == size) {
        withNumericCode(runs->code(), [&]<TypeCode Code>() {
            runs->forEachNumber<Code>([&out](NumberOf<Code> number) { writeNumberOfCode<Code>(out, number); });
        });
        return;
    }
    // A generic store's shared elements are walked in place. A packed store gives none,
    // so this comes first: asking for the packed store costs a dynamic cast per vector.
    const bool walked = [&] {
        if constexpr (std::is_same_v<Out, StreamBinaryEncoder>) {
            if (size >= VectorRoomAhead::LongVector) {
                VectorRoomAhead ahead(out, size);
                return visitVectorElementsInPlace(vector, [this, &out, &ahead](const Value& element) {
                    writeValue(out, element);
                    ahead.written(out);
                });
            }
        }
        return visitVectorElementsInPlace(vector, [this, &out](const Value& element) { writeValue(out, element); });
    }();
    if (walked) {
        return;
    }
    // A packed store whose encoding is the stream's own layout writes its bytes at once,
    // one of scalars writes them without a value per element; otherwise every element is
    // written by its own rules. Mapped keys must pass through writeValue.
    const ValueVectorStoreSized* sized = vector.sizedStore();
    if (sized != nullptr &&
        ((mapConcept_ == nullptr && sized->writeElements(out)) || sized->writeEachElement(out))) {
        return;
    }
    for (std::uint64_t index = 0; index < size; ++index) {
        writeValue(out, *vector.at(index));
    }
}

template <class Out>
void ValueWriter::writeXArray(Out& out, const ValueXArray& xarray) {
    const XArrayContent content = xarray.content();
    out.writeUInt64(content.positions.size());
    for (const UUId& position : content.positions) {
        out.writeUUId(position);
    }
    out.writeUInt64(content.disabled.size());
    for (const UUId& position : content.disabled) {
        out.writeUUId(position);
    }
    out.writeUInt64(content.elements.size());
    for (const auto& [position, element] : content.elements) {
        out.writeUUId(position);
        writeValue(out, *element);
    }
}

template <class Out>
void ValueWriter::writeVariant(Out& out, const ValueVariant& variant) {
    const std::shared_ptr<Value>& wrapped = variant.unwrap();
    const std::shared_ptr<Type> wrappedType = wrapped->type();
    const std::optional<std::uint8_t> index = variant.typeVariant()->indexOf(wrappedType);
    if (!index) {
        throw TypeErrors::typeNotMemberOfVariant(component_, WriteVariantContext, variant.typeVariant(), wrappedType);
    }
    out.writeUInt8(*index);
    writeValue(out, *wrapped);
}

}  // namespace Zorun
