// zlzorun.BlobPackDescriptor: the named regions (layout and element count each) that a
// blob pack lays out, in the order they were added.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace P_ZorunBlobPackDescriptor {

// Gives Python a descriptor that collects regions, each a name, a layout and an element count, in
// a shared core object. The traits struct hands the Class template the held type, the Python name
// and the slots, and the functions after it fill those slots. Construction makes the core object,
// and add_region parses its arguments and passes them on to it. The functions at the end let other
// bindings register the class, get its type object and share the core descriptor.
struct BlobPackDescriptorTraits {
    using Held = std::shared_ptr<Zorun::BlobPackDescriptor>;
    static constexpr const char* name = "zlzorun.BlobPackDescriptor";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "BlobPackDescriptor()\n--\n\nA class used to describe binary regions.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobPackDescriptorClass = P_Zorun::Class<BlobPackDescriptorTraits>;

// Takes and ignores whatever it is given.
PyObject* descriptorConstruct(PyTypeObject* type, PyObject*, PyObject*) {
    return BlobPackDescriptorClass::construct(type, [] { return Zorun::BlobPackDescriptor::make(); });
}

PyObject* descriptorAddRegion(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", "blob_layout", "count", nullptr};
    // The class pointer is tested before the parse because "O!" compares the argument's type with
    // it, and parsing with null would crash.
    PyTypeObject* const layoutClass = P_Zorun::requiredClass(P_Zorun_BlobLayout_type(), "zlzorun.BlobLayout");
    const char* name = nullptr;
    PyObject* layout = nullptr;
    // The format "K" writes through a pointer to unsigned long long, so count has exactly that
    // type and is cast only when passed on.
    unsigned long long count = 0;
    if (layoutClass == nullptr || !PyArg_ParseTupleAndKeywords(args, kwargs, "sO!K:add_region",
                                                               const_cast<char**>(keywords), &name, layoutClass,
                                                               &layout, &count)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        BlobPackDescriptorClass::held(self)->addRegion(name, P_Zorun_BlobLayout_held(layout),
                                                       static_cast<std::uint64_t>(count));
        return Py_NewRef(Py_None);
    });
}

void BlobPackDescriptorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The table is static because Python's method objects keep pointers into it for as long as the
    // type lives.
    static PyMethodDef methods[] = {
        {"add_region", P_Zorun::withKeywords(descriptorAddRegion), METH_VARARGS | METH_KEYWORDS,
         "add_region($self, name, blob_layout, count)\n--\n\n"
         "Add and named region, where count is the number of elements defined by\nblob_layout type."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&descriptorConstruct)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunBlobPackDescriptor

using P_ZorunBlobPackDescriptor::BlobPackDescriptorClass;

int P_Zorun_BlobPackDescriptor_register(PyObject* module) { return BlobPackDescriptorClass::registerIn(module); }

PyTypeObject* P_Zorun_BlobPackDescriptor_type() noexcept { return BlobPackDescriptorClass::type(); }

// The shared_ptr is returned by value, so the core descriptor outlives the Python object for as
// long as the caller keeps it.
std::shared_ptr<Zorun::BlobPackDescriptor> P_Zorun_BlobPackDescriptor_held(PyObject* object) {
    return BlobPackDescriptorClass::held(object);
}
