#pragma once

#include "python/runtime/P_ZorunDecoder.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_ValueVector.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// What the classes of the values with a type of their own (structures, tuples,
// variants, vecs, vectors, xarrays) add to the container classes' helpers
// (P_Zorun_ValueContainers.h): the type accessor type_<kind>(), the vector's own
// constructor parts, the refusal of a value that holds its container, and the iterator
// over a container by index. A class's traits derive from CompositeTraits<Self, Core>,
// use P_ZORUN_TYPED_VALUE_CLASS_NAMES and add:
//
//   static constexpr const char* doc, castDoc;
//   static constexpr const char* typeAccessorDoc = "type_tuple($self)\n--\n\nReturn the type tuple<T0,...>.";
//   static constexpr auto typeNew = &P_Zorun_TypeTuple_new;
//   static std::shared_ptr<TypeCore> typeOf(const Core& value);
//   // Optional: the value when no initial value is given (else Core::make).
//   static std::shared_ptr<Core> defaultValue(const std::shared_ptr<TypeCore>& type);
//   static void addOwnSlots(std::vector<PyType_Slot>& slots);
namespace P_Zorun {

// Sets TypeError "expect type <expected> for initial_value, got <given>" and returns null.
PyObject* initialValueTypeError(const Zorun::Type& expected, const Zorun::Type& given);

// Parses (index, *, encoded=True) of at: false with the Python error set when parsing
// fails or, with the message as IndexError, when the index is below 0.
bool parseAtArguments(PyObject* args, PyObject* kwargs, const char* format, const char* message,
                      long long& index, int& encoded);

// Sets IndexError with the message and returns null; for the index checks the classes
// make themselves, before any conversion.
PyObject* indexOutOfRange(const char* message);

// Throws ValueError (through PythonErrorRaised) when the value is the container or
// holds it at any depth (through anys, optionals, variants, tuples, structures, generic
// vectors, sets, maps and xarrays): storing it would make the container hold itself,
// a cycle of shared pointers that is never released and that texts, hashes and
// comparisons would follow until the stack runs out.
void refuseSelfContainment(const std::shared_ptr<Zorun::Value>& value, const Zorun::Value& container);
// The same for every element of a vector about to be appended to the container.
void refuseSelfContainingElements(const Zorun::ValueVector& elements, const Zorun::Value& container);

template <typename Self, typename CoreValue>
struct CompositeTraits : ValueClassTraits<Self, CoreValue> {};

template <typename Traits>
struct Composite {
    using ClassType = Class<Traits>;
    using Core = typename Traits::Core;
    using CoreType = typename Traits::TypeCore;

    // Parses (type_<kind>, initial_value=None, ...): the type object must be an instance
    // of the kind's type class. The format names the extra arguments, whose places
    // follow the two. Null with the interpreter's error set when parsing fails.
    template <typename... Extra>
    static std::shared_ptr<CoreType> parseType(PyObject* args, PyObject* kwargs, const char* format,
                                               const char* const* keywords, PyObject** initial, Extra*... extra) {
        PyObject* typeObject = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &typeObject, initial,
                                         extra...) ||
            !requireInstance(typeObject, Traits::typeCheck, Traits::typeClassName, Traits::name + 8,
                             Traits::typeKeyword)) {
            return nullptr;
        }
        return Traits::typeHeld(typeObject);
    }

    // The held value of an initial value of the class itself, when it is one of the
    // type; null otherwise, with the TypeError set when it is one of another type.
    // `found` tells whether the initial value was an instance of the class.
    static const std::shared_ptr<Core>* sameTypeInitial(PyObject* initial, const CoreType& type, bool& found) {
        found = initial != nullptr && isInstance(ClassType::check(initial));
        if (!found) {
            return nullptr;
        }
        const std::shared_ptr<Core>& given = ClassType::held(initial);
        if (!sameContainerType(type, *Traits::typeOf(*given))) {
            initialValueTypeError(type, *Traits::typeOf(*given));
            return nullptr;
        }
        return &given;
    }

    static PyObject* typeAccessor(PyObject* self, PyObject*) {
        return guardObject([&] { return Traits::typeNew(Traits::typeOf(*ClassType::held(self))); });
    }

    // The method table of P_Zorun::containerMethodTable with the type accessor, after
    // the leading entries.
    static std::vector<PyMethodDef> table(std::initializer_list<PyMethodDef> leading,
                                          std::initializer_list<PyMethodDef> own) {
        std::vector<PyMethodDef> methods = containerMethodTable<Traits>(
            true, {{Traits::typeKeyword, typeAccessor, METH_NOARGS, Traits::typeAccessorDoc}}, own);
        methods.insert(methods.begin(), leading);
        return methods;
    }

    // Adds the constructor and the method table (kept for the process's life).
    static void addSlots(std::vector<PyType_Slot>& slots, newfunc constructor,
                         const std::vector<PyMethodDef>& methods) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(constructor)});
        slots.push_back({Py_tp_methods, const_cast<PyMethodDef*>(methods.data())});
    }
};

// The record of an iterator over a container held by shared pointer: the container
// and the index of the next element. The container's element count is read on every
// step, so a changed container is never read out of range.
template <typename Container>
struct IndexCursor {
    std::shared_ptr<Container> container;
    std::uint64_t position = 0;
};

// An iterator class over the elements of a container in index order, each in its
// encoded form (encodeOrWrapValue); not instantiable from Python. The tag gives:
//
//   using Container = Zorun::ValueTuple;
//   static constexpr const char* name, doc;
//
// The end is StopIteration with no message, on every call once reached.
template <typename Tag>
struct CursorIterator {
    using Container = typename Tag::Container;
    using Cursor = IndexCursor<Container>;

    struct Traits {
        using Held = Cursor;
        static constexpr const char* name = Tag::name;
        static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
        static constexpr const char* doc = Tag::doc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)});
            slots.push_back({Py_tp_iternext, reinterpret_cast<void*>(&next)});
        }
    };
    using ClassType = Class<Traits>;

    // A new iterator at the first element of the container (moved in).
    static PyObject* make(std::shared_ptr<Container>&& container) {
        return guardObject([&] { return ClassType::wrap(Cursor{std::move(container), 0}); });
    }

    static PyObject* next(PyObject* self) {
        Cursor& cursor = ClassType::held(self);
        return guardObject([&]() -> PyObject* {
            if (cursor.position >= cursor.container->size()) {
                return nullptr;
            }
            PyObject* const item = encodeOrWrapValue(cursor.container->at(cursor.position));
            if (item != nullptr) {
                ++cursor.position;
            }
            return item;
        });
    }
};

}  // namespace P_Zorun
