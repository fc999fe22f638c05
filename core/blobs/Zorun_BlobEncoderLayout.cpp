/*
 * Maps a blob layout to the value types its elements are written with. make gets the primitive
 * type from elementType_ and wraps it in a vec unless an element has exactly one component;
 * BlobEncoder then checks each value it writes against the resulting type.
 */
#include "core/blobs/Zorun_BlobEncoderLayout.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVec.h"

namespace Zorun {

namespace {
const std::string BlobEncoderLayoutComponent = "Zorun.BlobEncoderLayout";
}

BlobEncoderLayout::BlobEncoderLayout(Token, const BlobLayout& blobLayout, std::shared_ptr<Type> elementType,
                                     std::shared_ptr<Type> type) noexcept
    : blobLayout_(blobLayout), componentType_(std::move(elementType)), valueType_(std::move(type)) {}

std::shared_ptr<BlobEncoderLayout> BlobEncoderLayout::make(const BlobLayout& blobLayout) {
    std::shared_ptr<Type> elementType = elementType_(blobLayout.dataType);
    // One component gives the primitive itself, so such an element is a plain number and not a vec
    // of size 1; Float with 3 components gives vec<float, 3>. The vec gets elementType unmoved, as
    // the next line still needs it.
    std::shared_ptr<Type> type = blobLayout.components == 1 ? elementType : TypeVec::make(elementType, blobLayout.components);
    return std::make_shared<BlobEncoderLayout>(Token{}, blobLayout, std::move(elementType), std::move(type));
}

std::shared_ptr<Type> BlobEncoderLayout::elementType_(BlobLayout::DataType dataType) {
    switch (dataType) {
        case BlobLayout::UChar: return TypeUInt8::instance();
        case BlobLayout::UShort: return TypeUInt16::instance();
        case BlobLayout::UInt: return TypeUInt32::instance();
        case BlobLayout::ULong: return TypeUInt64::instance();
        case BlobLayout::Char: return TypeInt8::instance();
        case BlobLayout::Short: return TypeInt16::instance();
        case BlobLayout::Int: return TypeInt32::instance();
        case BlobLayout::Long: return TypeInt64::instance();
        // A half has the same value type as UShort: its 16 bits are written as an integer, with no
        // conversion from a float.
        case BlobLayout::Half: return TypeUInt16::instance();
        case BlobLayout::Float: return TypeFloat::instance();
        case BlobLayout::Double: return TypeDouble::instance();
        default: throw PanicErrors::panic(BlobEncoderLayoutComponent, "elementType_", "unhandled BlobLayout.DataType");
    }
}

}  // namespace Zorun
