// zlzorun.CommitNode: one commit of a database as a node of the tree of its commits,
// read-only; build(commit_database) returns the synthetic root.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitNodeFile {

// Lets Python walk the commits of a database as a tree. The static build method converts the
// database argument, builds the nodes in the core and wraps the root; from there, header describes
// a node and children leads one level down. Python cannot construct a node directly, so build is
// its way in.
struct CommitNodeTraits {
    using Held = std::shared_ptr<Zorun::CommitNode>;
    static constexpr const char* name = "zlzorun.CommitNode";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent a node in the commit DAG.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitNodeClass = P_Zorun::Class<CommitNodeTraits>;
using Held = CommitNodeTraits::Held;

// The first parameter is unused because the method is registered with METH_STATIC and so has no
// instance to receive.
PyObject* commitNodeBuild(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_database", nullptr};
    std::shared_ptr<Zorun::CommitDatabase> database;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:build", const_cast<char**>(keywords),
                                     P_Zorun::commitDatabaseArgument, &database)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return CommitNodeClass::wrap(Zorun::CommitNode::build(database)); });
}

PyObject* header(const Held& node) { return P_Zorun_CommitHeader_new(std::shared_ptr(node->header())); }
PyObject* children(const Held& node) {
    // Each child is copied into a pointer of its own before wrapping, so a child object stays
    // valid after its parent's Python object is released. A node without children gives an empty
    // list.
    return P_Zorun::encodeList(node->children(), [](const Held& child) { return CommitNodeClass::wrap(Held(child)); });
}

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitNodeClass, Get>;

void CommitNodeTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots, {{"build", P_Zorun::withKeywords(commitNodeBuild), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
                 "build(commit_database)\n--\n\nCreate and return the DAG of commit."},
                noArgumentMethod("header", getter<header>, "header($self)\n--\n\nReturn the header."),
                noArgumentMethod("children", getter<children>, "children($self)\n--\n\nReturn the list of childs.")});
}

}  // namespace commitNodeFile

using commitNodeFile::CommitNodeClass;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(CommitNode, CommitNodeClass)

int P_Zorun_CommitNode_register(PyObject* module) { return CommitNodeClass::registerIn(module); }
