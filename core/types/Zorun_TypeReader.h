#pragma once

#include "core/streams/Zorun_StreamReading.h"
#include "core/types/Zorun_DefinitionsChecking.h"
#include "core/types/Zorun_Type.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// Reads a type in the binary form that TypeWriter writes. Primitives, any and
// any_concept come back as their shared instances, definition types as the objects
// of the registry, parameterised types as new objects validated by their make.
class TypeReader {
public:
    // Types nested deeper than this are refused, so that hostile input cannot exhaust
    // the stack.
    static constexpr std::size_t MaximumDepth = 256;

    // The shared instance of a code without parameters (the primitives, any and
    // any_concept), or null for any other code.
    static std::shared_ptr<Type> parameterlessType(TypeCode code);

    // Reads one type. Throws PanicErrors code 1 for a code above 32, GeneralErrors
    // code 0 for a type nested deeper than MaximumDepth, the registry's code 85 for an
    // unregistered definition type (TypeErrors code 85 from "Zorun.TypeReader" when no
    // registry is given), and lets the errors of the stream and of the makers through.
    static std::shared_ptr<Type> read(const std::shared_ptr<StreamReading>& stream,
                                      const std::shared_ptr<const DefinitionsChecking>& definitions);

    // What a form that carries definitions in place changes in reading a type: the
    // member count of a tuple or variant (given the code) and the definition types
    // (given the code just read and the entry's depth) are read by the caller.
    struct Extension {
        std::function<std::uint64_t(TypeCode)> memberCount;
        std::function<std::shared_ptr<Type>(TypeCode, std::size_t)> definitionType;
    };

    // Reads one type at the given depth with the extension's readers, raising the
    // depth and code errors above with the given component.
    static std::shared_ptr<Type> read(const std::shared_ptr<StreamReading>& stream, const std::string& component,
                                      const Extension& extension, std::size_t depth);

private:
    TypeReader(const std::shared_ptr<StreamReading>& stream,
               const std::shared_ptr<const DefinitionsChecking>& definitions, const std::string& component,
               const Extension* extension)
        : stream_(stream), definitions_(definitions), component_(component), extension_(extension) {}

    // One type at the given nesting depth (1 for the outermost) and the types nested
    // in it.
    std::shared_ptr<Type> readType(std::size_t depth);
    // The count types nested in a type at the given depth. It is the one place where
    // reading recurses, so every nesting of kinds takes the same path through the code.
    std::vector<std::shared_ptr<Type>> readTypes(std::uint64_t count, std::size_t depth);
    // How many types a parameterised kind nests (read from the stream for tuples and
    // variants).
    std::uint64_t nestedTypeCount(TypeCode code);
    // The parameterised type of the code over the nested types, after reading what
    // follows them (the size of a vec, the columns and rows of a mat).
    std::shared_ptr<Type> makeType(TypeCode code, std::vector<std::shared_ptr<Type>> nested);
    // A definition type by its runtime id in the registry.
    std::shared_ptr<Type> readDefinitionType(TypeCode code);

    const std::shared_ptr<StreamReading>& stream_;
    const std::shared_ptr<const DefinitionsChecking>& definitions_;
    const std::string& component_;
    // Null when types are read in their own form alone.
    const Extension* const extension_;
};

}  // namespace Zorun
