#pragma once

#include <cstdint>

namespace Zorun {

// The kind of a document-edit opcode.
enum class ValueOpcodeType : std::uint32_t {
    DocumentSet = 0,
    DocumentUpdate,
    SetUnion,
    SetSubtract,
    MapUnion,
    MapSubtract,
    MapUpdate,
    XArrayInsert,
    XArrayUpdate,
    XArrayRemove,
};

}  // namespace Zorun
