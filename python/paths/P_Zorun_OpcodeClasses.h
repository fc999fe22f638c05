#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/paths/Zorun_ValueOpcodeKey.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProgram.h"

#include <memory>

// What the conversions need of the ten opcode classes zlzorun.ValueOpcodeDocumentSet
// ... zlzorun.ValueOpcodeXArrayRemove, in the order in which a Python object is tested
// against them. X(Kind): the class P_Zorun_ValueOpcode<Kind>, the core class
// Zorun::ValueOpcode<Kind> and the kind Zorun::ValueOpcodeType::<Kind> share the
// suffix. Every object of these classes holds a shared pointer to its core opcode.
#define P_ZORUN_OPCODE_CLASSES(X) \
    X(DocumentSet)                \
    X(DocumentUpdate)             \
    X(SetUnion)                   \
    X(SetSubtract)                \
    X(MapUnion)                   \
    X(MapSubtract)                \
    X(MapUpdate)                  \
    X(XArrayInsert)               \
    X(XArrayRemove)               \
    X(XArrayUpdate)

// Per class, as for the value classes: _new around the opcode (moved in), or null with
// the Python error set; _check, the instance test; _held, the opcode an instance holds.
#define P_ZORUN_DECLARE_OPCODE_CLASS(Kind)                                                          \
    PyObject* P_Zorun_ValueOpcode##Kind##_new(std::shared_ptr<Zorun::ValueOpcode##Kind>&& opcode); \
    int P_Zorun_ValueOpcode##Kind##_check(PyObject* object);                                       \
    std::shared_ptr<Zorun::ValueOpcode##Kind> P_Zorun_ValueOpcode##Kind##_held(PyObject* object);

P_ZORUN_OPCODE_CLASSES(P_ZORUN_DECLARE_OPCODE_CLASS)

// A new zlzorun.ValueOpcodeKey holding a copy of the key, or null with the Python
// error set; the instance test; the key an instance holds; the registered class (null
// while it is not registered).
PyObject* P_Zorun_ValueOpcodeKey_new(const Zorun::ValueOpcodeKey& key);
int P_Zorun_ValueOpcodeKey_check(PyObject* object);
const Zorun::ValueOpcodeKey& P_Zorun_ValueOpcodeKey_held(PyObject* object);
PyTypeObject* P_Zorun_ValueOpcodeKey_type() noexcept;

// zlzorun.ValueProgram and zlzorun.ValueProcessorTrace, as for the opcode classes: _new
// around the shared core object (moved in), or null with the Python error set; _check,
// the instance test; _held, the object an instance shares.
PyObject* P_Zorun_ValueProgram_new(std::shared_ptr<Zorun::ValueProgram>&& program);
int P_Zorun_ValueProgram_check(PyObject* object);
std::shared_ptr<Zorun::ValueProgram> P_Zorun_ValueProgram_held(PyObject* object);
PyObject* P_Zorun_ValueProcessorTrace_new(std::shared_ptr<Zorun::ValueProcessorTrace>&& trace);
int P_Zorun_ValueProcessorTrace_check(PyObject* object);
std::shared_ptr<Zorun::ValueProcessorTrace> P_Zorun_ValueProcessorTrace_held(PyObject* object);
