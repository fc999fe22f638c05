#pragma once

#include "core/blobs/Zorun_BlobLayout.h"

#include <memory>

namespace Zorun {

class Type;

// The types that stand for the values of a blob layout: elementType for one
// component, type for one element (elementType itself for one component, else
// vec<elementType, components>). Immutable after make.
class BlobEncoderLayout {
    struct Token {};

public:
    // Called by make only.
    BlobEncoderLayout(Token, const BlobLayout& blobLayout, std::shared_ptr<Type> elementType,
                      std::shared_ptr<Type> type) noexcept;

    // The types of the layout; the panic of elementType_ for an unknown data type.
    static std::shared_ptr<BlobEncoderLayout> make(const BlobLayout& blobLayout);
    // The primitive type of one value of the data type (half is uint16); PanicErrors
    // code 10 "Panic: unhandled BlobLayout.DataType [elementType_]." for an unknown code.
    static std::shared_ptr<Type> elementType_(BlobLayout::DataType dataType);

    const BlobLayout& blobLayout() const noexcept { return blobLayout_; }
    const std::shared_ptr<Type>& elementType() const noexcept { return componentType_; }
    const std::shared_ptr<Type>& type() const noexcept { return valueType_; }

private:
    const BlobLayout blobLayout_;
    const std::shared_ptr<Type> componentType_;
    const std::shared_ptr<Type> valueType_;
};

}  // namespace Zorun
