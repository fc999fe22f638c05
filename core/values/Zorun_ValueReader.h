#pragma once

#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/types/Zorun_DefinitionsChecking.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumberArena.h"
#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueStringArena.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // Elements that take no byte in the stream (void, tuples of such members, vecs and
    // mats without numbers) cannot be bounded by what remains of it: one read makes at
    // most this many of them, so that a corrupt count cannot make it run without end.
    static constexpr std::uint64_t MaximumEmptyElements = std::uint64_t{1} << 20;

    // Reads one value of the type from the stream's current position; never null. With
    // packSized, every vector of a fixed-size element type keeps its elements as one
    // block of encoded bytes in the stream's codec (read in one call, decoded when
    // accessed); the bytes read are the same either way. The registry may be null for
    // types holding no key and no any. Throws PanicErrors code 0 ("readType") for the
    // codes 30-32, TypeErrors code 73 ("readVariant") for a variant index past the
    // alternatives, GeneralErrors code 0 for a value nested deeper than MaximumDepth or
    // holding more than MaximumEmptyElements elements without bytes, StreamErrors code 2
    // for a count (of elements, or the numbers of a vec or mat) larger than what a
    // decoder has left, the registry's code 85 for an unregistered concept (TypeErrors
    // code 85 from "Zorun.ValueReader" without a registry), CodecErrors code 0 for an
    // unknown codec name at a vector, and lets the errors of the stream, the type
    // reader and the makers through. Nothing is rewound.
    static std::shared_ptr<Value> read(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamReading>& stream,
                                       const std::shared_ptr<const DefinitionsChecking>& definitions, bool packSized);

private:
    ValueReader(const std::shared_ptr<StreamReading>& stream,
                const std::shared_ptr<const DefinitionsChecking>& definitions, bool packSized)
        : streamReading_(stream),
          decoding_(dynamic_cast<const StreamDecoding*>(stream.get())),
          definitions_(definitions),
          packSized_(packSized) {}

    // One value of the type at the given nesting depth (1 for the outermost) and,
    // recursively, the values it holds.
    std::shared_ptr<Value> readValue(const std::shared_ptr<Type>& type, std::size_t depth);
    // GeneralErrors code 0 for a depth beyond MaximumDepth.
    static void checkDepth(std::size_t depth);
    // The count elements of a vector of the number code, each read as readValue reads it
    // and built in the number arena.
    ValueNumberRuns readNumbers(TypeCode code, std::uint64_t count);
    template <typename Stream>
    ValueNumberRuns readNumbersFrom(Stream& in, TypeCode code, std::uint64_t count);
    template <TypeCode Code, typename Stream>
    ValueNumberRuns readRuns(Stream& in, std::uint64_t count);
    // The count elements of a vector of structures of the type, at the given depth: the
    // numbers, bools and strings of their fields read directly (from a blob decoder, a
    // run of fixed-size fields after one bounds test), the other fields as readValue
    // reads them.
    void readStructures(const std::shared_ptr<Type>& type, std::uint64_t count, std::size_t depth,
                        std::vector<std::shared_ptr<Value>>& elements);
    template <typename Stream>
    void readStructuresFrom(Stream& in, const std::shared_ptr<TypeStructure>& typeStructure, std::uint64_t count,
                            std::size_t fieldDepth, std::vector<std::shared_ptr<Value>>& elements);
    // The xarray case of readValue: positions, disabled positions, then (position,
    // value) pairs, the first pair of a position winning.
    std::shared_ptr<ValueXArray> readXArray(const std::shared_ptr<TypeXArray>& typeXArray, std::size_t depth);
    // The other kinds that hold values, each a case of readValue.
    std::shared_ptr<Value> readVec(const std::shared_ptr<Type>& type);
    std::shared_ptr<Value> readMat(const std::shared_ptr<Type>& type);
    std::shared_ptr<Value> readTuple(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readOptional(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readVector(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readSet(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readMap(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readAny(std::size_t depth);
    std::shared_ptr<Value> readVariant(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readStructure(const std::shared_ptr<Type>& type, std::size_t depth);
    std::shared_ptr<Value> readKey(const std::shared_ptr<Type>& type);

    // Reads a count of elements and checks it before anything is made for it: elements
    // that take bytes cannot be more than the bytes a decoder has left (StreamErrors
    // code 2 with the context); the others are counted against MaximumEmptyElements.
    std::uint64_t readCount(const std::string& context, bool elementsTakeBytes);
    // StreamErrors code 2 with the context when a decoder has fewer than count bytes
    // left; nothing for a stream of unknown size.
    void checkRemaining(const std::string& context, std::uint64_t count) const;
    // How many elements of a count to reserve room for: all of a checked count read by
    // a decoder, a bounded number for a stream of unknown size (the store grows beyond).
    std::uint64_t reservation(std::uint64_t count) const noexcept;

    const std::shared_ptr<StreamReading>& streamReading_;
    // The stream as a decoder, which knows how many bytes it has left; null otherwise.
    const StreamDecoding* const decoding_;
    const std::shared_ptr<const DefinitionsChecking>& definitions_;
    const bool packSized_;
    std::uint64_t emptyElementsLeft_ = MaximumEmptyElements;
    // The room of the number values and the short strings read.
    ValueNumberArena numbers_;
    ValueStringArena strings_;
};

}  // namespace Zorun
