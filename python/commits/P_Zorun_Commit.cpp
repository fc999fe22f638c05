// zlzorun.Commit: one commit as a commit database returns it, read-only.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitFile {

// Shows a core commit to Python through two getters, header() and program(). Both are plain
// functions of the held shared pointer, and heldGetter adapts them to Python methods when the
// table is built. Python code cannot instantiate the class; P_Zorun_Commit_new wraps a commit made
// by the core.
struct CommitTraits {
    using Held = std::shared_ptr<Zorun::Commit>;
    static constexpr const char* name = "zlzorun.Commit";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent a commit.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitClass = P_Zorun::Class<CommitTraits>;
using Held = std::shared_ptr<Zorun::Commit>;

// Copies the shared pointer, so the commit keeps its header. There is no null test as in
// program(), so a commit is expected to have a header.
PyObject* header(const Held& commit) { return P_Zorun_CommitHeader_new(std::shared_ptr(commit->header)); }
PyObject* program(const Held& commit) {
    // A commit may have no program, and the null pointer then becomes None instead of being
    // wrapped.
    if (!commit->program) {
        Py_RETURN_NONE;
    }
    return P_Zorun_ValueProgram_new(std::shared_ptr(commit->program));
}

void CommitTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("header", P_Zorun::heldGetter<CommitClass, header>,
                                 "header($self)\n--\n\nReturn the header."),
                noArgumentMethod("program", P_Zorun::heldGetter<CommitClass, program>,
                                 "program($self)\n--\n\nReturn the program or None")});
}

}  // namespace commitFile

using commitFile::CommitClass;

}  // namespace

PyObject* P_Zorun_Commit_new(std::shared_ptr<Zorun::Commit>&& commit) { return CommitClass::wrap(std::move(commit)); }

int P_Zorun_Commit_register(PyObject* module) { return CommitClass::registerIn(module); }
