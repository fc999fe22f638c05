// zlzorun.PathConst: the read-only face of a value path. It reads, assigns, checks
// and patches along the path inside target values, inspects and slices the path, and
// encodes or writes it; it never changes the path itself.
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/paths/P_Zorun_PathOperators.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_TypeDescriptorClasses.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/paths/Zorun_Path.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <algorithm>
#include <cstdint>

namespace P_ZorunPathConst {

// Applies a shared core path to values and types given from Python. A target is unwrapped to its
// core value by targetValue, and at, set, patch and is_applicable then follow the path inside it.
// Assignments pass through three further steps: decoding against the type of the place, refusal of
// cycles, and for set the choice between an any or variant and its content. The methods that
// derive a path, such as parent or to_component, return a new Path, whereas / yields a PathConst.
// The held path can still grow through the Path that shares it.
struct PathConstTraits {
    using Held = std::shared_ptr<Zorun::Path>;
    static constexpr const char* name = "zlzorun.PathConst";
    // Calling the class raises TypeError; objects come from P_Zorun_PathConst_new, which
    // Path.const() uses to share its path.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to retreive a value from a Path.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using PathConstClass = P_Zorun::Class<PathConstTraits>;

// Returns a reference to the pointer stored in the object, so it is valid only as long as self is;
// the running call keeps self alive.
const std::shared_ptr<Zorun::Path>& heldPath(PyObject* self) { return PathConstClass::held(self); }

// The core value of a target argument; throws with RuntimeError "type must be a Zorun
// value, not <class>" pending for any other object.
std::shared_ptr<Zorun::Value> targetValue(PyObject* target) {
    std::shared_ptr<Zorun::Value> value = P_Zorun::unwrapValue(target);
    if (!value) {
        // The Python error is already set, so the exception carries no message. It serves to leave
        // the guarded function from any depth.
        throw P_Zorun::PythonErrorRaised{};
    }
    return value;
}

// Whether the path ends in an Unwrap component inside an any or a variant of the
// target: only then is the place the content itself, to which the value held by a
// decoded any or variant is assigned. Elsewhere (a field, element or map value whose
// type is any or a variant) the place holds the any or variant as it is.
bool assignsContent(const Zorun::Path& path, const std::shared_ptr<Zorun::Value>& target) {
    const Zorun::Path::Components& components = path.components();
    // The emptiness test has to come first, since back() on an empty list is undefined. The root
    // path therefore answers false.
    if (components.empty() || components.back()->type() != Zorun::PathComponentType::Unwrap) {
        return false;
    }
    // Stops one component short, at the value that the Unwrap opens. For field("a").unwrap() there
    // are two components, so a prefix of one is followed and the value of field a is examined:
    // true if it is an any or a variant, false if it is an optional.
    const Zorun::TypeCode code = path.followPrefix("set", target, components.size() - 1)->typeCode();
    return code == Zorun::TypeCode::Any || code == Zorun::TypeCode::Variant;
}

// The content held by a decoded any or variant; any other value as it is.
std::shared_ptr<Zorun::Value> contentOf(const std::shared_ptr<Zorun::Value>& value) {
    // Takes off one layer only: an any holding a variant yields the variant. The casts rely on the
    // type code just tested.
    switch (value->typeCode()) {
        case Zorun::TypeCode::Any:
            return Zorun::ValueAny::cast(value)->unwrap();
        case Zorun::TypeCode::Variant:
            return Zorun::ValueVariant::cast(value)->unwrap();
        default:
            return value;
    }
}

// Pushes the values a composite value holds directly (none for the other kinds).
void pushHeldValues(const Zorun::Value& value, std::vector<const Zorun::Value*>& pending) {
    // Collects raw pointers without taking a share. They stay valid because the outermost value,
    // held by the caller for the whole walk, keeps its contents alive.
    const auto pushAll = [&pending](const auto& values) {
        for (const std::shared_ptr<Zorun::Value>& held : values) {
            pending.push_back(held.get());
        }
    };
    // The type code decides the static_cast, which is unchecked, so a case must name exactly the
    // class that belongs to its code. A new kind of composite value needs a case here, or
    // refuseCycle will not look inside it.
    switch (value.typeCode()) {
        case Zorun::TypeCode::Tuple: return pushAll(static_cast<const Zorun::ValueTuple&>(value).elements());
        case Zorun::TypeCode::Structure: return pushAll(static_cast<const Zorun::ValueStructure&>(value).values());
        case Zorun::TypeCode::Set: return pushAll(static_cast<const Zorun::ValueSet&>(value).elements());
        case Zorun::TypeCode::XArray: return pushAll(static_cast<const Zorun::ValueXArray&>(value).values());
        case Zorun::TypeCode::Variant:
            pending.push_back(static_cast<const Zorun::ValueVariant&>(value).unwrap().get());
            return;
        case Zorun::TypeCode::Vector: {
            const auto& vector = static_cast<const Zorun::ValueVector&>(value);
            for (std::uint64_t index = 0, size = vector.size(); index < size; ++index) {
                pending.push_back(vector.at(index).get());
            }
            return;
        }
        case Zorun::TypeCode::Map:
            // Keys are pushed as well as elements, because a key can also be a composite value
            // with further values inside.
            for (const auto& [key, element] : static_cast<const Zorun::ValueMap&>(value).entries()) {
                pending.push_back(key.get());
                pending.push_back(element.get());
            }
            return;
        case Zorun::TypeCode::Optional: {
            const auto& optional = static_cast<const Zorun::ValueOptional&>(value);
            // A nil optional holds nothing to visit, so unwrap() is asked only after this test;
            // the any below is treated alike.
            if (!optional.isNil()) {
                pending.push_back(optional.unwrap().get());
            }
            return;
        }
        case Zorun::TypeCode::Any: {
            const auto& any = static_cast<const Zorun::ValueAny&>(value);
            if (!any.isNil()) {
                pending.push_back(any.unwrap().get());
            }
            return;
        }
        // The remaining kinds add nothing to the list, and that is where a branch of the walk
        // ends.
        default: return;
    }
}

// Refuses a new value that is, or holds at any depth, the target or a value on the way
// from it to the place assigned: the target would come to hold itself, a cycle of
// shared pointers that is never released and that its texts, copies and comparisons
// would follow without end. Only an any can bring that about, as types do not nest
// themselves, but a wrapped value given to an any is held as it is.
void refuseCycle(const std::string& operation, const Zorun::Path& path, const std::shared_ptr<Zorun::Value>& target,
                 const std::shared_ptr<Zorun::Value>& value) {
    // Gathers the values that will enclose the new one. Count 0 is the target itself; for a path
    // of two components, count 1 is the value reached by the first. The full path is left out
    // because its value is the one being replaced, so putting a place's present value back is not
    // refused on that account. For the root path the list stays empty and nothing is refused.
    std::vector<const Zorun::Value*> containers;
    for (std::uint64_t count = 0, size = path.components().size(); count < size; ++count) {
        containers.push_back(path.followPrefix(operation, target, count).get());
    }
    // A list of pending values replaces recursion, so deep nesting uses heap and not call stack.
    // The new value itself is the first entry, which covers assigning the target directly into
    // itself.
    std::vector<const Zorun::Value*> pending{value.get()};
    while (!pending.empty()) {
        const Zorun::Value* const current = pending.back();
        pending.pop_back();
        // Compares addresses, not contents: a separate value that merely equals the target is
        // accepted, as only the very same object could close a cycle.
        if (std::find(containers.begin(), containers.end(), current) != containers.end()) {
            // Thrown before set or patch is called, so the target is unchanged when the error
            // reaches Python.
            throw Zorun::GeneralErrors::error(
                "P_Zorun", "the value holds the target it would be assigned into [" + operation + "].");
        }
        // The walk ends because the values reached hold no cycle of their own, which is the state
        // this check preserves. A value shared by two holders is simply visited twice.
        pushHeldValues(*current, pending);
    }
}

// set and patch: the target and the new value, decoded against the type of the
// place the path designates in the target; assign then changes the target.
template <bool Patch>
PyObject* pathConstAssign(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"target", "value", nullptr};
    PyObject* target = nullptr;
    PyObject* object = nullptr;
    // The template flag selects the name in the parser's messages, the operation named in the
    // cycle error and the core call below; both methods take the same two required arguments.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Patch ? "OO:patch" : "OO:set", const_cast<char**>(keywords),
                                     &target, &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::Path>& path = heldPath(self);
        // The target has to be unwrapped first, since the type used for decoding is looked up in
        // it. One path can thus decode the same Python object differently for two targets.
        const std::shared_ptr<Zorun::Value> targetCore = targetValue(target);
        std::shared_ptr<Zorun::Value> value = P_Zorun::checkValue(object, path->type(targetCore));
        // Runs on the decoded value before contentOf may strip its any or variant. Nothing is
        // missed by that, as the walk goes through an any or a variant to its content.
        refuseCycle(Patch ? "patch" : "set", *path, targetCore, value);
        if constexpr (Patch) {
            path->patch(targetCore, value);
        } else {
            // Applies to set alone; patch hands over the decoded value as it is. The question is
            // put to the target before it changes, while the prefix still leads to the old
            // container.
            if (assignsContent(*path, targetCore)) {
                value = contentOf(value);
            }
            path->set(targetCore, value);
        }
        // The change is made in the target's own core value, so there is nothing to return but
        // None.
        Py_RETURN_NONE;
    });
}

