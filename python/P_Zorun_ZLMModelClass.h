#pragma once

#include "P_Zorun_Class.h"
#include "P_Zorun_Encoders.h"
#include "P_Zorun_Guard.h"

#include <memory>
#include <vector>

// The shape shared by the read-only classes of the definition-language model: an
// object holds one shared core object, the class cannot be instantiated from Python,
// its repr is the core object's representation() and its methods are the traits'
// method table (Self::methods), whose entries are mostly readers of one field. A
// class's traits derive from ZLMModelTraits<Core, Self> and add name, doc and methods.
namespace P_Zorun {

template <typename Core, typename Self>
struct ZLMModelTraits {
    using Held = std::shared_ptr<Core>;
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    using ModelClass = Class<Self>;

    // The core object of an instance.
    static const Core& core(PyObject* self) { return *ModelClass::held(self); }

    // A method without arguments whose result is what read makes of the core object.
    template <auto read>
    static PyObject* reader(PyObject* self, PyObject*) {
        return guardObject([&] { return read(core(self)); });
    }

    static PyObject* repr(PyObject* self) {
        return guardObject([&] { return encodeString(core(self).representation()); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&repr)});
        slots.push_back({Py_tp_methods, Self::methods});
    }
};

}  // namespace P_Zorun
