// zlzorun.CommitEvalAction: one step of the evaluation of a state, read-only.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitEvalActionFile {

// Gives Python a read-only view of one evaluation step: its program, the header of its commit and
// whether it is enabled. Each part is read by a small function over the held pointer, which the
// getter template turns into a Python method with exception translation. Python cannot create an
// instance; C++ code wraps an existing action through the function at the end.
struct CommitEvalActionTraits {
    using Held = std::shared_ptr<Zorun::CommitEvalAction>;
    static constexpr const char* name = "zlzorun.CommitEvalAction";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used by the evaluator to reconstruct a value by executing mutation\nopcodes.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitEvalActionClass = P_Zorun::Class<CommitEvalActionTraits>;
using Action = std::shared_ptr<Zorun::CommitEvalAction>;

// The copied pointer gives the returned object its own share of the program, so it stays valid
// after the action is gone. The header below is shared in the same way.
PyObject* program(const Action& action) { return P_Zorun_ValueProgram_new(std::shared_ptr(action->program)); }
PyObject* header(const Action& action) { return P_Zorun_CommitHeader_new(std::shared_ptr(action->header)); }
PyObject* enabled(const Action& action) { return P_Zorun::encodeBool(action->enabled); }

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitEvalActionClass, Get>;

void CommitEvalActionTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("program", getter<program>, "program($self)\n--\n\nReturn the program."),
                noArgumentMethod("header", getter<header>, "header($self)\n--\n\nReturn the header of the commit."),
                noArgumentMethod("enabled", getter<enabled>, "enabled($self)\n--\n\nReturn True if the commit is enabled.")});
}

}  // namespace commitEvalActionFile

using commitEvalActionFile::CommitEvalActionClass;

}  // namespace

// Takes over the caller's pointer, so a caller that wants to keep its share passes a copy.
PyObject* P_Zorun_CommitEvalAction_new(std::shared_ptr<Zorun::CommitEvalAction>&& action) {
    return CommitEvalActionClass::wrap(std::move(action));
}

int P_Zorun_CommitEvalAction_register(PyObject* module) { return CommitEvalActionClass::registerIn(module); }
