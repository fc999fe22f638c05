/*
 * Serialises a type by walking it depth first: a code byte, then whatever that kind needs to be
 * rebuilt. Both static write forms create a short-lived writer and call writeType, which calls
 * itself for element and member types. The stream, component and definition callback are thereby
 * the same at each depth. Anything that reads this form has to consume the parts in the same
 * order.
 */
#include "core/types/Zorun_TypeWriter.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

namespace Zorun {

namespace {
const std::string TypeWriterComponent = "Zorun.TypeWriter";
}

void TypeWriter::write(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamWriting>& stream) {
    // The writer stores references to its arguments, so it must not outlive this statement.
    TypeWriter(stream, TypeWriterComponent, nullptr).writeType(type);
}

void TypeWriter::write(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamWriting>& stream,
                       const std::string& component, const DefinitionWriting& writeDefinition) {
    TypeWriter(stream, component, &writeDefinition).writeType(type);
}

void TypeWriter::writeType(const std::shared_ptr<Type>& type) {
    const TypeCode code = type->typeCode();
    // Tested before the code byte goes out, so a bad nested type leaves the bytes of its enclosing
    // types but none of its own.
    if (static_cast<std::uint8_t>(code) > static_cast<std::uint8_t>(TypeCode::AnyConcept)) {
        throw PanicErrors::unhandledType(component_, "writeType", type);
    }
    stream_->writeUInt8(static_cast<std::uint8_t>(code));
    // The count goes first so that a reader knows where the list ends; an empty tuple is its code
    // followed by 0.
    const auto writeMembers = [this](const std::vector<std::shared_ptr<Type>>& types) {
        stream_->writeUInt64(types.size());
        for (const std::shared_ptr<Type>& member : types) {
            writeType(member);
        }
    };
    switch (code) {
        case TypeCode::Vec: {
            // The cast is unchecked and relies on the code naming the class. vec<float, 3> gives
            // 17, the code of float, then 3 as uint64.
            const auto& vec = static_cast<const TypeVec&>(*type);
            writeType(vec.elementType());
            stream_->writeUInt64(vec.size());
            break;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(*type);
            writeType(mat.elementType());
            stream_->writeUInt64(mat.columns());
            stream_->writeUInt64(mat.rows());
            break;
        }
        case TypeCode::Tuple:
            writeMembers(static_cast<const TypeTuple&>(*type).types());
            break;
        case TypeCode::Variant:
            writeMembers(static_cast<const TypeVariant&>(*type).types());
            break;
        case TypeCode::Optional:
            writeType(static_cast<const TypeOptional&>(*type).elementType());
            break;
        case TypeCode::Vector:
            writeType(static_cast<const TypeVector&>(*type).elementType());
            break;
        case TypeCode::Set:
            writeType(static_cast<const TypeSet&>(*type).elementType());
            break;
        case TypeCode::XArray:
            writeType(static_cast<const TypeXArray&>(*type).elementType());
            break;
        case TypeCode::Key:
            writeType(static_cast<const TypeKey&>(*type).elementType());
            break;
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            writeType(map.keyType());
            writeType(map.elementType());
            break;
        }
        case TypeCode::Enumeration:
        case TypeCode::Structure:
        case TypeCode::Concept:
        case TypeCode::Club:
            // A callback alone decides what follows the code. Without one the runtime id stands
            // for the definition, whose content is not written.
            if (writeDefinition_ != nullptr) {
                (*writeDefinition_)(type);
            } else {
                stream_->writeUUId(type->runtimeId());
            }
            break;
        // The remaining kinds carry no parameters, so the code byte is their whole form.
        default:
            break;
    }
}

}  // namespace Zorun
