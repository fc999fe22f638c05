// zlzorun.PathElementInfo and zlzorun.PathEntryKeyInfo: the read-only records that
// split a path going into an element of a set, or into the key of a map entry. Each
// holds a copy of the core record; its paths are handed out as PathConst views.
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/values/Zorun_Value.h"

namespace P_ZorunPathInfo {

// Exposes two core records to Python as objects that can be queried but not built there. Each
// traits struct tells P_Zorun::Class which record is held and which slots the type has, and the
// class template does the wrapping, unwrapping and registering. Core code enters through the _new
// functions, which wrap a record; Python then calls the methods in the tables, which fetch the
// record with held(self) and convert one member of it. Paths are shared with the record, while the
// map key is copied.
struct PathElementInfoTraits {
    using Held = Zorun::PathElementInfo;
    static constexpr const char* name = "zlzorun.PathElementInfo";
    // With this flag Python raises TypeError when the class is called, so instances come only from
    // wrap and a method can count on a filled record.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent the various information for an element of a set.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

// Counterpart for map entries. Its record also carries a value, the key, which needs a copy on the
// way out where paths need only sharing.
struct PathEntryKeyInfoTraits {
    using Held = Zorun::PathEntryKeyInfo;
    static constexpr const char* name = "zlzorun.PathEntryKeyInfo";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent various information for an entry of a map.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using PathElementInfoClass = P_Zorun::Class<PathElementInfoTraits>;
using PathEntryKeyInfoClass = P_Zorun::Class<PathEntryKeyInfoTraits>;

// A method handing out one path of the record as a new PathConst sharing it.
template <typename Traits, std::shared_ptr<Zorun::Path> Traits::Held::*Member>
PyObject* infoPath(PyObject* self, PyObject*) {
    // The member pointer is a template argument, so each path gets its own plain function that
    // fits a PyMethodDef entry without any closure data.
    return P_Zorun::guardObject([&] {
        // Builds a second shared_ptr to hand over, which leaves the record's own pointer in place;
        // the method can be called again, and the view keeps the path alive after the record is
        // gone.
        return P_Zorun_PathConst_new(std::shared_ptr<Zorun::Path>(P_Zorun::Class<Traits>::held(self).*Member));
    });
}

PyObject* elementInfoIndex(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(PathElementInfoClass::held(self).index); });
}

// A copy of the key, so that changing it leaves the path alone.
PyObject* entryKeyInfoKey(PyObject* self, PyObject*) {
    // The copy is made inside the guard, so an exception thrown while copying becomes a Python
    // error instead of crossing into the interpreter.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapValue(Zorun::Value::copy(PathEntryKeyInfoClass::held(self).key)); });
}

void PathElementInfoTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Must be static: the slot stores only the array's address, and Python's method descriptors go
    // on pointing into it after this function returns.
    static PyMethodDef methods[] = {
        {"index", elementInfoIndex, METH_NOARGS, "index($self)\n--\n\nReturn the index for the element."},
        {"element_path", infoPath<PathElementInfoTraits, &Zorun::PathElementInfo::elementPath>, METH_NOARGS,
         "element_path($self)\n--\n\nReturn the path for the element."},
        {"set_path", infoPath<PathElementInfoTraits, &Zorun::PathElementInfo::setPath>, METH_NOARGS,
         "set_path($self)\n--\n\nReturn the path for the set."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

void PathEntryKeyInfoTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The text before the "--" line in each docstring is what Python reports as the signature, so
    // that layout has to stay intact. The null entry ends the table.
    static PyMethodDef methods[] = {
        {"key", entryKeyInfoKey, METH_NOARGS, "key($self)\n--\n\nReturn the key."},
        {"key_path", infoPath<PathEntryKeyInfoTraits, &Zorun::PathEntryKeyInfo::keyPath>, METH_NOARGS,
         "key_path($self)\n--\n\nReturn the path for the key."},
        {"map_path", infoPath<PathEntryKeyInfoTraits, &Zorun::PathEntryKeyInfo::mapPath>, METH_NOARGS,
         "map_path($self)\n--\n\nReturn the path for the map."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunPathInfo

PyObject* P_Zorun_PathElementInfo_new(const Zorun::PathElementInfo& info) {
    return P_ZorunPathInfo::PathElementInfoClass::wrap(info);
}

PyObject* P_Zorun_PathEntryKeyInfo_new(const Zorun::PathEntryKeyInfo& info) {
    return P_ZorunPathInfo::PathEntryKeyInfoClass::wrap(info);
}

int P_Zorun_PathElementInfo_register(PyObject* module) {
    return P_ZorunPathInfo::PathElementInfoClass::registerIn(module);
}

int P_Zorun_PathEntryKeyInfo_register(PyObject* module) {
    return P_ZorunPathInfo::PathEntryKeyInfoClass::registerIn(module);
}
