// zlzorun.DefinitionsCollector: gathers the user types that types, descriptors,
// prototypes and attachments refer to, for DefinitionsConst.extract.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/types/P_Zorun_TypeDescriptorClasses.h"

#include <vector>

namespace {

// Lets Python gather the user types reached from types, structure descriptors, function prototypes
// and attachments. The collect methods check and unwrap their argument, hand it to the core
// collector held by the instance and return None, so the result builds up over several calls. The
// methods without arguments then report it as sets of ids or as flags. These are listed once in
// macro lists that are expanded twice, first to functions and then to rows of the method table.
// Python gets an instance from the view's collector() and gives it back to extract().
struct DefinitionsCollectorTraits {
    using Held = std::shared_ptr<Zorun::DefinitionsCollector>;
    static constexpr const char* name = "zlzorun.DefinitionsCollector";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to collect referenced types.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsCollectorClass = P_Zorun::Class<DefinitionsCollectorTraits>;

Zorun::DefinitionsCollector& collectorOf(PyObject* self) { return *DefinitionsCollectorClass::held(self); }

// The methods without arguments: name, doc and the result built from `collector`.
#define P_ZORUN_COLLECTOR_READERS_SETS(X)                                                                        \
    X(concept_runtime_ids, "Return the set of uuid for collected concepts.",                                    \
      P_Zorun::encodeUUIdSet(collector.conceptRuntimeIds()))                                                    \
    X(club_runtime_ids, "Return the set of uuid for collected clubs.", P_Zorun::encodeUUIdSet(collector.clubRuntimeIds())) \
    X(enumeration_runtime_ids, "Return the set of uuid for collected enumerations.",                            \
      P_Zorun::encodeUUIdSet(collector.enumerationRuntimeIds()))                                                \
    X(structure_runtime_ids, "Return the set of uuid for collected structures.",                                \
      P_Zorun::encodeUUIdSet(collector.structureRuntimeIds()))
#define P_ZORUN_COLLECTOR_READERS_FLAGS(X)                                                                       \
    X(has_any, "Return True if the type any was collected.", P_Zorun::encodeBool(collector.hasAny()))         \
    X(has_any_concept, "Return True if the type any_concept was collected.",                                   \
      P_Zorun::encodeBool(collector.hasAnyConcept()))

// Result is an expression written against the name collector, so the local must keep that name. It
// is bound as const, which keeps a reader from changing what was collected. has_any, for instance,
// becomes collector_has_any and returns encodeBool(collector.hasAny()).
#define P_ZORUN_COLLECTOR_READER(Name, Doc, Result)                                  \
    PyObject* collector_##Name(PyObject* self, PyObject*) {                         \
        return P_Zorun::guardObject([&]() -> PyObject* {                            \
            const Zorun::DefinitionsCollector& collector = collectorOf(self);       \
            return Result;                                                          \
        });                                                                         \
    }
// The two lists give six functions, four for the sets and two for the flags. A new reader needs
// only a line in one list, since the method table is filled from them too.
P_ZORUN_COLLECTOR_READERS_SETS(P_ZORUN_COLLECTOR_READER)
P_ZORUN_COLLECTOR_READERS_FLAGS(P_ZORUN_COLLECTOR_READER)
#undef P_ZORUN_COLLECTOR_READER

PyObject* collector_collect_type(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:collect_type", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // "O" let any object through, so this is where something that is not a type is stopped; the
    // collector has not been touched yet.
    const std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        collectorOf(self).collectType("collect_type", type);
        Py_RETURN_NONE;
    });
}

// One argument of a class given by its class function, handed to collect.
template <typename Collect>
PyObject* collectorCollectOne(PyObject* args, PyObject* kwargs, const char* format, const char* keyword, PyTypeObject* type,
                     const char* className, const Collect& collect) {
    const char* keywords[] = {keyword, nullptr};
    P_Zorun::ClassArgument argument(type, className);
    // collect is reached only after the parser has tested the object against parserClass() and
    // usable() has agreed. That is why the callbacks unwrap without a test.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), argument.parserClass(),
                                     argument.target()) ||
        !argument.usable()) {
        return nullptr;
    }
    // Unwrapping and collecting both happen inside collect, so both run under guardObject.
    return P_Zorun::guardObject([&]() -> PyObject* {
        collect(argument.object());
        Py_RETURN_NONE;
    });
}

// The format, the class function, the class name and the held function have to name the same
// class, since the callback unwraps the object as a structure descriptor without looking at it
// again.
PyObject* collector_collect_structure_descriptor(PyObject* self, PyObject* args, PyObject* kwargs) {
    return collectorCollectOne(args, kwargs, "O!:collect_structure_descriptor", "type_structure_descriptor",
                      P_Zorun_TypeStructureDescriptor_type(), "zlzorun.TypeStructureDescriptor", [&](PyObject* object) {
                          collectorOf(self).collectStructureDescriptor("collect_descriptor",
                                                                       P_Zorun_TypeStructureDescriptor_held(object));
                      });
}

PyObject* collector_collect_prototype(PyObject* self, PyObject* args, PyObject* kwargs) {
    return collectorCollectOne(args, kwargs, "O!:collect_prototype", "prototype", P_Zorun_FunctionPrototype_type(),
                      "zlzorun.FunctionPrototype", [&](PyObject* object) {
                          collectorOf(self).collectPrototype("collect_prototype", P_Zorun_FunctionPrototype_held(object));
                      });
}

