#include "core/values/Zorun_ValueWriter.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeWriter.h"
#include "core/values/Zorun_NumericArray.h"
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
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorInPlace.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"
#include "core/values/Zorun_ValueXArray.h"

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

}  // namespace

void ValueWriter::write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream) {
    ValueWriter(stream, ValueWriterComponent, nullptr).writeValue(*value);
}

void ValueWriter::write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream,
                        const std::string& component, const KeyConceptMapping& mapConcept) {
    ValueWriter(stream, component, &mapConcept).writeValue(*value);
}

void ValueWriter::writeValue(const Value& self) {
    // Every class has its own code, so the code tells which class the value is.
    StreamWriting& out = *stream_;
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
                writeValue(*element);
            }
            return;
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(self);
            out.writeBool(!optional.isNil());
            if (!optional.isNil()) {
                writeValue(*optional.unwrap());
            }
            return;
        }
        case TypeCode::Vector: return writeVector(static_cast<const ValueVector&>(self));
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(self);
            out.writeUInt64(set.size());
            for (const std::shared_ptr<Value>& element : set.elements()) {
                writeValue(*element);
            }
            return;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(self);
            out.writeUInt64(map.size());
            for (const auto& [key, element] : map.entries()) {
                writeValue(*key);
                writeValue(*element);
            }
            return;
        }
        case TypeCode::XArray: return writeXArray(static_cast<const ValueXArray&>(self));
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(self);
            out.writeBool(!any.isNil());
            if (!any.isNil()) {
                const std::shared_ptr<Value> wrapped = any.unwrap();
                TypeWriter::write(wrapped->type(), stream_);
                writeValue(*wrapped);
            }
            return;
        }
        case TypeCode::Variant: return writeVariant(static_cast<const ValueVariant&>(self));
        case TypeCode::Enumeration: {
            const auto& enumeration = static_cast<const ValueEnumeration&>(self);
            return out.writeUInt8(enumeration.typeEnumeration()->index(enumeration.enumerationCase()));
        }
        case TypeCode::Structure:
            // The values are kept in the structure type's field order.
            static_cast<const ValueStructure&>(self).forEachField([this](const Value& field) { writeValue(field); });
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

void ValueWriter::writeVector(const ValueVector& vector) {
    const std::uint64_t size = vector.size();
    stream_->writeUInt64(size);
    // A generic store's shared elements, or its numbers still in their runs, are walked
    // in place. A packed store gives neither, so these come first: asking for the packed
    // store costs a dynamic cast per vector.
    if (visitVectorElementsInPlace(vector, [this](const Value& element) { writeValue(element); })) {
        return;
    }
    // A packed store whose encoding is the stream's own layout writes its bytes at once,
    // one of scalars writes them without a value per element; otherwise every element is
    // written by its own rules. Mapped keys must pass through writeValue.
    const ValueVectorStoreSized* sized = vector.sizedStore();
    if (sized != nullptr &&
        ((mapConcept_ == nullptr && sized->writeElements(*stream_)) || sized->writeEachElement(*stream_))) {
        return;
    }
    for (std::uint64_t index = 0; index < size; ++index) {
        writeValue(*vector.at(index));
    }
}

void ValueWriter::writeXArray(const ValueXArray& xarray) {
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
        writeValue(*element);
    }
}

void ValueWriter::writeVariant(const ValueVariant& variant) {
    const std::shared_ptr<Value>& wrapped = variant.unwrap();
    const std::shared_ptr<Type> wrappedType = wrapped->type();
    const std::optional<std::uint8_t> index = variant.typeVariant()->indexOf(wrappedType);
    if (!index) {
        throw TypeErrors::typeNotMemberOfVariant(component_, WriteVariantContext, variant.typeVariant(), wrappedType);
    }
    stream_->writeUInt8(*index);
    writeValue(*wrapped);
}

}  // namespace Zorun
