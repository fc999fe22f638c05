#pragma once

#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Zorun {
class FunctionPrototype;
}  // namespace Zorun

// The checked decoding entry points: where a binding receives a Python object for a
// value of a known type, it decodes it here, under the decode path rooted at
// "checkValue". Each accepts the module's wrapped value of exactly the type or a
// native form the typed decoder reads, borrows the object, and throws what the typed
// decoder throws (P_ZorunDecoder.h); none sets a Python error of its own.
namespace P_Zorun {

// The value of exactly the type that the object stands for.
std::shared_ptr<Zorun::Value> checkValue(PyObject* object, const std::shared_ptr<Zorun::Type>& type);

// The content of the value of the scalar kind.
bool checkBool(PyObject* object);
std::uint8_t checkUInt8(PyObject* object);
std::uint16_t checkUInt16(PyObject* object);
std::uint32_t checkUInt32(PyObject* object);
std::uint64_t checkUInt64(PyObject* object);
std::int8_t checkInt8(PyObject* object);
std::int16_t checkInt16(PyObject* object);
std::int32_t checkInt32(PyObject* object);
std::int64_t checkInt64(PyObject* object);
float checkFloat(PyObject* object);
double checkDouble(PyObject* object);
std::string checkString(PyObject* object);
Zorun::UUId checkUUId(PyObject* object);

// The value of the type, as its concrete class.
std::shared_ptr<Zorun::ValueVec> checkValueVec(PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type);
std::shared_ptr<Zorun::ValueMat> checkValueMat(PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type);
std::shared_ptr<Zorun::ValueTuple> checkValueTuple(PyObject* object, const std::shared_ptr<Zorun::TypeTuple>& type);
std::shared_ptr<Zorun::ValueOptional> checkValueOptional(PyObject* object,
                                                         const std::shared_ptr<Zorun::TypeOptional>& type);
std::shared_ptr<Zorun::ValueVector> checkValueVector(PyObject* object, const std::shared_ptr<Zorun::TypeVector>& type);
std::shared_ptr<Zorun::ValueSet> checkValueSet(PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type);
std::shared_ptr<Zorun::ValueMap> checkValueMap(PyObject* object, const std::shared_ptr<Zorun::TypeMap>& type);
std::shared_ptr<Zorun::ValueVariant> checkValueVariant(PyObject* object,
                                                       const std::shared_ptr<Zorun::TypeVariant>& type);
std::shared_ptr<Zorun::ValueXArray> checkValueXArray(PyObject* object, const std::shared_ptr<Zorun::TypeXArray>& type);
std::shared_ptr<Zorun::ValueEnumeration> checkValueEnumeration(PyObject* object,
                                                               const std::shared_ptr<Zorun::TypeEnumeration>& type);
std::shared_ptr<Zorun::ValueStructure> checkValueStructure(PyObject* object,
                                                           const std::shared_ptr<Zorun::TypeStructure>& type);
// The value of the type any.
std::shared_ptr<Zorun::ValueAny> checkValueAny(PyObject* object);

// The ids of an iterable of id texts or wrapped ids, read as a set<blob_id> (a
// set<commit_id>), in their own order.
std::set<Zorun::BlobId> checkBlobIdSet(PyObject* object);
std::set<Zorun::CommitId> checkCommitIdSet(PyObject* object);

// The arguments of a call: the items of the sequence from index start on decoded as
// the prototype's parameters, one item per parameter and in order, each under the step
// "argument.<parameter name>" appended to the caller's path (which holds its root). The
// caller checks the number of items first; an item that cannot be read fails with the
// interpreter's error (PythonErrorRaised), never with a missing object.
std::vector<std::shared_ptr<Zorun::Value>> checkArguments(P_ZorunDecoder::Path& path, PyObject* arguments,
                                                          std::size_t start,
                                                          const std::shared_ptr<Zorun::FunctionPrototype>& prototype);

}  // namespace P_Zorun
