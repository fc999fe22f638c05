#pragma once

#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The pattern every class of the module follows: an object record holding a pointer
// to a heap box, a process-wide class slot, and the register, new, check and
// dealloc functions. A class is described by a traits struct:
//
//   struct ErrorTraits {
//       using Held = Zorun::Error;            // what the box holds
//       static constexpr const char* name = "zlzorun.Error";
//       static constexpr unsigned flags = 0;  // or Py_TPFLAGS_DISALLOW_INSTANTIATION
//       static constexpr const char* doc = "...";
//       static void addSlots(std::vector<PyType_Slot>& slots);  // methods, protocols, tp_new
//       // Optional: class constants, set once the class is in the module; returns 1,
//       // or 0 with the Python error pending.
//       static int addConstants(PyObject* type);
//   };
//
// Classes without a core object use Held = void and get a header-only record.
namespace P_Zorun {

// The record of a class whose box holds a Held.
template <typename Held>
struct BoxedObject {
    PyObject_HEAD
    Held* box;
};

// The record of a class without a core object.
struct BareObject {
    PyObject_HEAD
};

// A method with positional and keyword arguments, as a method table holds it.
inline PyCFunction withKeywords(PyCFunctionWithKeywords function) noexcept {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// A method of the fast calling convention (METH_FASTCALL | METH_KEYWORDS).
using FastMethodWithKeywords = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

// The same for such a method.
inline PyCFunction withFastKeywords(FastMethodWithKeywords function) noexcept {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

template <typename Traits>
class Class {
public:
    using Held = typename Traits::Held;
    static constexpr bool hasBox = !std::is_void_v<Held>;
    // What the box holds (a stand-in type for classes without a box).
    using BoxHeld = std::conditional_t<hasBox, Held, char>;
    using Object = std::conditional_t<hasBox, BoxedObject<BoxHeld>, BareObject>;

    // The class object, or null while it is not registered.
    static PyTypeObject* type() noexcept { return reinterpret_cast<PyTypeObject*>(slot_); }

    // Creates the class bound to the module, keeps it in the slot, adds it to the
    // module and sets its constants. Returns 1, or 0 with the Python error pending.
    static int registerIn(PyObject* module) {
        static std::vector<PyType_Slot> slots = makeSlots();
        static PyType_Spec spec = {Traits::name, static_cast<int>(sizeof(Object)), 0, Traits::flags, slots.data()};
        slot_ = PyType_FromModuleAndSpec(module, &spec, nullptr);
        if (slot_ == nullptr) {
            return 0;
        }
        if (PyModule_AddType(module, type()) != 0) {
            return 0;
        }
        if constexpr (requires { Traits::addConstants(slot_); }) {
            return Traits::addConstants(slot_);
        }
        return 1;
    }

    // Takes the class object that the module holds under the class's name (the part of
    // the name after "zlzorun.") into the slot instead of creating one: for a second copy
    // of the binding in the process, such as the test module, whose objects must be
    // instances of the module's class. Returns 1, or 0 with the Python error pending.
    static int adoptFrom(PyObject* module) {
        const char* const dot = std::strchr(Traits::name, '.');
        PyObject* const type = PyObject_GetAttrString(module, dot != nullptr ? dot + 1 : Traits::name);
        if (type == nullptr) {
            return 0;
        }
        if (!PyType_Check(type)) {
            Py_DECREF(type);
            PyErr_Format(PyExc_TypeError, "%s is not a class", Traits::name);
            return 0;
        }
        Py_XSETREF(slot_, type);
        return 1;
    }

    // The class object; null with a RuntimeError set while it is not registered. For
    // the argument parser's "O!", which needs a class.
    static PyTypeObject* registeredType() noexcept {
        if (slot_ == nullptr) {
            PyErr_Format(PyExc_RuntimeError, "the class %s is not registered", Traits::name);
        }
        return type();
    }

    // A new object of the class around the held value (moved in). Null with the
    // Python error set when the class is missing or memory runs out.
    template <typename... Arguments>
    static PyObject* wrap(Arguments&&... arguments) {
        if (registeredType() == nullptr) {
            return nullptr;
        }
        if constexpr (hasBox) {
            auto box = std::make_unique<BoxHeld>(std::forward<Arguments>(arguments)...);
            PyObject* object = type()->tp_alloc(type(), 0);
            if (object != nullptr) {
                reinterpret_cast<Object*>(object)->box = box.release();
            }
            return object;
        } else {
            return type()->tp_alloc(type(), 0);
        }
    }

    // 1 when the object is an instance of the class, 0 when not (also while the class
    // is missing). The test reads the object's own type, never its __class__ attribute,
    // which any object may set to the class without holding its record.
    static int check(PyObject* object) noexcept {
        return slot_ != nullptr && PyObject_TypeCheck(object, type()) ? 1 : 0;
    }

    // The held value of an instance.
    static BoxHeld& held(PyObject* self) noexcept
        requires hasBox
    {
        return *reinterpret_cast<Object*>(self)->box;
    }

    // Stores a new box in an object allocated by the class's constructor.
    template <typename... Arguments>
    static void setHeld(PyObject* self, Arguments&&... arguments)
        requires hasBox
    {
        reinterpret_cast<Object*>(self)->box = new BoxHeld(std::forward<Arguments>(arguments)...);
    }

    // The constructor's common part: allocates an object of the type, stores in its
    // box what make returns (run inside the exception translation) and returns the
    // object; when make throws, the object is released and the result is null.
    template <typename Make>
    static PyObject* construct(PyTypeObject* selfType, Make&& make)
        requires hasBox
    {
        PyObject* self = selfType->tp_alloc(selfType, 0);
        if (self == nullptr) {
            return nullptr;
        }
        PyObject* result = guardObject([&] {
            setHeld(self, std::forward<Make>(make)());
            return self;
        });
        if (result == nullptr) {
            Py_DECREF(self);
        }
        return result;
    }

    // Points the slot at a class that another copy of the binding registered, so that
    // this copy makes and recognises objects of that class (the test module's copy
    // shares the module's classes this way).
    static void adopt(PyObject* type) noexcept {
        Py_XINCREF(type);
        Py_XSETREF(slot_, type);
    }

    static void dealloc(PyObject* self) {
        PyTypeObject* const selfType = Py_TYPE(self);
        if constexpr (hasBox) {
            delete std::exchange(reinterpret_cast<Object*>(self)->box, nullptr);
        }
        selfType->tp_free(self);
        Py_DECREF(selfType);
    }

private:
    static std::vector<PyType_Slot> makeSlots() {
        std::vector<PyType_Slot> slots = {
            {Py_tp_doc, const_cast<char*>(Traits::doc)},
            {Py_tp_dealloc, reinterpret_cast<void*>(&Class::dealloc)},
        };
        Traits::addSlots(slots);
        slots.push_back({0, nullptr});
        return slots;
    }

    static inline PyObject* slot_ = nullptr;
};

}  // namespace P_Zorun

// The free functions through which the rest of the binding reaches a class whose box
// holds a shared pointer (declared in P_Zorun_TypeClasses.h, P_Zorun_ValueClasses.h,
// ...): the class's file defines them from its Class, as in
// P_ZORUN_HELD_CLASS_FUNCTIONS(ValueVec, ValueVecClass).
#define P_ZORUN_HELD_CLASS_FUNCTIONS(Name, ClassType)                                                       \
    PyObject* P_Zorun_##Name##_new(ClassType::Held&& held) { return ClassType::wrap(std::move(held)); } \
    int P_Zorun_##Name##_check(PyObject* object) { return ClassType::check(object); }                    \
    ClassType::Held P_Zorun_##Name##_held(PyObject* object) { return ClassType::held(object); }

// The same for a class without a core object (P_ZORUN_BARE_CLASS_FUNCTIONS(TypeBool,
// TypeBoolClass)).
#define P_ZORUN_BARE_CLASS_FUNCTIONS(Name, ClassType)                 \
    PyObject* P_Zorun_##Name##_new() { return ClassType::wrap(); } \
    int P_Zorun_##Name##_check(PyObject* object) { return ClassType::check(object); }
