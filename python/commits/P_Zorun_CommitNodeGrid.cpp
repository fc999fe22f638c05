// zlzorun.CommitNodeGrid: one placed node of the grid layout of a commit tree, with its
// row, column, parent (held weakly) and children; read-only.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitNodeGridFile {

// Wraps one placed node of a commit tree layout as a Python object with read-only methods. The
// traits give the name, flags and slots that P_Zorun::Class needs, and small functions each turn
// one property of the held cell into a Python object. The getter template and the table in
// addSlots make those functions into methods. C++ code hands cells over through
// P_Zorun_CommitNodeGrid_new, while parent and children wrap neighbouring cells in the same class,
// so Python can walk the tree in both directions.
struct CommitNodeGridTraits {
    using Held = std::shared_ptr<Zorun::CommitNodeGrid>;
    static constexpr const char* name = "zlzorun.CommitNodeGrid";
    // Calling the class from Python raises TypeError; its objects come from wrap.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent the location of a commit node in the grid.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitNodeGridClass = P_Zorun::Class<CommitNodeGridTraits>;
using Held = CommitNodeGridTraits::Held;

PyObject* header(const Held& cell) { return P_Zorun_CommitHeader_new(std::shared_ptr(cell->header())); }
// None for the root and once the builder and every holder of the parent are gone.
PyObject* parent(const Held& cell) {
    // The pointer is taken once into a local, which keeps the parent alive between the null test
    // and the wrap.
    Held parentCell = cell->parent();
    if (!parentCell) {
        Py_RETURN_NONE;
    }
    return CommitNodeGridClass::wrap(std::move(parentCell));
}
PyObject* row(const Held& cell) { return P_Zorun::encodeUInt64(cell->row()); }
PyObject* column(const Held& cell) { return P_Zorun::encodeUInt64(cell->column()); }
PyObject* children(const Held& cell) {
    // Held(child) is a copy to give away: wrap gets an rvalue, and the cell's own list of children
    // must stay as it is.
    return P_Zorun::encodeList(cell->children(), [](const Held& child) { return CommitNodeGridClass::wrap(Held(child)); });
}
PyObject* commitId(const Held& cell) { return P_Zorun::encodeCommitId(cell->commitId()); }
PyObject* hasChildren(const Held& cell) { return P_Zorun::encodeBool(cell->hasChildren()); }
PyObject* childCount(const Held& cell) { return P_Zorun::encodeUInt64(cell->childCount()); }

// Get is fixed at compile time, so each property has a plain function pointer of its own, as a
// method table requires.
template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitNodeGridClass, Get>;

void CommitNodeGridTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("header", getter<header>, "header($self)\n--\n\nReturn the header."),
         noArgumentMethod("parent", getter<parent>, "parent($self)\n--\n\nReturn the parent or None."),
         noArgumentMethod("row", getter<row>, "row($self)\n--\n\nReturn the row."),
         noArgumentMethod("column", getter<column>, "column($self)\n--\n\nReturn the column."),
         noArgumentMethod("children", getter<children>, "children($self)\n--\n\nReturn the list of childs."),
         noArgumentMethod("commit_id", getter<commitId>, "commit_id($self)\n--\n\nReturn the commitId."),
         noArgumentMethod("has_children", getter<hasChildren>,
                          "has_children($self)\n--\n\nReturn true if the node have children."),
         noArgumentMethod("child_count", getter<childCount>,
                          "child_count($self)\n--\n\nReturn the number of children.")});
}

}  // namespace commitNodeGridFile

using commitNodeGridFile::CommitNodeGridClass;

}  // namespace

// The pointer is moved into the Python object. A caller that still needs its own passes a copy, as
// root and nodes of the builder do.
PyObject* P_Zorun_CommitNodeGrid_new(std::shared_ptr<Zorun::CommitNodeGrid>&& cell) {
    return CommitNodeGridClass::wrap(std::move(cell));
}

int P_Zorun_CommitNodeGrid_register(PyObject* module) { return CommitNodeGridClass::registerIn(module); }
