#pragma once

#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_NestingLevel.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the typed decoder, the deep decoder and the deduction share: the steps of the
// decode path, the interpreter calls that read containers (each throws
// PythonErrorRaised when the interpreter raised), and the readers of the composite
// kinds that both decoders accept in the same native forms, each decoding the
// elements with the decoder it is given.
namespace P_ZorunDecoding {

using Path = P_ZorunDecoder::Path;

// Appends a step to the path for its lifetime.
class PathStep {
public:
    PathStep(Path& path, std::string step) : path_(path) { path_.push_back(std::move(step)); }
    ~PathStep() { path_.pop_back(); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    Path& path_;
};

// One level of nesting (see P_Zorun::NestingLevel) for its lifetime; beyond the bound
// RecursionError ("maximum recursion depth exceeded<where>") is set and
// PythonErrorRaised thrown. where must be a constant text.
class RecursionLevel {
public:
    explicit RecursionLevel(const char* where);
    RecursionLevel(const RecursionLevel&) = delete;
    RecursionLevel& operator=(const RecursionLevel&) = delete;

private:
    P_Zorun::NestingLevel level_;
};

// The type as the concrete class its type code names.
template <typename Concrete>
std::shared_ptr<Concrete> typeAs(const std::shared_ptr<Zorun::Type>& type) {
    return std::static_pointer_cast<Concrete>(type);
}

// "at(<index>)" and "at(<column>,<row>)".
std::string indexStep(std::uint64_t index);
std::string cellStep(std::uint64_t column, std::uint64_t row);

// The name of the object's class, as the interpreter reports it.
const char* pythonTypeName(PyObject* object) noexcept;

// The length of a sequence; item index of a sequence (a new reference); a new list of
// the items of an iterable; the list of the (key, value) items of a mapping.
std::uint64_t sequenceLength(PyObject* sequence);
P_Zorun::PyRef sequenceItem(PyObject* sequence, std::uint64_t index);
P_Zorun::PyRef listOf(PyObject* iterable);
P_Zorun::PyRef mappingItems(PyObject* mapping);

// How many elements to reserve for a sequence of that length: all of them for an
// exact list or tuple, whose items exist, else no more than a bound, so that a length
// an object merely claims allocates nothing huge.
std::uint64_t reservationFor(PyObject* sequence, std::uint64_t length) noexcept;

// Decodes one element against its type.
using ElementDecoder =
    std::function<std::shared_ptr<Zorun::Value>(Path&, PyObject*, const std::shared_ptr<Zorun::Type>&)>;

// The native forms shared by both decoders; the step of the kind is appended first,
// then the form is checked ("seq type" for the sequence kinds, "mapping" for
// structures), then lengths (expectedSequenceSize), then the elements, each under its
// index or cell step.
std::shared_ptr<Zorun::ValueVec> readVec(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type,
                                         const ElementDecoder& decodeElement);
// Columns are not tested for the sequence protocol; one without a length fails the
// row count as if it were empty.
std::shared_ptr<Zorun::ValueMat> readMat(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type,
                                         const ElementDecoder& decodeElement);
std::shared_ptr<Zorun::ValueTuple> readTuple(Path& path, PyObject* object,
                                             const std::shared_ptr<Zorun::TypeTuple>& type,
                                             const ElementDecoder& decodeElement);
// None is the empty optional, without a step.
std::shared_ptr<Zorun::ValueOptional> readOptional(Path& path, PyObject* object,
                                                   const std::shared_ptr<Zorun::TypeOptional>& type,
                                                   const ElementDecoder& decodeElement);
std::shared_ptr<Zorun::ValueVector> readVector(Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeVector>& type, bool packSized,
                                               const std::shared_ptr<Zorun::StreamCodecInstancing>& codec,
                                               const ElementDecoder& decodeElement);
// Any iterable.
std::shared_ptr<Zorun::ValueSet> readSet(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type,
                                         const ElementDecoder& decodeElement);
// A sequence of (key, value) entries (further items of an entry ignored), the later of
// equal keys winning; adds no step of its own.
std::shared_ptr<Zorun::ValueMap> readMapItems(Path& path, PyObject* items, const std::shared_ptr<Zorun::TypeMap>& type,
                                              const ElementDecoder& decodeElement);
// The first alternative, in the given order, that decodes the object; the failures of
// the others are dropped with any Python error they left. expectedType with the
// variant's representation when none does.
std::shared_ptr<Zorun::ValueVariant> readVariant(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeVariant>& type,
                                                 const std::vector<std::shared_ptr<Zorun::Type>>& alternatives,
                                                 const ElementDecoder& decodeElement);
std::shared_ptr<Zorun::ValueStructure> readStructure(Path& path, PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeStructure>& type,
                                                     const ElementDecoder& decodeElement);

}  // namespace P_ZorunDecoding