PyObject* collector_collect_attachment(PyObject* self, PyObject* args, PyObject* kwargs) {
    return collectorCollectOne(args, kwargs, "O!:collect_attachment", "attachment", P_Zorun_Attachment_type(),
                      "zlzorun.Attachment", [&](PyObject* object) {
                          collectorOf(self).collectAttachment("collect_attachment", P_Zorun_Attachment_held(object));
                      });
}

// Every element is tested before anything is collected.
PyObject* collector_collect_prototypes(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"prototypes", nullptr};
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:collect_prototypes", const_cast<char**>(keywords), &sequence)) {
        return nullptr;
    }
    // Lists and tuples pass, while sets and generators do not. A str passes as well, but "ab" then
    // fails at its first element with "element at index 0 must be a FunctionPrototype, not str".
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, "prototypes must be a sequence, not %s", Py_TYPE(sequence)->tp_name);
        return nullptr;
    }
    // The length is taken once. An empty sequence skips the loop and the core gets an empty
    // vector; a list that shrinks meanwhile makes PySequence_GetItem fail, which ends the call.
    const Py_ssize_t length = PySequence_Length(sequence);
    if (length < 0) {
        return nullptr;
    }
    PyTypeObject* const prototypeType = P_Zorun_FunctionPrototype_type();
    std::vector<std::shared_ptr<Zorun::FunctionPrototype>> prototypes;
    for (Py_ssize_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef element(PySequence_GetItem(sequence, index));
        if (!element) {
            return nullptr;
        }
        // The object's own type, not its __class__ attribute, which any object may set.
        if (prototypeType == nullptr || !PyObject_TypeCheck(element.get(), prototypeType)) {
            // With a prototype p, [p, 3] gives "element at index 1 must be a FunctionPrototype,
            // not int". While the class is not registered, every element is refused in the same
            // way.
            PyErr_Format(PyExc_TypeError, "element at index %ld must be a FunctionPrototype, not %s",
                         static_cast<long>(index), Py_TYPE(element.get())->tp_name);
            return nullptr;
        }
        // The shared pointer keeps the prototype alive after the element's reference is dropped. A
        // prototype given twice is handed to the core twice.
        prototypes.push_back(P_Zorun_FunctionPrototype_held(element.get()));
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        collectorOf(self).collectPrototypes("collect_prototypes", prototypes);
        Py_RETURN_NONE;
    });
}

// The comma at the end belongs to the macro, because the lists put nothing between their entries.
// Name yields both the Python name has_any and the function collector_has_any, so the two cannot
// drift apart.
#define P_ZORUN_COLLECTOR_READER_ENTRY(Name, Doc, Result) {#Name, collector_##Name, METH_NOARGS, #Name "($self)\n--\n\n" Doc},
// Parameter is only text for the signature; the keyword the parser accepts stands in the function
// itself, and the two have to agree.
#define P_ZORUN_COLLECTOR_ENTRY(Name, Parameter, Doc)                                                   \
    {#Name, P_Zorun::withKeywords(collector_##Name), METH_VARARGS | METH_KEYWORDS,                     \
     #Name "($self, " Parameter ")\n--\n\n" Doc},

void DefinitionsCollectorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Static, as the type goes on pointing at these rows. No Py_tp_new slot is added: together
    // with the flag in the traits this keeps Python from calling the class.
    static PyMethodDef methods[] = {
        P_ZORUN_COLLECTOR_READERS_SETS(P_ZORUN_COLLECTOR_READER_ENTRY)
        P_ZORUN_COLLECTOR_ENTRY(collect_type, "type", "Collect the types referenced by the type.")
        P_ZORUN_COLLECTOR_ENTRY(collect_structure_descriptor, "type_structure_descriptor",
                                "Collect the types referenced by a structure descriptor.")
        P_ZORUN_COLLECTOR_ENTRY(collect_prototype, "prototype", "Collect the types referenced by the prototype.")
        P_ZORUN_COLLECTOR_ENTRY(collect_prototypes, "prototypes",
                                "Collect the types referenced by the list of prototypes.")
        P_ZORUN_COLLECTOR_ENTRY(collect_attachment, "attachment", "Collect the types referenced by the attachment.")
        P_ZORUN_COLLECTOR_READERS_FLAGS(P_ZORUN_COLLECTOR_READER_ENTRY)
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

#undef P_ZORUN_COLLECTOR_READER_ENTRY
#undef P_ZORUN_COLLECTOR_ENTRY

}  // namespace

PyObject* P_Zorun_DefinitionsCollector_new(std::shared_ptr<Zorun::DefinitionsCollector>&& collector) {
    return DefinitionsCollectorClass::wrap(std::move(collector));
}
PyTypeObject* P_Zorun_DefinitionsCollector_type() noexcept { return DefinitionsCollectorClass::type(); }
// The pointer returned shares the collector with the instance, so extract sees everything
// collected up to that call.
std::shared_ptr<Zorun::DefinitionsCollector> P_Zorun_DefinitionsCollector_held(PyObject* object) {
    return DefinitionsCollectorClass::held(object);
}

int P_Zorun_DefinitionsCollector_register(PyObject* module) { return DefinitionsCollectorClass::registerIn(module); }
