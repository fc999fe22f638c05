// Stand-ins for the classes that do not exist yet. Each is a weak definition that the
// class's own file replaces with its strong one: until then no object is an instance
// of the class, and making one raises RuntimeError "the class zlzorun.<Class> is not
// registered". This file is compiled on its own, outside the unity batches, so that a
// class file with the strong definitions never meets these in one translation unit.
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#define P_ZORUN_WEAK __attribute__((weak))

namespace {

// Sets the error and returns null together, keeping the C API rule that a null result comes with
// an exception pending. The callers pass the full dotted name, so "zlzorun.TypeName" gives "the
// class zlzorun.TypeName is not registered".
PyObject* missingClass(const char* name) {
    PyErr_Format(PyExc_RuntimeError, "the class %s is not registered", name);
    return nullptr;
}

}  // namespace

// Singleton makers take no argument, so there is no reference to drop. Kind is pasted into the
// function names and stringized for the message: a Kind of Vec would define P_Zorun_TypeVec_new
// and report "zlzorun.TypeVec".
#define P_ZORUN_PLACEHOLDER_TYPE_CLASS_Singleton(Kind)                                            \
    P_ZORUN_WEAK PyObject* P_Zorun_Type##Kind##_new() { return missingClass("zlzorun.Type" #Kind); } \
    P_ZORUN_WEAK int P_Zorun_Type##Kind##_check(PyObject*) { return 0; }
// An rvalue reference moves nothing by itself, so the explicit reset() is what consumes the
// caller's share: its pointer is empty after the call although no object was made.
#define P_ZORUN_PLACEHOLDER_TYPE_CLASS_Held(Kind)                                              \
    P_ZORUN_WEAK PyObject* P_Zorun_Type##Kind##_new(std::shared_ptr<Zorun::Type##Kind>&& type) { \
        type.reset();                                                                          \
        return missingClass("zlzorun.Type" #Kind);                                             \
    }                                                                                          \
    P_ZORUN_WEAK int P_Zorun_Type##Kind##_check(PyObject*) { return 0; }                       \
    P_ZORUN_WEAK std::shared_ptr<Zorun::Type##Kind> P_Zorun_Type##Kind##_held(PyObject*) { return nullptr; }
// Holding is pasted onto the macro name to pick one of the two forms above, so a list entry must
// say exactly Singleton or Held; another word names no macro here and does not compile.
#define P_ZORUN_PLACEHOLDER_TYPE_CLASS(Kind, Holding) P_ZORUN_PLACEHOLDER_TYPE_CLASS_##Holding(Kind)

P_ZORUN_TYPE_CLASSES(P_ZORUN_PLACEHOLDER_TYPE_CLASS)

#define P_ZORUN_PLACEHOLDER_VALUE_CLASS(Kind)                                                      \
    P_ZORUN_WEAK PyObject* P_Zorun_Value##Kind##_new(std::shared_ptr<Zorun::Value##Kind>&& value) { \
        value.reset();                                                                             \
        return missingClass("zlzorun.Value" #Kind);                                                \
    }                                                                                              \
    P_ZORUN_WEAK int P_Zorun_Value##Kind##_check(PyObject*) { return 0; }                          \
    P_ZORUN_WEAK std::shared_ptr<Zorun::Value##Kind> P_Zorun_Value##Kind##_held(PyObject*) { return nullptr; }

P_ZORUN_VALUE_CLASSES(P_ZORUN_PLACEHOLDER_VALUE_CLASS)

#define P_ZORUN_PLACEHOLDER_OPCODE_CLASS(Kind)                                                             \
    P_ZORUN_WEAK PyObject* P_Zorun_ValueOpcode##Kind##_new(std::shared_ptr<Zorun::ValueOpcode##Kind>&& opcode) { \
        opcode.reset();                                                                                    \
        return missingClass("zlzorun.ValueOpcode" #Kind);                                                  \
    }                                                                                                      \
    P_ZORUN_WEAK int P_Zorun_ValueOpcode##Kind##_check(PyObject*) { return 0; }                            \
    P_ZORUN_WEAK std::shared_ptr<Zorun::ValueOpcode##Kind> P_Zorun_ValueOpcode##Kind##_held(PyObject*) {   \
        return nullptr;                                                                                    \
    }

P_ZORUN_OPCODE_CLASSES(P_ZORUN_PLACEHOLDER_OPCODE_CLASS)

P_ZORUN_WEAK PyObject* P_Zorun_ValueOpcodeKey_new(const Zorun::ValueOpcodeKey&) {
    // The key arrives by const reference, so unlike the held classes there is no share to release
    // before failing.
    return missingClass("zlzorun.ValueOpcodeKey");
}

#define P_ZORUN_PLACEHOLDER_HELD_CLASS(Name)                                                        \
    P_ZORUN_WEAK PyObject* P_Zorun_##Name##_new(std::shared_ptr<Zorun::Name>&& held) { \
        held.reset();                                                                               \
        return missingClass("zlzorun." #Name);                                                      \
    }

P_ZORUN_PLACEHOLDER_HELD_CLASS(FunctionPrototype)

P_ZORUN_WEAK PyObject* P_Zorun_NameSpace_new(const Zorun::NameSpace&) { return missingClass("zlzorun.NameSpace"); }

P_ZORUN_WEAK PyObject* P_Zorun_TypeName_new(const Zorun::TypeName&) { return missingClass("zlzorun.TypeName"); }

// No object is an instance while these classes are missing, so the held functions are
// never reached.
P_ZORUN_WEAK PyTypeObject* P_Zorun_NameSpace_type() noexcept { return nullptr; }
P_ZORUN_WEAK const Zorun::NameSpace& P_Zorun_NameSpace_held(PyObject*) noexcept {
    // A reference result has no null form, so a real object must be returned. Being static it is
    // built on the first call and outlives the call, where a plain local would dangle.
    static const Zorun::NameSpace global;
    return global;
}

// The null type is what ClassArgument reads as a missing class. Held is a macro argument, so a
// type with a comma outside parentheses would be split in two, and it must be constructible from
// nullptr.
#define P_ZORUN_PLACEHOLDER_INTERFACE_CLASS(Name, Held)                                  \
    P_ZORUN_WEAK PyTypeObject* P_Zorun_##Name##_type() noexcept { return nullptr; } \
    P_ZORUN_WEAK Held P_Zorun_##Name##_held(PyObject*) { return nullptr; }

P_ZORUN_PLACEHOLDER_INTERFACE_CLASS(StreamSizing, std::shared_ptr<Zorun::StreamSizing>)
P_ZORUN_PLACEHOLDER_INTERFACE_CLASS(StreamWriting, std::shared_ptr<Zorun::StreamWriting>)
P_ZORUN_PLACEHOLDER_INTERFACE_CLASS(StreamReading, std::shared_ptr<Zorun::StreamReading>)
P_ZORUN_PLACEHOLDER_INTERFACE_CLASS(StreamCodecInstancing, std::shared_ptr<Zorun::StreamCodecInstancing>)

P_ZORUN_WEAK PyTypeObject* P_Zorun_ValueBlob_type() noexcept { return nullptr; }

// The empty braces make a span of size 0, so a loop over it does nothing.
P_ZORUN_WEAK std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject*) noexcept { return {}; }
