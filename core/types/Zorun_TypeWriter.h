#pragma once

#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_Type.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorun {

// Writes the binary form of a type: its code as one uint8, then by kind its element
// types (nested in place), sizes and member counts as uint64, or the runtime id of a
// definition type.
class TypeWriter {
public:
    // What follows the code of an enum, struct, concept or club.
    using DefinitionWriting = std::function<void(const std::shared_ptr<Type>&)>;

    // Writes the type into the stream. The stream's errors pass through; what was
    // written before an error stays written.
    static void write(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamWriting>& stream);
    // The same form, but what follows the code of each definition type, nested ones
    // included, is written by writeDefinition; a code above 32 throws PanicErrors code 0
    // ("writeType") with the given component.
    static void write(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamWriting>& stream,
                      const std::string& component, const DefinitionWriting& writeDefinition);

private:
    TypeWriter(const std::shared_ptr<StreamWriting>& stream, const std::string& component,
               const DefinitionWriting* writeDefinition)
        : stream_(stream), component_(component), writeDefinition_(writeDefinition) {}

    // One type and, recursively, the types nested in it. A code above 32 throws
    // PanicErrors code 0.
    void writeType(const std::shared_ptr<Type>& type);

    const std::shared_ptr<StreamWriting>& stream_;
    const std::string& component_;
    // Null: a definition type is written as its runtime id.
    const DefinitionWriting* const writeDefinition_;
};

}  // namespace Zorun
