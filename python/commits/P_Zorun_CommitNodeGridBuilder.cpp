// zlzorun.CommitNodeGridBuilder: the grid layout of a commit tree, holding every placed
// node; build(commit_node) lays the tree out.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitNodeGridBuilderFile {

// Lets Python lay out a commit tree and read the result. The static method build turns a
// CommitNode into a builder held by a Python object, and the other methods read from that builder:
// its root, its largest row and column, and its nodes by commit id. Cells leave through
// P_Zorun_CommitNodeGrid_new, each with a copied shared_ptr, so the builder keeps its own.
struct CommitNodeGridBuilderTraits {
    using Held = std::shared_ptr<Zorun::CommitNodeGridBuilder>;
    static constexpr const char* name = "zlzorun.CommitNodeGridBuilder";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to build the grid layout of the commit DAG.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitNodeGridBuilderClass = P_Zorun::Class<CommitNodeGridBuilderTraits>;
using Held = CommitNodeGridBuilderTraits::Held;

// A named array with static storage, since a string literal can't be a template argument and
// heldArgument takes the name as one.
constexpr char CommitNodeClassName[] = "zlzorun.CommitNode";
constexpr auto commitNodeArgument =
    &P_Zorun::heldArgument<P_Zorun_CommitNode_check, P_Zorun_CommitNode_held, CommitNodeClassName>;

// Static in the method table, so the first parameter is unused. With direct instantiation
// disallowed, this is the way Python gets a builder.
PyObject* commitNodeGridBuilderBuild(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_node", nullptr};
    std::shared_ptr<Zorun::CommitNode> node;
    // A failed parse has already set the Python error, so returning nullptr is all that is left to
    // do.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:build", const_cast<char**>(keywords), commitNodeArgument,
                                     &node)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return CommitNodeGridBuilderClass::wrap(Zorun::CommitNodeGridBuilder::build(node)); });
}

PyObject* root(const Held& builder) {
    if (!builder->root()) {
        Py_RETURN_NONE;
    }
    return P_Zorun_CommitNodeGrid_new(std::shared_ptr(builder->root()));
}
PyObject* rowMax(const Held& builder) { return P_Zorun::encodeUInt64(builder->rowMax()); }
PyObject* columnMax(const Held& builder) { return P_Zorun::encodeUInt64(builder->columnMax()); }
PyObject* nodes(const Held& builder) {
    // Owned by PyRef, so that an early return below also releases a partly filled dict.
    P_Zorun::PyRef dict(PyDict_New());
    if (!dict) {
        return nullptr;
    }
    for (const auto& [id, cell] : builder->nodes()) {
        const P_Zorun::PyRef key(P_Zorun::encodeCommitId(id));
        // No cell is wrapped when the key failed, so the first error stays the pending one and the
        // single test of value below covers both failures.
        const P_Zorun::PyRef value(key ? P_Zorun_CommitNodeGrid_new(std::shared_ptr(cell)) : nullptr);
        // PyDict_SetItem takes references of its own, so key and value drop theirs at the end of
        // each turn.
        if (!value || PyDict_SetItem(dict.get(), key.get(), value.get()) != 0) {
            return nullptr;
        }
    }
    // Gives the reference up to the caller; without release the dict would be freed on return.
    return dict.release();
}

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitNodeGridBuilderClass, Get>;

void CommitNodeGridBuilderTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots,
        {{"build", P_Zorun::withKeywords(commitNodeGridBuilderBuild), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
          "build(commit_node)\n--\n\nCreate and return the builder."},
         noArgumentMethod("root", getter<root>, "root($self)\n--\n\nReturn the root node or None."),
         noArgumentMethod("row_max", getter<rowMax>, "row_max($self)\n--\n\nReturn the max index for row."),
         noArgumentMethod("column_max", getter<columnMax>,
                          "column_max($self)\n--\n\nReturn the max index for a column."),
         noArgumentMethod("nodes", getter<nodes>, "nodes($self)\n--\n\nReturn a dict[uuid, CommitNodeGrid].")});
}

}  // namespace commitNodeGridBuilderFile

using commitNodeGridBuilderFile::CommitNodeGridBuilderClass;

}  // namespace

int P_Zorun_CommitNodeGridBuilder_register(PyObject* module) { return CommitNodeGridBuilderClass::registerIn(module); }
