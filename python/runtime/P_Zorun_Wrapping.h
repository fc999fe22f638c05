#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include <memory>
#include <vector>

namespace Zorun {
class AttachmentFunction;
class Type;
class Value;
class ValueOpcode;
class ZLMLiteral;
class ZLMType;
}  // namespace Zorun

// Core types and values as objects of the module's classes, chosen by type code, and
// back. The wrap functions make a new object on every call (two wraps of one core
// object give two Python objects sharing it) and return a new reference, or null with
// the Python error set. The cast functions hand back the core object an instance
// holds, never making one; they set no Python error. Python arguments are borrowed.
namespace P_Zorun {

// An instance test's answer (P_Zorun_<Class>_check) as yes or no: a test that raised
// counts as no, and its error is dropped.
bool isInstance(int answer) noexcept;

// The type an instance of a type class stands for (the process-wide instance for the
// classes that hold nothing), or null when the object is no instance of a type class.
std::shared_ptr<Zorun::Type> castType(PyObject* object);
// As castType; when null, RuntimeError "the type must be a Zorun type, not <class>" is
// set, with the name of the object's class.
std::shared_ptr<Zorun::Type> unwrapType(PyObject* object);
// The value an instance of a value class holds, or null when the object is no
// instance of a value class.
std::shared_ptr<Zorun::Value> castValue(PyObject* object);
// As castValue; when null, RuntimeError "type must be a Zorun value, not <class>".
std::shared_ptr<Zorun::Value> unwrapValue(PyObject* object);

// The opcode an instance of an opcode class holds, or null when the object is no
// instance of an opcode class.
std::shared_ptr<Zorun::ValueOpcode> castOpcode(PyObject* object);

// A new object of the type class of the type's code (holding the type, for the classes
// that hold one). RuntimeError "unhandled Type '<representation>'" for another code.
PyObject* wrapType(const std::shared_ptr<Zorun::Type>& type);
// A list of wrapType of each type, in order.
PyObject* wrapTypes(const std::vector<std::shared_ptr<Zorun::Type>>& types);
// A new object of the value class of the value's code holding it (the process-wide
// void value for void). RuntimeError "unhandled Type '<type representation>'" for the
// codes without values.
PyObject* wrapValue(const std::shared_ptr<Zorun::Value>& value);
// encodeOrWrapValue when encoded is true, else wrapValue; for the accessors with the
// keyword encoded.
PyObject* wrapOrEncodeValue(const std::shared_ptr<Zorun::Value>& value, bool encoded);

// A new object of the opcode class of the opcode's kind holding it; None for any other
// kind.
PyObject* wrapOpcode(const std::shared_ptr<Zorun::ValueOpcode>& opcode);
// A list of wrapOpcode of each opcode, in order.
PyObject* wrapOpcodes(const std::vector<std::shared_ptr<Zorun::ValueOpcode>>& opcodes);

// A new zlzorun.AttachmentGettingFunction or zlzorun.AttachmentMutatingFunction holding
// the function, chosen by its class; None for an empty pointer or any other class.
PyObject* wrapAttachmentFunction(const std::shared_ptr<Zorun::AttachmentFunction>& function);

// A new object of the class of the type expression's dynamic class (tested in the
// order key, vec, mat, tuple, optional, vector, set, map, xarray, variant, reference)
// sharing it; None for an empty pointer or any other class.
PyObject* wrapZLMType(const std::shared_ptr<Zorun::ZLMType>& type);
// A list of wrapZLMType of each expression, in order.
PyObject* wrapZLMTypes(const std::vector<std::shared_ptr<Zorun::ZLMType>>& types);
// A new zlzorun.ZLMLiteralList or zlzorun.ZLMLiteralValue sharing the literal, chosen
// by its class in that order; None for an empty pointer or any other class.
PyObject* wrapZLMLiteral(const std::shared_ptr<Zorun::ZLMLiteral>& literal);
// A list of wrapZLMLiteral of each literal, in order.
PyObject* wrapZLMLiterals(const std::vector<std::shared_ptr<Zorun::ZLMLiteral>>& literals);

}  // namespace P_Zorun
