/*
 * Exposes a core hasher to Python as a class that Python code cannot call to make an instance; C++
 * makes one through P_Zorun_Hashing_new, which moves the shared pointer into the object.
 * HashingTraits supplies the name, flags and method slots to the Class template, and the free
 * functions at the end forward to that one instantiation.
 */
#include "python/foundation/P_Zorun_Hashing.h"

#include "python/foundation/P_Zorun_HashMethods.h"

namespace {

struct HashingTraits {
    using Held = std::shared_ptr<Zorun::Hashing>;
    static constexpr const char* name = "zlzorun.Hashing";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface to abstract a hasher.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using HashingClass = P_Zorun::Class<HashingTraits>;

void HashingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Static because the slot stores a bare pointer into the vector: Python reads the method
    // definitions for as long as the type lives, well past this call.
    static std::vector<PyMethodDef> methods = P_Zorun::HashMethods::methodTable<HashingClass>({});
    slots.push_back({Py_tp_methods, methods.data()});
}

}  // namespace

int P_Zorun_Hashing_register(PyObject* module) { return HashingClass::registerIn(module); }

PyObject* P_Zorun_Hashing_new(std::shared_ptr<Zorun::Hashing>&& hashing) {
    return HashingClass::wrap(std::move(hashing));
}

int P_Zorun_Hashing_check(PyObject* object) { return HashingClass::check(object); }

PyTypeObject* P_Zorun_Hashing_type() noexcept { return HashingClass::registeredType(); }

const std::shared_ptr<Zorun::Hashing>& P_Zorun_Hashing_held(PyObject* object) { return HashingClass::held(object); }
