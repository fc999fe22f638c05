// The four logger classes zlzorun.LoggerConsole, LoggerNull, LoggerReport and
// LoggerPrint: each holds one core logger made with its minimum level and hands it
// out as a zlzorun.Logging.
#include "python/foundation/P_Zorun_Logging.h"
#include "python/runtime/PZorunLoggerPrint.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include "core/foundation/Zorun_LoggerConsole.h"
#include "core/foundation/Zorun_LoggerNull.h"
#include "core/foundation/Zorun_LoggerReport.h"

namespace {

constexpr const char* LoggersLoggingDoc = "logging($self)\n--\n\nReturn the Logging interface.";

// Shared by the four classes: the constructor taking the optional minimum level, and
// the logging() method. Extra lists the methods of the class beyond logging().
template <typename Core, typename Self>
struct LoggerTraits {
    using Held = std::shared_ptr<Core>;
    // Py_TPFLAGS_DISALLOW_INSTANTIATION is absent here, unlike in the interface class Logging:
    // Python calls these classes directly, and the call arrives in construct through the Py_tp_new
    // slot.
    static constexpr unsigned flags = 0;
    using LoggerClass = P_Zorun::Class<Self>;

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"level", nullptr};
        // Stays 0 when the caller omits the level. The parser's "b" writes one unsigned char and
        // checks the range, so 255 is accepted while 256 or -1 raises OverflowError before a
        // logger is made.
        unsigned char level = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|b", const_cast<char**>(keywords), &level)) {
            return nullptr;
        }
        // The core logger is made inside the callable, so LoggerClass::construct decides when that
        // happens. The capture by reference is valid because the callable runs while level is
        // still in scope.
        return LoggerClass::construct(type, [&] { return Core::make(level); });
    }

    static PyObject* logging(PyObject* self, PyObject*) {
        // Converting the held pointer to the interface type makes a second owner of the same core
        // logger, not a copy of the logger. The returned object therefore keeps the logger alive
        // after self is gone, and what is logged through a LoggerReport's interface shows up in
        // its messages().
        return P_Zorun::guardObject(
            [&] { return P_Zorun_Logging_new(std::shared_ptr<Zorun::Logging>(LoggerClass::held(self))); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        // Self::extraMethod picks the entry of the derived class if it declares one, else the
        // empty default below. An empty entry already ends the table for Python, so the final null
        // entry matters when there is an extra method: LoggerReport gets logging, messages, end.
        // Each class has its own static table, as each is its own instantiation of this template.
        static PyMethodDef methods[] = {{"logging", logging, METH_NOARGS, LoggersLoggingDoc}, Self::extraMethod,
                                        {nullptr, nullptr, 0, nullptr}};
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        slots.push_back({Py_tp_methods, methods});
    }

    // No method beyond logging() unless the class names one.
    static constexpr PyMethodDef extraMethod = {nullptr, nullptr, 0, nullptr};
};

// Each class passes itself as Self, which lets the base name Class<Self> and find the derived
// extraMethod without virtual calls.
struct LoggerConsoleTraits : LoggerTraits<Zorun::LoggerConsole, LoggerConsoleTraits> {
    static constexpr const char* name = "zlzorun.LoggerConsole";
    static constexpr const char* doc =
        "LoggerConsole(level=0)\n--\n\nA class used to display a message on the console.";
};

struct LoggerNullTraits : LoggerTraits<Zorun::LoggerNull, LoggerNullTraits> {
    static constexpr const char* name = "zlzorun.LoggerNull";
    static constexpr const char* doc = "LoggerNull(level=0)\n--\n\nA class used to discard messages.";
};

struct LoggerPrintTraits : LoggerTraits<PZorunLoggerPrint, LoggerPrintTraits> {
    static constexpr const char* name = "zlzorun.LoggerPrint";
    static constexpr const char* doc =
        "LoggerPrint(level=0)\n--\n\nA class used to display a message on the Python stdout.";
};

struct LoggerReportTraits : LoggerTraits<Zorun::LoggerReport, LoggerReportTraits> {
    static constexpr const char* name = "zlzorun.LoggerReport";
    static constexpr const char* doc = "LoggerReport(level=0)\n--\n\nA class used to collect messages.";

    // Builds the Python list from the core logger's messages at the time of the call; a list
    // returned earlier does not grow when more is logged.
    static PyObject* messages(PyObject* self, PyObject*) {
        return P_Zorun::guardObject([&] { return P_Zorun::encodeStrings(LoggerClass::held(self)->messages()); });
    }

    // Hides the empty entry of the base. It has to keep this exact name, since addSlots looks it
    // up through Self.
    static constexpr PyMethodDef extraMethod = {"messages", messages, METH_NOARGS,
                                                "messages($self)\n--\n\nReturn the list of messages."};
};

}  // namespace

int P_Zorun_LoggerConsole_register(PyObject* module) { return P_Zorun::Class<LoggerConsoleTraits>::registerIn(module); }
int P_Zorun_LoggerNull_register(PyObject* module) { return P_Zorun::Class<LoggerNullTraits>::registerIn(module); }
int P_Zorun_LoggerReport_register(PyObject* module) { return P_Zorun::Class<LoggerReportTraits>::registerIn(module); }
int P_Zorun_LoggerPrint_register(PyObject* module) { return P_Zorun::Class<LoggerPrintTraits>::registerIn(module); }
