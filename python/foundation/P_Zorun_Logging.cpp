/*
 * Wraps a core logger for Python behind its interface, so that the built-in loggers and loggers
 * written in Python look the same to the operations that take one. A built-in logger comes in
 * through P_Zorun_Logging_new; a Python object comes in through create, which first puts a bridge
 * around it. Calls to log or to a named level parse their arguments and then go to the held
 * logger. The level constants are set on the type itself, so they are read as attributes of the
 * class.
 */
#include "python/foundation/P_Zorun_Logging.h"

#include "python/runtime/P_ZorunLoggingBridge.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_PyRef.h"

#include <array>
#include <utility>

namespace {

struct LoggingTraits {
    using Held = std::shared_ptr<Zorun::Logging>;
    static constexpr const char* name = "zlzorun.Logging";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface to emit a message.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
    // Returns 1 on success and 0 with the Python error set, not the 0 and -1 of the Python C API.
    static int addConstants(PyObject* type);
};

using LoggingClass = P_Zorun::Class<LoggingTraits>;

PyObject* loggingLog(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"level", "message", nullptr};
    unsigned char level = 0;
    const char* message = nullptr;
    // "b" limits the level to 0 to 255, and "s" wants a str without null characters. The message
    // pointer is borrowed from the str's own UTF-8 buffer, which stays valid because the caller's
    // arguments outlive this call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "bs", const_cast<char**>(keywords), &level, &message)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        LoggingClass::held(self)->log(level, message);
        // Returns from the lambda, not from loggingLog: None becomes the result that guardObject
        // passes on.
        Py_RETURN_NONE;
    });
}

// log at the level of one of the five named methods.
template <void (Zorun::Logging::*Method)(const std::string&)>
PyObject* loggingAtLevel(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The level method is a template argument, so each instantiation is a plain function with the
    // signature the method table needs, and no level has to be looked up at run time.
    static const char* keywords[] = {"message", nullptr};
    const char* message = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &message)) {
        return nullptr;
    }
    // The std::string that the level method takes is built from the char pointer in this lambda,
    // so an allocation failure is thrown inside the guard and not through Python's C frames.
    return P_Zorun::guardObject([&] {
        (*LoggingClass::held(self).*Method)(message);
        Py_RETURN_NONE;
    });
}

// Registered with METH_STATIC, so the first parameter carries no instance and is ignored.
PyObject* loggingCreate(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"object", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // Tests that the attribute is there before a bridge is made, so an object without it is
    // refused here and not at its first message. PyErr_Format returns null, which serves directly
    // as the failure result.
    if (!PyObject_HasAttrString(object, "log")) {
        return PyErr_Format(PyExc_TypeError, "the method log is not implemented by %s.", Py_TYPE(object)->tp_name);
    }
    return P_Zorun::guardObject([&] { return P_Zorun_Logging_new(P_Zorun::makeLoggingBridge(object)); });
}

void LoggingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::withKeywords;
    constexpr int keywordMethod = METH_VARARGS | METH_KEYWORDS;
    // Must be static, since the type keeps pointing to it. withKeywords adapts the three-argument
    // functions to the two-argument type of the table's field; the keyword flag tells Python to
    // call them with three, so the two must stay together.
    static PyMethodDef methods[] = {
        {"log", withKeywords(loggingLog), keywordMethod,
         "log($self, level, message)\n--\n\nLog the message for level."},
        {"debug", withKeywords(loggingAtLevel<&Zorun::Logging::debug>), keywordMethod,
         "debug($self, message)\n--\n\nLog the message for level Debug."},
        {"info", withKeywords(loggingAtLevel<&Zorun::Logging::info>), keywordMethod,
         "info($self, message)\n--\n\nLog the message for level Info."},
        {"warning", withKeywords(loggingAtLevel<&Zorun::Logging::warning>), keywordMethod,
         "warning($self, message)\n--\n\nLog the message for level Warning."},
        {"error", withKeywords(loggingAtLevel<&Zorun::Logging::error>), keywordMethod,
         "error($self, message)\n--\n\nLog the message for level Error."},
        {"critical", withKeywords(loggingAtLevel<&Zorun::Logging::critical>), keywordMethod,
         "critical($self, message)\n--\n\nLog the message for level Critical."},
        {"create", withKeywords(loggingCreate), keywordMethod | METH_STATIC,
         "create($module, object)\n--\n\nReturn a new Logging if the Python object responds to the "
         "interface\nor raise."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

int LoggingTraits::addConstants(PyObject* type) {
    // The values are the numbers that log takes: log(Logging.LEVEL_INFO, "x") hands 20 to the core
    // logger. A new level has to stay within 0 to 255 to pass the "b" of the parser, and the array
    // size has to be raised with it.
    static constexpr std::array<std::pair<const char*, int>, 6> levels = {{{"LEVEL_ALL", 0},
                                                                           {"LEVEL_DEBUG", 10},
                                                                           {"LEVEL_INFO", 20},
                                                                           {"LEVEL_WARNING", 30},
                                                                           {"LEVEL_ERROR", 40},
                                                                           {"LEVEL_CRITICAL", 50}}};
    for (const auto& [name, level] : levels) {
        // PyObject_SetAttrString takes its own reference, so PyRef has to drop the one
        // PyLong_FromLong gave. A null value is tested first, because setting a null attribute
        // would mean deleting it.
        const P_Zorun::PyRef value(PyLong_FromLong(level));
        if (!value || PyObject_SetAttrString(type, name, value.get()) < 0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int P_Zorun_Logging_register(PyObject* module) { return LoggingClass::registerIn(module); }

PyObject* P_Zorun_Logging_new(std::shared_ptr<Zorun::Logging>&& logging) {
    return LoggingClass::wrap(std::move(logging));
}

int P_Zorun_Logging_check(PyObject* object) { return LoggingClass::check(object); }

PyTypeObject* P_Zorun_Logging_type() noexcept { return LoggingClass::registeredType(); }

const std::shared_ptr<Zorun::Logging>& P_Zorun_Logging_held(PyObject* object) { return LoggingClass::held(object); }