// The value found is passed on without a copy made here, unlike in last_component_value. The
// encoded flag, keyword-only and true by default, chooses between a plain Python object and a
// wrapped value.
PyObject* pathConstAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"target", "encoded", nullptr};
    PyObject* target = nullptr;
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$p:at", const_cast<char**>(keywords), &target, &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOrEncodeValue(heldPath(self)->at(targetValue(target)), encoded != 0); });
}

PyObject* pathConstIsApplicable(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* target = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:is_applicable", const_cast<char**>(keywords), &target)) {
        return nullptr;
    }
    // An object that is not a Zorun value raises through targetValue; it does not count as a mere
    // "not applicable" and give False.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(heldPath(self)->isApplicable(targetValue(target))); });
}

PyObject* pathConstCheckType(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:check_type", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
        // As in targetValue, null means that the Python error is set already, and the exception
        // only leaves the guarded function.
        if (!type) {
            throw P_Zorun::PythonErrorRaised{};
        }
        const std::shared_ptr<Zorun::Type> found = heldPath(self)->checkType("check_type", type);
        // A null result is not a failure: it stands for a path that meets an any or a variant,
        // beyond which the type alone does not tell what follows. A path that does not fit the
        // type raises instead.
        if (!found) {
            Py_RETURN_NONE;
        }
        return P_Zorun::wrapType(found);
    });
}

