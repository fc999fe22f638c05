// zlzorun.AttachmentFunctionPool: a pool of native attachment functions, filled by the
// program that embeds the core, with lookups of its functions by name.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {

// Puts a native function pool behind a Python type whose instances each hold a shared pointer to
// it. Python code cannot create one: C++ hands a pool to P_Zorun_AttachmentFunctionPool_new, which
// wraps it. The methods reach the pool through poolOf and do their work inside guardObject, so
// that a C++ exception does not cross into the interpreter. Lookups by name return wrapped
// functions, while funcs passes the same shared pool on to a second object.
struct AttachmentFunctionPoolTraits {
    using Held = std::shared_ptr<Zorun::AttachmentFunctionPool>;
    static constexpr const char* name = "zlzorun.AttachmentFunctionPool";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to register and retrieve attachment functions implemented natively\nby the core.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using AttachmentFunctionPoolClass = P_Zorun::Class<AttachmentFunctionPoolTraits>;

// The reference borrows from the shared pointer that self holds, so it must not be kept beyond the
// call that received self.
const Zorun::AttachmentFunctionPool& poolOf(PyObject* self) { return *AttachmentFunctionPoolClass::held(self); }

PyObject* poolUUId(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUUId(poolOf(self).uuid()); });
}

PyObject* poolName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(poolOf(self).name()); });
}

PyObject* poolDocumentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(poolOf(self).documentation()); });
}

// query answers None for an unknown name; check lets the pool raise.
template <bool Check>
PyObject* poolLookUp(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"func_name", nullptr};
    const char* name = nullptr;
    // The "s" unit refuses anything but a str without null characters. It stores a pointer into
    // that str, which the arguments keep alive for the whole call, so nothing is freed here.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Check ? "s:check" : "s:query", const_cast<char**>(keywords),
                                     &name)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const Zorun::AttachmentFunctionPool& pool = poolOf(self);
        // Check is fixed at compile time, so each instantiation makes one of the two calls. An
        // empty pointer from query goes to the wrapper untested.
        return P_Zorun::wrapAttachmentFunction(Check ? pool.check(name) : pool.query(name));
    });
}

PyObject* poolFuncs(PyObject* self, void*) {
    return P_Zorun::guardObject([&] {
        // The factory takes an rvalue, so a copy of the shared pointer is made for it and the one
        // held by self stays in place. Each access to funcs builds a new object.
        return P_Zorun_AttachmentFunctionPoolFunctions_new(
            std::shared_ptr<Zorun::AttachmentFunctionPool>(AttachmentFunctionPoolClass::held(self)));
    });
}

void AttachmentFunctionPoolTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("uuid", poolUUId, "uuid($self)\n--\n\nReturn the uuid."),
                P_Zorun::noArgumentMethod("name", poolName, "name($self)\n--\n\nReturn the name."),
                P_Zorun::noArgumentMethod("documentation", poolDocumentation,
                                          "documentation($self)\n--\n\nReturn the documentation."),
                {"query", P_Zorun::withKeywords(&poolLookUp<false>), keywordFlags,
                 "query($self, func_name)\n--\n\nReturn the function or None."},
                {"check", P_Zorun::withKeywords(&poolLookUp<true>), keywordFlags,
                 "check($self, func_name)\n--\n\nReturn the function or raise."}});
    // The table must be static because the type goes on pointing at its entries after this
    // function returns. The all-null entry marks its end.
    static PyGetSetDef getters[] = {{"funcs", poolFuncs, nullptr, "all functions.", nullptr},
                                    {nullptr, nullptr, nullptr, nullptr, nullptr}};
    slots.push_back({Py_tp_getset, getters});
}

}  // namespace

PyObject* P_Zorun_AttachmentFunctionPool_new(std::shared_ptr<Zorun::AttachmentFunctionPool>&& pool) {
    return AttachmentFunctionPoolClass::wrap(std::move(pool));
}

int P_Zorun_AttachmentFunctionPool_register(PyObject* module) {
    return AttachmentFunctionPoolClass::registerIn(module);
}

int P_Zorun_AttachmentFunctionPool_adopt(PyObject* module) { return AttachmentFunctionPoolClass::adoptFrom(module); }

PyTypeObject* P_Zorun_AttachmentFunctionPool_type() noexcept { return AttachmentFunctionPoolClass::type(); }

std::shared_ptr<Zorun::AttachmentFunctionPool> P_Zorun_AttachmentFunctionPool_held(PyObject* object) {
    return AttachmentFunctionPoolClass::held(object);
}
