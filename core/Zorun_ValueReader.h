#pragma once

#include "Zorun_DefinitionsChecking.h"
#include "Zorun_StreamReading.h"
#include "Zorun_Type.h"
#include "Zorun_TypeContainer.h"
#include "Zorun_Value.h"

#include <cstddef>
#include <memory>

namespace Zorun {

class ValueXArray;

// Reads one value of a given type in the binary form that ValueWriter writes. The
// form carries no type of its own: the reader walks the given type and makes each
// value through its class's make. The registry resolves the instance concepts of keys
// and the types carried by any values; the codec registry resolves the stream's codec
// name at every vector. Counts read from the stream never reserve more room than the
// stream can still deliver.
class ValueReader {
public:
    // Values nested deeper than this are refused, so that hostile input (anys wrapping
    // anys) cannot exhaust the stack.
    static constexpr std::size_t MaximumDepth = 1024;

    // Reads one value of the type from the stream's current position; never null. With
    // packSized, every vector of a fixed-size element type keeps its elements as one
    // block of encoded bytes in the stream's codec (read in one call, decoded when
    // accessed); the bytes read are the same either way. The registry may be null for
    // types holding no key and no any. Throws PanicErrors code 0 ("readType") for the
    // codes 30-32, TypeErrors code 73 ("readVariant") for a variant index past the
    // alternatives, GeneralErrors code 0 for a value nested deeper than MaximumDepth,
    // StreamErrors code 2 for a count larger than what remains, the registry's code 85
    // for an unregistered concept (TypeErrors code 85 from "Zorun.ValueReader" without a
    // registry), CodecErrors code 0 for an unknown codec name at a vector, and lets the
    // errors of the stream, the type reader and the makers through. Nothing is rewound.
    static std::shared_ptr<Value> read(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamReading>& stream,
                                       const std::shared_ptr<const DefinitionsChecking>& definitions, bool packSized);

private:
    ValueReader(const std::shared_ptr<StreamReading>& stream,
                const std::shared_ptr<const DefinitionsChecking>& definitions, bool packSized)
        : streamReading_(stream), definitions_(definitions), packSized_(packSized) {}

    // One value of the type at the given nesting depth (1 for the outermost) and,
    // recursively, the values it holds.
    std::shared_ptr<Value> readValue(const std::shared_ptr<Type>& type, std::size_t depth);
    // The xarray case of readValue: positions, disabled positions, then (position,
    // value) pairs, the first pair of a position winning.
    std::shared_ptr<ValueXArray> readXArray(const std::shared_ptr<TypeXArray>& typeXArray, std::size_t depth);

    const std::shared_ptr<StreamReading>& streamReading_;
    const std::shared_ptr<const DefinitionsChecking>& definitions_;
    const bool packSized_;
};

}  // namespace Zorun