PyObject* pathConstElementInfo(PyObject* self, PyObject*) {
    // The core result is a temporary as far as this call is concerned; the Python record keeps its
    // own copy, with the paths in it shared.
    return P_Zorun::guardObject([&] { return P_Zorun_PathElementInfo_new(heldPath(self)->elementInfo()); });
}

PyObject* pathConstEntryKeyInfo(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_PathEntryKeyInfo_new(heldPath(self)->entryKeyInfo()); });
}

// The yes-or-no questions about the path's components.
bool pathIsRoot(const Zorun::Path& path) { return path.isRoot(); }
// Free functions with one common signature, so that they can serve as template arguments of
// pathConstTest.
bool pathIsRegular(const Zorun::Path& path) { return path.isRegular(); }
bool pathIsElementPath(const Zorun::Path& path) { return path.isElementPath(); }
bool pathIsEntryKeyPath(const Zorun::Path& path) { return path.isEntryKeyPath(); }

// With the question as a template argument, each instance is a separate function of the plain
// METH_NOARGS form that the method table requires. A further question needs one function above and
// one table entry.
template <bool (*Question)(const Zorun::Path&)>
PyObject* pathConstTest(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(Question(*heldPath(self))); });
}

PyObject* pathConstHasPrefix(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    // The parser accepts a PathConst here, not a Path, so a builder has to be passed as q.const().
    // The class needs no null test, since self could not exist if it were unregistered.
    PyObject* other = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:has_prefix", const_cast<char**>(keywords),
                                     PathConstClass::type(), &other)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(heldPath(self)->hasPrefix(heldPath(other))); });
}

// to_component and from_component: an index in the signed 32-bit range, widened with
// its sign and read as unsigned, so that a negative index is refused by the core.
template <bool From>
PyObject* pathConstSlice(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", nullptr};
    // "i" writes an int and raises OverflowError for a number outside its range, so such an index
    // fails in the parser.
    int index = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, From ? "i:from_component" : "i:to_component",
                                     const_cast<char**>(keywords), &index)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // For example, -1 becomes 18446744073709551615, larger than the length of any path that
        // fits in memory, while 2 stays 2.
        const auto widened = static_cast<std::uint64_t>(static_cast<std::int64_t>(index));
        const std::shared_ptr<Zorun::Path>& path = heldPath(self);
        // The index separates the two halves: on a path of three components, to_component(2) gives
        // the first two and from_component(2) the last one. The result is a Path, which may be
        // extended.
        return P_Zorun_Path_new(From ? path->fromComponent(widened) : path->toComponent(widened));
    });
}

PyObject* pathConstLastComponent(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_Path_new(heldPath(self)->lastComponent()); });
}

