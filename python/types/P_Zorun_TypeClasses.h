#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

#include <memory>

// What the conversions need of the 33 type classes zlzorun.TypeVoid ...
// zlzorun.TypeAnyConcept, one entry per type code in code order. X(Kind, Holding):
// the class P_Zorun_Type<Kind>, the core class Zorun::Type<Kind> and the code
// Zorun::TypeCode::<Kind> share the suffix; Holding is Singleton for the classes whose
// objects hold nothing and stand for the process-wide instance of their kind, Held for
// the classes whose objects hold a shared pointer to a core type of their kind.
#define P_ZORUN_TYPE_CLASSES(X) \
    X(Void, Singleton)          \
    X(Bool, Singleton)          \
    X(UInt8, Singleton)         \
    X(UInt16, Singleton)        \
    X(UInt32, Singleton)        \
    X(UInt64, Singleton)        \
    X(Int8, Singleton)          \
    X(Int16, Singleton)         \
    X(Int32, Singleton)         \
    X(Int64, Singleton)         \
    X(Float, Singleton)         \
    X(Double, Singleton)        \
    X(BlobId, Singleton)        \
    X(CommitId, Singleton)      \
    X(UUId, Singleton)          \
    X(String, Singleton)        \
    X(Blob, Singleton)          \
    X(Vec, Held)                \
    X(Mat, Held)                \
    X(Tuple, Held)              \
    X(Optional, Held)           \
    X(Vector, Held)             \
    X(Set, Held)                \
    X(Map, Held)                \
    X(XArray, Held)             \
    X(Any, Singleton)           \
    X(Variant, Held)            \
    X(Enumeration, Held)        \
    X(Structure, Held)          \
    X(Key, Held)                \
    X(Concept, Held)            \
    X(Club, Held)               \
    X(AnyConcept, Singleton)

// Per class: _new makes a new object of the class (around the given core type, which
// is moved in, for a held class), or returns null with the Python error set when the
// object cannot be made or the class is not registered; _check is the instance test
// (1 yes, 0 no, -1 when the test raises; 0 while the class is not registered); _held
// is the core type held by an instance of a held class.
#define P_ZORUN_DECLARE_TYPE_CLASS_Singleton(Kind) \
    PyObject* P_Zorun_Type##Kind##_new();          \
    int P_Zorun_Type##Kind##_check(PyObject* object);
#define P_ZORUN_DECLARE_TYPE_CLASS_Held(Kind)                                      \
    PyObject* P_Zorun_Type##Kind##_new(std::shared_ptr<Zorun::Type##Kind>&& type); \
    int P_Zorun_Type##Kind##_check(PyObject* object);                              \
    std::shared_ptr<Zorun::Type##Kind> P_Zorun_Type##Kind##_held(PyObject* object);
#define P_ZORUN_DECLARE_TYPE_CLASS(Kind, Holding) P_ZORUN_DECLARE_TYPE_CLASS_##Holding(Kind)

P_ZORUN_TYPE_CLASSES(P_ZORUN_DECLARE_TYPE_CLASS)

// Points the class slots of this copy of the binding at the 33 type classes of the
// given zlzorun module, so that the test module's copy makes and recognises objects of
// the module's own classes. 1, or 0 with the Python error set when a class is missing.
int P_Zorun_TypeClasses_adopt(PyObject* module);

// What P_Zorun_TypeClasses_adopt calls for each class with the module's class object.
#define P_ZORUN_DECLARE_TYPE_CLASS_ADOPT(Kind, Holding) void P_Zorun_Type##Kind##_adopt(PyObject* type) noexcept;
P_ZORUN_TYPE_CLASSES(P_ZORUN_DECLARE_TYPE_CLASS_ADOPT)
#undef P_ZORUN_DECLARE_TYPE_CLASS_ADOPT
