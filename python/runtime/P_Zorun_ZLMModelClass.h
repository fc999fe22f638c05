#pragma once

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"

#include <memory>
#include <vector>

// The shape shared by the read-only classes of the definition-language model: an
// object holds one shared core object, the class cannot be instantiated from Python,
// its repr is the core object's representation() (for the core classes that have one)
// and its methods are the traits' method table (Self::methods), whose entries are
// mostly readers of one field. A class's traits derive from ZLMModelTraits<Core, Self>
// and add name, doc and methods. The other classes of definitions and their tools that
// hold one shared core object (functions, pools, document nodes, the fuzzer) use it for
// its readers, overriding flags and addSlots where they have a constructor or slots.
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

    static PyObject* repr(PyObject* self)
        requires requires(const Core& item) { item.representation(); }
    {
        return guardObject([&] { return encodeString(core(self).representation()); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        if constexpr (requires(const Core& item) { item.representation(); }) {
            slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&repr)});
        }
        slots.push_back({Py_tp_methods, Self::methods});
    }
};

// wrap of a copy of the shared pointer (the wrappers take theirs over), or None for an
// empty one.
template <typename Held, typename Wrap>
PyObject* wrapModelOrNone(const std::shared_ptr<Held>& item, Wrap&& wrap) {
    if (!item) {
        Py_RETURN_NONE;
    }
    return wrap(std::shared_ptr<Held>(item));
}

// The held objects of the items of a sequence, in index order, each item tested by
// check; false with the Python error pending: the error of reading the sequence, or
// TypeError made from format with the item's index (a long) and class name.
template <typename Held>
bool heldOfSequence(PyObject* sequence, int (*check)(PyObject*), Held (*held)(PyObject*), const char* format,
                    std::vector<Held>& items) {
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        return false;
    }
    for (Py_ssize_t index = 0; index < length; ++index) {
        PyRef item(PySequence_GetItem(sequence, index));
        if (!item) {
            return false;
        }
        const int answer = check(item.get());
        if (answer <= 0) {
            if (answer == 0) {
                PyErr_Format(PyExc_TypeError, format, static_cast<long>(index), Py_TYPE(item.get())->tp_name);
            }
            return false;
        }
        items.push_back(held(item.get()));
    }
    return true;
}

}  // namespace P_Zorun

// The register, new, check, held and adopt functions of a class of the language whose
// traits are <Name>Traits: P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMConcept).
#define P_ZORUN_ZLM_CLASS_FUNCTIONS(Name)                                                                        \
    P_ZORUN_HELD_CLASS_FUNCTIONS(Name, P_Zorun::Class<Name##Traits>)                                             \
    int P_Zorun_##Name##_register(PyObject* module) { return P_Zorun::Class<Name##Traits>::registerIn(module); } \
    int P_Zorun_##Name##_adopt(PyObject* module) { return P_Zorun::Class<Name##Traits>::adoptFrom(module); }
