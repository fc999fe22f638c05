#pragma once

#include "P_Zorun_Python.h"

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

template <typename Traits>
class Class {
public:
    using Held = typename Traits::Held;
    static constexpr bool hasBox = !std::is_void_v<Held>;
    using Object = std::conditional_t<hasBox, BoxedObject<std::conditional_t<hasBox, Held, char>>, BareObject>;

    // The class object, or null while it is not registered.
    static PyTypeObject* type() noexcept { return reinterpret_cast<PyTypeObject*>(slot_); }

    // Creates the class bound to the module, keeps it in the slot and adds it to the
    // module. Returns 1, or 0 with the Python error pending.
    static int registerIn(PyObject* module) {
        static std::vector<PyType_Slot> slots = makeSlots();
        static PyType_Spec spec = {Traits::name, static_cast<int>(sizeof(Object)), 0, Traits::flags, slots.data()};
        slot_ = PyType_FromModuleAndSpec(module, &spec, nullptr);
        if (slot_ == nullptr) {
            return 0;
        }
        return PyModule_AddType(module, type()) == 0 ? 1 : 0;
    }

    // A new object of the class around the held value (moved in). Null with the
    // Python error set when the class is missing or memory runs out.
    template <typename... Arguments>
    static PyObject* wrap(Arguments&&... arguments) {
        if (slot_ == nullptr) {
            PyErr_Format(PyExc_RuntimeError, "the class %s is not registered", Traits::name);
            return nullptr;
        }
        if constexpr (hasBox) {
            auto box = std::make_unique<Held>(std::forward<Arguments>(arguments)...);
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
    // is missing), -1 when the test raises.
    static int check(PyObject* object) noexcept { return slot_ != nullptr ? PyObject_IsInstance(object, slot_) : 0; }

    // The held value of an instance.
    static Held& held(PyObject* self) noexcept
        requires hasBox
    {
        return *reinterpret_cast<Object*>(self)->box;
    }

    // Stores a new box in an object allocated by the class's constructor.
    template <typename... Arguments>
    static void setHeld(PyObject* self, Arguments&&... arguments)
        requires hasBox
    {
        reinterpret_cast<Object*>(self)->box = new Held(std::forward<Arguments>(arguments)...);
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
