#pragma once

#include "P_ZorunDecoder.h"
#include "P_Zorun_TypeClasses.h"
#include "P_Zorun_ValueProtocol.h"

#include "Zorun_Type.h"
#include "Zorun_ValueVector.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// What the classes of the values with a type of their own (structures, tuples,
// variants, vecs, vectors, xarrays) share beyond the value protocol: the constructor
// (type_<kind>, initial_value=None), the type accessor type_<kind>(), the comparison
// against the receiver's own type, and the method table that puts these in their
// place. A class's traits derive from CompositeTraits<Self, Core, CoreType> and add:
//
//   static constexpr const char* name = "zlzorun.ValueTuple";
//   static constexpr const char* doc, castDoc;
//   static constexpr const char* className = "ValueTuple";        // the constructor's name in errors
//   static constexpr const char* typeKeyword = "type_tuple";      // and the type accessor's name
//   static constexpr const char* typeClassName = "zlzorun.TypeTuple";
//   static constexpr const char* root = "P_Zorun_ValueTuple.tp_new";
//   static constexpr const char* typeAccessorDoc = "type_tuple($self)\n--\n\nReturn the type tuple<T0,...>.";
//   static std::shared_ptr<CoreType> typeOf(const Core& value);
//   static std::shared_ptr<Core> defaultValue(const std::shared_ptr<CoreType>& type);
//   static std::shared_ptr<Core> sameTypeCopy(const Core& value);
//   static std::shared_ptr<Core> decode(P_ZorunDecoder::Path& path, PyObject* object,
//                                       const std::shared_ptr<CoreType>& type);
//   static std::shared_ptr<Core> check(PyObject* object, const std::shared_ptr<CoreType>& type);  // checkValue<Kind>
//   static int typeCheck(PyObject*);                                // P_Zorun_Type<Kind>_check
//   static std::shared_ptr<CoreType> typeHeld(PyObject*);           // P_Zorun_Type<Kind>_held
//   static PyObject* typeNew(std::shared_ptr<CoreType>&&);          // P_Zorun_Type<Kind>_new
//   static void addOwnSlots(std::vector<PyType_Slot>& slots);
namespace P_Zorun {

// Whether both are one type: the same object, or the same code and runtime id.
bool isSameType(const Zorun::Type& first, const Zorun::Type& second) noexcept;

// Sets TypeError "expect type <expected> for initial_value, got <given>" and returns null.
PyObject* initialValueTypeError(const Zorun::Type& expected, const Zorun::Type& given);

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

template <typename Self, typename CoreValue, typename CoreType>
struct CompositeTraits : ValueClassTraits<Self, CoreValue> {
    using TypeOfValue = CoreType;

    // The other operand of a comparison, as a value of the receiver's own type.
    static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<CoreValue>& self, PyObject* other) {
        return Self::check(other, Self::typeOf(*self));
    }
};

template <typename Traits>
struct Composite {
    using ClassType = Class<Traits>;
    using Core = typename Traits::Core;
    using CoreType = typename Traits::TypeOfValue;

    // Parses (type_<kind>, initial_value=None, ...): the type object must be an instance
    // of the kind's type class. The format names the extra arguments, whose places
    // follow the two. Null with the interpreter's error set when parsing fails.
    template <typename... Extra>
    static std::shared_ptr<CoreType> parseType(PyObject* args, PyObject* kwargs, const char* format,
                                               const char* const* keywords, PyObject** initial, Extra*... extra) {
        PyObject* typeObject = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &typeObject, initial,
                                         extra...) ||
            !requireInstance(typeObject, Traits::typeCheck, Traits::typeClassName, Traits::className,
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
        if (!isSameType(type, *Traits::typeOf(*given))) {
            initialValueTypeError(type, *Traits::typeOf(*given));
            return nullptr;
        }
        return &given;
    }

    // tp_new: absent or None gives the kind's default, an object of the class and of
    // the type a copy of it, anything else the kind's decoder under the class's root.
    static PyObject* construct(PyTypeObject* selfType, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {Traits::typeKeyword, "initial_value", nullptr};
        static const std::string format = std::string("O|O:") + Traits::className;
        PyObject* initial = nullptr;
        const std::shared_ptr<CoreType> type = parseType(args, kwargs, format.c_str(), keywords, &initial);
        if (!type) {
            return nullptr;
        }
        bool found = false;
        const std::shared_ptr<Core>* given = sameTypeInitial(initial, *type, found);
        if (found) {
            return given == nullptr ? nullptr
                                    : ClassType::construct(selfType, [&] { return Traits::sameTypeCopy(**given); });
        }
        return ClassType::construct(selfType, [&]() -> std::shared_ptr<Core> {
            if (initial == nullptr || initial == Py_None) {
                return Traits::defaultValue(type);
            }
            P_ZorunDecoder::Path path{Traits::root};
            return Traits::decode(path, initial, type);
        });
    }

    static PyObject* typeAccessor(PyObject* self, PyObject*) {
        return guardObject([&] { return Traits::typeNew(Traits::typeOf(*ClassType::held(self))); });
    }

    // The method table: the leading entries, type_code, type, representation,
    // description, hash, the type accessor, cast and copy, then the class's own.
    static std::vector<PyMethodDef> table(std::initializer_list<PyMethodDef> leading,
                                          std::initializer_list<PyMethodDef> own) {
        using Protocol = ValueProtocol<Traits>;
        std::vector<PyMethodDef> methods(leading);
        const std::initializer_list<PyMethodDef> common = {
            Protocol::typeCodeEntry(),
            Protocol::typeEntry(),
            Protocol::representationEntry(),
            Protocol::descriptionEntry(),
            Protocol::hashEntry(),
            {Traits::typeKeyword, typeAccessor, METH_NOARGS, Traits::typeAccessorDoc},
            Protocol::castEntry(),
            Protocol::copyEntry(),
        };
        methods.insert(methods.end(), common);
        methods.insert(methods.end(), own);
        methods.push_back({nullptr, nullptr, 0, nullptr});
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
    // The element count when the iterator was made (for the iterators that refuse a
    // container whose count changed).
    std::uint64_t recordedSize = 0;
};

// An iterator class over the elements of a container in index order, each in its
// encoded form (encodeOrWrapValue); not instantiable from Python. The tag gives:
//
//   using Container = Zorun::ValueTuple;
//   static constexpr const char* name, doc;
//   static constexpr bool refusesResize;  // RuntimeError "size changed during iteration"
//                                         // while the count differs from the recorded one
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
        return guardObject([&] {
            const std::uint64_t size = container->size();
            return ClassType::wrap(Cursor{std::move(container), 0, size});
        });
    }

    static PyObject* next(PyObject* self) {
        Cursor& cursor = ClassType::held(self);
        return guardObject([&]() -> PyObject* {
            const std::uint64_t size = cursor.container->size();
            if constexpr (Tag::refusesResize) {
                if (size != cursor.recordedSize) {
                    PyErr_SetString(PyExc_RuntimeError, "size changed during iteration");
                    return nullptr;
                }
            }
            if (cursor.position >= size) {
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
