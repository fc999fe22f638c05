/*
 * Makes the core error record available to Python as zlzorun.Error and lets other C++ code create,
 * test and read such objects. Python gets an instance by calling the class with four parts or by
 * parsing a description. C++ goes through P_Zorun_Error_new, which passes six parts and so keeps
 * the host and process name of the source. The accessors read the held record and change nothing.
 * The process name is the one piece of state shared outside the instances.
 */
#include "python/foundation/P_Zorun_Error.h"

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"

namespace {

using P_Zorun::guardObject;

// The record is held by value, so each Python object has its own and shares nothing with the C++
// error it came from.
struct ErrorTraits {
    using Held = Zorun::Error;
    static constexpr const char* name = "zlzorun.Error";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "Error(module, domain, code, message)\n--\n\nA class used to represent an error raised by Zorun.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using ErrorClass = P_Zorun::Class<ErrorTraits>;

PyObject* errorNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"module", "domain", "code", "message", nullptr};
    const char* module = nullptr;
    const char* domain = nullptr;
    int code = 0;
    const char* message = nullptr;
    // The s fields point into the str arguments and are valid during this call only; None raises
    // TypeError. The i field limits code to a C int, so 2147483648 raises OverflowError before the
    // cast to 64 bits is reached.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ssis", const_cast<char**>(keywords), &module, &domain, &code,
                                     &message)) {
        return nullptr;
    }
    return ErrorClass::construct(
        type, [&] { return Zorun::Error(module, domain, static_cast<std::int64_t>(code), message); });
}

// One function body for the text accessors, with the core getter as template argument. Only a
// const noexcept getter that returns a string reference fits; code and explained have functions of
// their own.
template <const std::string& (Zorun::Error::*Field)() const noexcept>
PyObject* textField(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun::encodeString((ErrorClass::held(self).*Field)()); });
}

PyObject* errorCode(PyObject* self, PyObject*) {
    return guardObject([&] { return PyLong_FromLongLong(ErrorClass::held(self).code()); });
}

PyObject* errorExplained(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun::encodeString(ErrorClass::held(self).explained()); });
}

PyObject* errorParse(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"description", nullptr};
    const char* description = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &description)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        const std::optional<Zorun::Error> error = Zorun::Error::parse(description);
        // A text that does not parse gives None rather than an exception, so Python callers must
        // test the result.
        if (!error) {
            Py_RETURN_NONE;
        }
        return P_Zorun_Error_new(*error);
    });
}

// A static method, so it needs no instance and its first parameter is unused. It sets the name on
// the core class, not on one error.
PyObject* errorSetProcessName(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    return guardObject([&] {
        Zorun::Error::setProcessName(name);
        Py_RETURN_NONE;
    });
}

// CPython keeps pointers into this table, so it has static storage, and it reads up to the closing
// null entry. New methods go before that entry.
PyMethodDef errorMethods[] = {
    {"hostname", textField<&Zorun::Error::hostname>, METH_NOARGS, "hostname($self)\n--\n\nReturn the hostname."},
    {"process_name", textField<&Zorun::Error::processName>, METH_NOARGS,
     "process_name($self)\n--\n\nReturn the process name."},
    {"domain", textField<&Zorun::Error::domain>, METH_NOARGS, "domain($self)\n--\n\nReturn the domain."},
    {"component", textField<&Zorun::Error::component>, METH_NOARGS, "component($self)\n--\n\nReturn the component."},
    {"code", errorCode, METH_NOARGS, "code($self)\n--\n\nReturn the code."},
    {"message", textField<&Zorun::Error::message>, METH_NOARGS, "message($self)\n--\n\nReturn the message."},
    {"explained", errorExplained, METH_NOARGS, "explained($self)\n--\n\nReturn the explanation of the error."},
    {"parse", P_Zorun::withKeywords(errorParse),
     METH_VARARGS | METH_KEYWORDS | METH_STATIC, "parse($self, description)\n--\n\nReturn an Error or None."},
    {"set_process_name", P_Zorun::withKeywords(errorSetProcessName),
     METH_VARARGS | METH_KEYWORDS | METH_STATIC,
     "set_process_name($module, name)\n--\n\nAssign the name of the process reported in Error."},
    {nullptr, nullptr, 0, nullptr}};

void ErrorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&errorNew)});
    slots.push_back({Py_tp_methods, errorMethods});
}

}  // namespace

int P_Zorun_Error_register(PyObject* module) { return ErrorClass::registerIn(module); }

// The order here is host, process, component, domain, code, message, which differs from the Python
// constructor. The first four are all strings, so a swapped pair would still compile.
PyObject* P_Zorun_Error_new(const Zorun::Error& error) {
    return ErrorClass::wrap(error.hostname(), error.processName(), error.component(), error.domain(), error.code(),
                            error.message());
}

int P_Zorun_Error_check(PyObject* object) { return ErrorClass::check(object); }

// The reference points into the Python object, so the caller must own a reference to it while
// reading. Use P_Zorun_Error_check first when the type is not known.
const Zorun::Error& P_Zorun_Error_held(PyObject* object) { return ErrorClass::held(object); }