PyObject* pathConstLastComponentValue(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$p:last_component_value", const_cast<char**>(keywords),
                                     &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // A reference into the path, null when the last component carries no value; that case
        // becomes None before the copy.
        const std::shared_ptr<Zorun::Value>& value = heldPath(self)->lastComponentValue();
        if (!value) {
            Py_RETURN_NONE;
        }
        // Copied so that changing a composite value obtained with encoded=False does not alter the
        // component inside the shared path.
        return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(value), encoded != 0);
    });
}

PyObject* pathConstComponents(PyObject* self, PyObject*) {
    // The wrapping function is applied to the records as they are, so the Python components share
    // them with the path.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeTypeRecords(heldPath(self)->components(), P_Zorun_PathComponent_new); });
}

// parent, ancestors and regularized take the keyword calling form and ignore whatever
// they are given.
PyObject* pathConstAncestors(PyObject* self, PyObject*, PyObject*) {
    // Same list building as in components(), but with the function that wraps paths, so the
    // elements are Path objects.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeTypeRecords(heldPath(self)->ancestors(), P_Zorun_Path_new); });
}

// The two unnamed parameters are still needed: the table registers this function with keyword
// flags, and Python passes three arguments accordingly.
PyObject* pathConstParent(PyObject* self, PyObject*, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_Path_new(heldPath(self)->parent()); });
}

PyObject* pathConstRegularized(PyObject* self, PyObject*, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_Path_new(heldPath(self)->regularized()); });
}

// Returns a Path, not a PathConst, so this is the way from a read-only view to a builder whose
// changes leave the viewed path alone.
PyObject* pathConstCopy(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_Path_new(heldPath(self)->copy()); });
}

PyObject* pathConstRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(heldPath(self)->representation()); });
}

// The slot has no argument tuple to pass on, and the null goes to a parameter that is ignored.
PyObject* pathConstRepr(PyObject* self) { return pathConstRepresentation(self, nullptr); }

PyObject* pathConstEncode(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_codec_instancing", nullptr};
    // Both the class expected by the parser and the codec finally used come from the shared path
    // helpers. usable() is asked only once parsing has succeeded, and pathCodec then also covers
    // the case in which no codec was given.
    P_Zorun::ClassArgument codec = P_Zorun::pathCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O!:encode", const_cast<char**>(keywords), codec.parserClass(),
                                     codec.target()) ||
        !codec.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBlob(heldPath(self)->encode(P_Zorun::pathCodec(codec))); });
}

// write(*, stream_writing): the writer is required although the parser only knows
// optional keyword-only arguments.
PyObject* pathConstWrite(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_writing", nullptr};
    P_Zorun::ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O!:write", const_cast<char**>(keywords),
                                     writing.parserClass(), writing.target()) ||
        !writing.usable()) {
        return nullptr;
    }
    // Reached when parsing succeeded without the keyword. The check stands before the guarded part
    // because the writer's held stream is taken from this object, which must not be null there.
    // The message follows the wording Python uses for its own functions.
    if (writing.object() == nullptr) {
        PyErr_SetString(PyExc_TypeError, "write() missing required keyword-only argument: 'stream_writing'");
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        heldPath(self)->write(P_Zorun_StreamWriting_held(writing.object()));
        Py_RETURN_NONE;
    });
}

PyObject* pathConstDivide(PyObject* left, PyObject* right) {
    // Passing P_Zorun_PathConst_new makes the quotient a PathConst again, whereas the same helper
    // called for a Path produces a Path. As with any binary slot, the PathConst may be on either
    // side.
    return P_Zorun::dividePaths(left, right, P_Zorun_PathConst_check, P_Zorun_PathConst_new);
}

PyObject* pathConstCompare(PyObject* self, PyObject* other, int operation) {
    // Differs from the comparison of Path only in the instance test handed to the helper.
    return P_Zorun::comparePaths(self, other, operation, P_Zorun_PathConst_check);
}

void PathConstTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // Static storage is required, as the class refers to these entries for as long as it lives.
    // set and patch, as well as to_component and from_component, are two instances of one
    // template.
    static PyMethodDef methods[] = {
        {"at", P_Zorun::withKeywords(pathConstAt), keywordFlags,
         "at($self, target, *, encoded=True)\n--\n\nReturn the value for the target."},
        {"set", P_Zorun::withKeywords(pathConstAssign<false>), keywordFlags,
         "set($self, target, value)\n--\n\nAssign the value to the target."},
        {"patch", P_Zorun::withKeywords(pathConstAssign<true>), keywordFlags,
         "patch($self, target, value)\n--\n\nAssign the value to the target."},
        {"is_applicable", P_Zorun::withKeywords(pathConstIsApplicable), keywordFlags,
         "is_applicable($self, value)\n--\n\nCheck if the path is applicable to the value."},
        {"check_type", P_Zorun::withKeywords(pathConstCheckType), keywordFlags,
         "check_type($self, type)\n--\n\nReturn the type found at the end of the path or None when an any or a\n"
         "variant is reached, or raise if the path does not fit the type."},
        {"element_info", pathConstElementInfo, METH_NOARGS, "element_info($self)\n--\n\nReturn the ElementInfo."},
        {"is_element_path", pathConstTest<pathIsElementPath>, METH_NOARGS,
         "is_element_path($self)\n--\n\nReturn True if the path contains Element components."},
        {"entry_key_info", pathConstEntryKeyInfo, METH_NOARGS,
         "entry_key_info($self)\n--\n\nReturn the EntryKeyInfo."},
        {"is_entry_key_path", pathConstTest<pathIsEntryKeyPath>, METH_NOARGS,
         "is_entry_key_path($self)\n--\n\nReturn True if the last Entry component is followed by the Index 0\n"
         "(the path goes into the key of an entry)."},
        {"regularized", P_Zorun::withKeywords(pathConstRegularized), keywordFlags,
         "regularized($self)\n--\n\nReturn a regular Path: an Entry followed by its Index becomes a Key and an\n"
         "Element becomes an Index."},
        {"is_regular", pathConstTest<pathIsRegular>, METH_NOARGS,
         "is_regular($self)\n--\n\nReturn True if the path contains neither Entry nor Element components."},
        {"has_prefix", P_Zorun::withKeywords(pathConstHasPrefix), keywordFlags,
         "has_prefix($self, path)\n--\n\nReturn True if the shorter of the two paths is a prefix of the other."},
        {"to_component", P_Zorun::withKeywords(pathConstSlice<false>), keywordFlags,
         "to_component($self, index)\n--\n\nReturn a path to index (excluded)."},
        {"from_component", P_Zorun::withKeywords(pathConstSlice<true>), keywordFlags,
         "from_component($self, index)\n--\n\nReturn a path from index."},
        {"last_component", pathConstLastComponent, METH_NOARGS,
         "last_component($self)\n--\n\nReturn the last component as a Path."},
        {"last_component_value", P_Zorun::withKeywords(pathConstLastComponentValue), keywordFlags,
         "last_component_value($self, *, encoded=True)\n--\n\nReturn the last component value."},
        {"components", pathConstComponents, METH_NOARGS,
         "components($self)\n--\n\nReturn the list of components."},
        {"ancestors", P_Zorun::withKeywords(pathConstAncestors), keywordFlags,
         "ancestors($self)\n--\n\nReturn the list of ancestors."},
        {"parent", P_Zorun::withKeywords(pathConstParent), keywordFlags,
         "parent($self)\n--\n\nReturn the parent Path or raise if self is root."},
        {"is_root", pathConstTest<pathIsRoot>, METH_NOARGS, "is_root($self)\n--\n\nReturn True if self is the root."},
        {"copy", pathConstCopy, METH_NOARGS, "copy($self)\n--\n\nReturn a copy."},
        {"representation", pathConstRepresentation, METH_NOARGS,
         "representation($self)\n--\n\nReturn a string representation."},
        {"encode", P_Zorun::withKeywords(pathConstEncode), keywordFlags,
         "encode($self, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the path with a "
         "StreamBinaryCodec if not\nspecified."},
        {"write", P_Zorun::withKeywords(pathConstWrite), keywordFlags,
         "write($self, *, stream_writing)\n--\n\nWrite a path."},
        {nullptr, nullptr, 0, nullptr}};
    // No in-place division slot is added, so c /= "a" on a PathConst makes Python fall back to /:
    // the name is bound to a new object and the path viewed before stays unchanged.
    P_Zorun::addPathSlots(slots, methods, pathConstRepr, pathConstCompare, pathConstDivide);
}

}  // namespace P_ZorunPathConst

// Supplies _new, _check and _held for the other classes; Path relies on them for const(), for
// path(other) and for its constructor.
P_ZORUN_HELD_CLASS_FUNCTIONS(PathConst, P_ZorunPathConst::PathConstClass)

PyTypeObject* P_Zorun_PathConst_type() noexcept { return P_ZorunPathConst::PathConstClass::type(); }

// Has to run before Path's constructor or its path() method can accept a PathConst, as both look
// up the class registered here.
int P_Zorun_PathConst_register(PyObject* module) { return P_ZorunPathConst::PathConstClass::registerIn(module); }
