#pragma once

#include "Zorun_StreamWriting.h"
#include "Zorun_Type.h"

#include <memory>

namespace Zorun {

// Writes the binary form of a type: its code as one uint8, then by kind its element
// types (nested in place), sizes and member counts as uint64, or the runtime id of a
// definition type.
class TypeWriter {
public:
    // Writes the type into the stream. The stream's errors pass through; what was
    // written before an error stays written.
    static void write(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamWriting>& stream);

private:
    explicit TypeWriter(const std::shared_ptr<StreamWriting>& stream) : stream_(stream) {}

    // One type and, recursively, the types nested in it. A code above 32 throws
    // PanicErrors code 0.
    void writeType(const std::shared_ptr<Type>& type);

    const std::shared_ptr<StreamWriting>& stream_;
};

}  // namespace Zorun
