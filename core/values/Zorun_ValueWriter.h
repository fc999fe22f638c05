#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/streams/Zorun_StreamWriting.h"
#include "core/values/Zorun_Value.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorun {

class ValueVariant;
class ValueVector;
class ValueXArray;

// Writes values in their binary form, recursively, through any stream writer: the
// sequence of stream operations that ValueReader reads back when it is given the
// type. Only an any carries a type (through TypeWriter); counts, indexes and flags
// are the only framing. Sets and maps are written in ascending order, so equal values
// write the same sequence.
class ValueWriter {
public:
    // Writes the binary form of the value (never null) into the stream. Throws
    // TypeErrors code 74 ("writeVariant") for a variant whose value is no alternative
    // and PanicErrors code 0 ("writeValue") for codes 30 and above (component
    // "Zorun.ValueWriter"); the stream's errors pass through and what was written
    // before stays written.
    static void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream);

    // The concept runtime id written for a key, given the key's own.
    using KeyConceptMapping = std::function<const UUId&(const UUId&)>;
    // The same form with the concept of every key written as mapConcept gives it (its
    // errors pass through), every vector element by element, and the errors above under
    // the given component.
    static void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream,
                      const std::string& component, const KeyConceptMapping& mapConcept);

private:
    class VectorRoomAhead;

    ValueWriter(const std::shared_ptr<StreamWriting>& stream, const std::string& component,
                const KeyConceptMapping* mapConcept)
        : stream_(stream), component_(component), mapConcept_(mapConcept) {}

    // Writes the value through the stream's own class where it is the binary encoder,
    // whose calls then need no virtual dispatch, else through StreamWriting.
    void writeTop(const Value& value);

    // Each takes the stream as Out: StreamWriting, or the binary encoder itself.
    // One value and, recursively, the values it holds, each by its own type code.
    template <class Out>
    void writeValue(Out& out, const Value& self);
    // The count, then the elements (a packed store in the stream's own layout at once).
    template <class Out>
    void writeVector(Out& out, const ValueVector& vector);
    // Positions, disabled positions and (position, value) pairs, each after its count.
    template <class Out>
    void writeXArray(Out& out, const ValueXArray& xarray);
    // The alternative's index, then the wrapped value.
    template <class Out>
    void writeVariant(Out& out, const ValueVariant& variant);

    const std::shared_ptr<StreamWriting>& stream_;
    const std::string& component_;
    // Null: keys are written with their own concept.
    const KeyConceptMapping* const mapConcept_;
};

}  // namespace Zorun
