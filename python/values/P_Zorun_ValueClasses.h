#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"

#include <memory>

// What the conversions need of the 30 value classes zlzorun.ValueVoid ...
// zlzorun.ValueStructure, in the order in which a Python object is tested against
// them. X(Kind): the class P_Zorun_Value<Kind>, the core class Zorun::Value<Kind> and
// the code Zorun::TypeCode::<Kind> share the suffix. Every object of these classes
// holds a shared pointer to a core value of its kind.
#define P_ZORUN_VALUE_CLASSES(X) \
    X(Void)                      \
    X(Bool)                      \
    X(UInt8)                     \
    X(UInt16)                    \
    X(UInt32)                    \
    X(UInt64)                    \
    X(Int8)                      \
    X(Int16)                     \
    X(Int32)                     \
    X(Int64)                     \
    X(Float)                     \
    X(Double)                    \
    X(BlobId)                    \
    X(CommitId)                  \
    X(UUId)                      \
    X(String)                    \
    X(Blob)                      \
    X(Vec)                       \
    X(Mat)                       \
    X(Tuple)                     \
    X(Optional)                  \
    X(Vector)                    \
    X(Set)                       \
    X(Map)                       \
    X(XArray)                    \
    X(Any)                       \
    X(Variant)                   \
    X(Key)                       \
    X(Enumeration)               \
    X(Structure)

// Per class: _new makes a new object of the class around the core value (moved in),
// or returns null with the Python error set when the object cannot be made or the
// class is not registered; _check is the instance test (1 yes, 0 no, -1 when the test
// raises; 0 while the class is not registered); _held is the value an instance holds.
#define P_ZORUN_DECLARE_VALUE_CLASS(Kind)                                              \
    PyObject* P_Zorun_Value##Kind##_new(std::shared_ptr<Zorun::Value##Kind>&& value); \
    int P_Zorun_Value##Kind##_check(PyObject* object);                                \
    std::shared_ptr<Zorun::Value##Kind> P_Zorun_Value##Kind##_held(PyObject* object);

P_ZORUN_VALUE_CLASSES(P_ZORUN_DECLARE_VALUE_CLASS)
