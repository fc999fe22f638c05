// zlzorun.ValueXArray: a sequence whose elements are addressed by positions (uuids) that
// keep naming them while others are inserted or removed; subscripts take a position or
// an element index. Seamless with a Python sequence.
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueIterators.h"

namespace P_ZorunValueXArray {

// Gives Python code a sequence whose elements can be reached by a lasting position or by their
// current index. The methods parse their arguments, turn position objects into plain uuids and
// then act on the Zorun::ValueXArray held by the Python object. Values on their way in are checked
// against the element type, and those to be stored are also checked for containing the xarray
// itself. Subscripts first settle whether the key is an index or a position, then use the same
// reading and storing helpers as the named methods. addOwnSlots ties all of this to the Python
// type.
struct ValueXArrayTraits : P_Zorun::CompositeTraits<ValueXArrayTraits, Zorun::ValueXArray> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(XArray, "type_xarray")
    static constexpr const char* doc =
        "ValueXArray(type_xarray [, initial_value])\n--\n\n"
        "A class used to represent a value of type xarray<element_type>.\nSeamless with a Python seq[object].\n\n"
        "Or use Value.create(type_xarray [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a xarray<element_type> or raise.";
    static constexpr const char* typeAccessorDoc = "type_xarray($self)\n--\n\nReturn the type xarray<element_type>.";

    static std::shared_ptr<Zorun::TypeXArray> typeOf(const Zorun::ValueXArray& value) { return value.typeXArray(); }
    static constexpr auto typeNew = &P_Zorun_TypeXArray_new;

    // END: the end marker, the shared nil uuid value.
    static int addConstants(PyObject* type);
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using XArray = P_Zorun::Composite<ValueXArrayTraits>;
using ValueXArrayClass = XArray::ClassType;

int ValueXArrayTraits::addConstants(PyObject* type) {
    std::shared_ptr<Zorun::ValueUUId> nil = Zorun::ValueUUId::invalidValue();
    // PyRef owns the new reference and drops it on return. PyObject_SetAttrString takes a
    // reference of its own, so the type keeps END alive afterwards.
    P_Zorun::PyRef end(P_Zorun_ValueUUId_new(std::move(nil)));
    // Answers 1 for success and 0 for failure, unlike the C API call inside it, which answers 0
    // and -1. If the uuid object could not be made, the attribute is not set at all.
    return end && PyObject_SetAttrString(type, "END", end.get()) == 0 ? 1 : 0;
}

// Hands back a reference to the shared_ptr rather than a copy, so callers must not keep it beyond
// the life of self.
const std::shared_ptr<Zorun::ValueXArray>& xarrayOf(PyObject* self) noexcept { return ValueXArrayClass::held(self); }

std::shared_ptr<Zorun::Value> xarrayElement(const Zorun::ValueXArray& xarray, PyObject* object) {
    // The element type is read from the xarray at hand, so one xarray<T> class serves every T.
    // Lookups call this directly, while code that stores goes through xarrayStored.
    return P_Zorun::checkValue(object, xarray.typeXArray()->elementType());
}

// An element about to be stored in the xarray, which must not hold the xarray.
std::shared_ptr<Zorun::Value> xarrayStored(const Zorun::ValueXArray& xarray, PyObject* object) {
    std::shared_ptr<Zorun::Value> element = xarrayElement(xarray, object);
    // Has to follow the decoding, because the check looks at the decoded value and not at the
    // Python object.
    P_Zorun::refuseSelfContainment(element, xarray);
    return element;
}

// The uuid of a position argument, which must be a zlzorun.ValueUUId; false with the
// interpreter's TypeError set otherwise.
bool positionArgument(PyObject* object, const char* function, const char* keyword, Zorun::UUId& position) {
    // The class check has to come first: P_Zorun_ValueUUId_held reads the C++ value out of the
    // object, which only makes sense for a ValueUUId. Subscript keys take another way, through
    // checkUUId.
    if (!P_Zorun::requireInstance(object, P_Zorun_ValueUUId_check, "zlzorun.ValueUUId", function, keyword)) {
        return false;
    }
    // Written only on success, so after a false answer the caller's uuid still has its default
    // value and must not be used.
    position = P_Zorun_ValueUUId_held(object)->id();
    return true;
}

// The methods that take one position ("position") and nothing else.
template <typename Answer>
PyObject* xarrayWithPosition(PyObject* self, PyObject* args, PyObject* kwargs, const char* format,
                             const char* function, Answer&& answer) {
    static const char* keywords[] = {"position", nullptr};
    PyObject* object = nullptr;
    Zorun::UUId position;
    // The order matters: object is set only once parsing has succeeded, and positionArgument needs
    // it. When either step fails the error is already set and answer is not called, so the xarray
    // stays as it was. The name after the colon in format is the one Python puts into its parsing
    // errors, so it should match function.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &object) ||
        !positionArgument(object, function, "position", position)) {
        return nullptr;
    }
    // The xarray is passed as a mutable reference, which lets the same helper serve queries such
    // as index and changes such as remove.
    return P_Zorun::guardObject([&]() -> PyObject* { return answer(*xarrayOf(self), position); });
}

PyObject* xarrayToVector(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_ValueVector_new(xarrayOf(self)->toVector()); });
}

PyObject* xarrayPositions(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUUIds(xarrayOf(self)->positions()); });
}

PyObject* xarrayIndex(PyObject* self, PyObject* args, PyObject* kwargs) {
    return xarrayWithPosition(self, args, kwargs, "O:index", "index", [](Zorun::ValueXArray& xarray, const Zorun::UUId& at) {
        return P_Zorun::encodeOptionalUInt64(xarray.index(at));
    });
}

PyObject* xarrayPosition(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", nullptr};
    unsigned long long index = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "K:position", const_cast<char**>(keywords), &index)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeOptionalUUId(xarrayOf(self)->position(index)); });
}

PyObject* xarrayHasPosition(PyObject* self, PyObject* args, PyObject* kwargs) {
    return xarrayWithPosition(self, args, kwargs, "O:has_position", "has_position",
                              [](Zorun::ValueXArray& xarray, const Zorun::UUId& at) {
                                  return PyBool_FromLong(xarray.hasPosition(at) ? 1 : 0);
                              });
}

PyObject* xarrayCreatePosition(PyObject*, PyObject*) {
    // Touches no xarray, which is why the method is static. The uuid becomes a position only when
    // it is handed to insert or insert_position as new_position.
    return P_Zorun::guardObject([] { return P_Zorun::encodeUUId(Zorun::UUId::create()); });
}

PyObject* xarrayInsertPosition(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"before_position", "new_position", nullptr};
    PyObject* beforeObject = nullptr;
    PyObject* newObject = nullptr;
    Zorun::UUId before;
    Zorun::UUId created;
    // Both positions are required here, while insert can do without new_position. Both are checked
    // before the xarray is touched, so a bad second argument changes nothing.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO:insert_position", const_cast<char**>(keywords),
                                     &beforeObject, &newObject) ||
        !positionArgument(beforeObject, "insert_position", "before_position", before) ||
        !positionArgument(newObject, "insert_position", "new_position", created)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Only a position goes in, with no value. A position that holds none reads as None through
        // at.
        xarrayOf(self)->insertPosition(before, created);
        Py_RETURN_NONE;
    });
}

PyObject* xarrayDisablePosition(PyObject* self, PyObject* args, PyObject* kwargs) {
    return xarrayWithPosition(self, args, kwargs, "O:disable_position", "disable_position",
                              [](Zorun::ValueXArray& xarray, const Zorun::UUId& at) -> PyObject* {
                                  xarray.disablePosition(at);
                                  Py_RETURN_NONE;
                              });
}

// The value is decoded before anything changes; without new_position a new random
// one is made.
PyObject* xarrayInsert(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"before_position", "value", "new_position", nullptr};
    PyObject* beforeObject = nullptr;
    PyObject* value = nullptr;
    PyObject* newObject = nullptr;
    Zorun::UUId before;
    Zorun::UUId created;
    // The bar in the format makes new_position optional. When it is left out newObject stays null,
    // its check is skipped and created keeps its default value, which the call below then does not
    // use.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO|O:insert", const_cast<char**>(keywords), &beforeObject,
                                     &value, &newObject) ||
        !positionArgument(beforeObject, "insert", "before_position", before) ||
        (newObject != nullptr && !positionArgument(newObject, "insert", "new_position", created))) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        std::shared_ptr<Zorun::Value> element = xarrayStored(*xarray, value);
        // A null newObject selects the overload that makes its own position. Either way the caller
        // gets back the position at which the element now sits.
        return P_Zorun::encodeUUId(newObject != nullptr ? xarray->insert(before, std::move(element), created)
                                                        : xarray->insert(before, std::move(element)));
    });
}

PyObject* xarraySet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"position", "value", nullptr};
    PyObject* positionObject = nullptr;
    PyObject* value = nullptr;
    Zorun::UUId position;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO:set", const_cast<char**>(keywords), &positionObject,
                                     &value) ||
        !positionArgument(positionObject, "set", "position", position)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        // xarrayStored runs while the arguments are evaluated, so a value of the wrong type, or
        // one that contains the xarray, is refused before set is entered.
        xarray->set(position, xarrayStored(*xarray, value));
        Py_RETURN_NONE;
    });
}

// The value at the position in the form asked for, or None for a position that holds none.
PyObject* xarrayValueAt(const Zorun::ValueXArray& xarray, const Zorun::UUId& position, bool encoded) {
    // The pointer is null when the position holds no value, so it has to be tested before the
    // value is wrapped or encoded.
    const std::shared_ptr<Zorun::Value> value = xarray.at(position);
    if (!value) {
        Py_RETURN_NONE;
    }
    return P_Zorun::wrapOrEncodeValue(value, encoded);
}

PyObject* xarrayAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"position", "encoded", nullptr};
    PyObject* positionObject = nullptr;
    // An int because the "p" format writes one, taking the truth of whatever object is passed. It
    // starts at 1, so at(position) gives the encoded form, and the "$" in the format means it can
    // only be given by keyword, as in at(position, encoded=False).
    int encoded = 1;
    Zorun::UUId position;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$p:at", const_cast<char**>(keywords), &positionObject,
                                     &encoded) ||
        !positionArgument(positionObject, "at", "position", position)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return xarrayValueAt(*xarrayOf(self), position, encoded != 0); });
}

PyObject* xarrayRemove(PyObject* self, PyObject* args, PyObject* kwargs) {
    return xarrayWithPosition(self, args, kwargs, "O:remove", "remove",
                              [](Zorun::ValueXArray& xarray, const Zorun::UUId& at) -> PyObject* {
                                  xarray.remove(at);
                                  Py_RETURN_NONE;
                              });
}

// The new element's position: the value is inserted before the end marker at a new
// random position, which is handed back.
PyObject* xarrayAppend(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:append", const_cast<char**>(keywords), &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        // The nil uuid is the end marker that Python code sees as END, so append(v) does the same
        // as insert(ValueXArray.END, v). With elements a and b, appending c gives a, b, c.
        return P_Zorun::encodeUUId(xarray->insert(Zorun::UUId::nil(), xarrayStored(*xarray, value)));
    });
}

PyObject* xarrayExtend(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"values", nullptr};
    PyObject* values = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:extend", const_cast<char**>(keywords), &values)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        // The whole sequence is checked and turned into one vector before the xarray changes. If
        // the third of five values has the wrong type, the first two are not appended either.
        const std::shared_ptr<Zorun::ValueVector> vector =
            P_Zorun::checkValueVector(values, xarray->typeXArray()->elementsType());
        // Does for each element what xarrayStored does for a single one, and must come before
        // extend, while nothing has been added yet.
        P_Zorun::refuseSelfContainingElements(*vector, *xarray);
        // One uuid comes back for the whole call, not one for each value added.
        return P_Zorun::encodeUUId(xarray->extend(vector));
    });
}

PyObject* xarrayPositionOf(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:position_of", const_cast<char**>(keywords), &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        // Nothing is stored here, so the value needs the element type check but not the one for
        // self-containment.
        return P_Zorun::encodeOptionalUUId(xarray->positionOf(xarrayElement(*xarray, value)));
    });
}

PyObject* xarrayItems(PyObject* self, PyObject*) {
    // The return type is spelled out because the body returns both nullptr and a PyObject pointer,
    // from which a lambda cannot deduce a single type.
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Kept in a local so that the list size and the loop bound agree, even if creating Python
        // objects runs code that changes the xarray.
        const auto items = xarrayOf(self)->items();
        // PyList_New leaves the slots null. The list can still be dropped half filled on an early
        // return, but it must not reach Python code before the loop has filled every slot.
        P_Zorun::PyRef list(PyList_New(static_cast<Py_ssize_t>(items.size())));
        if (!list) {
            return nullptr;
        }
        for (std::size_t index = 0; index < items.size(); ++index) {
            P_Zorun::PyRef position(P_Zorun::encodeUUId(items[index].first));
            // Each step runs only if the one before it worked. If encoding the position fails,
            // value becomes null, then pair does, and the first Python error is still the one set
            // when nullptr is returned.
            P_Zorun::PyRef value(position ? P_Zorun::encodeOrWrapValue(items[index].second) : nullptr);
            // PyTuple_Pack takes references of its own, so position and value can release theirs
            // at the end of each round.
            PyObject* const pair = value ? PyTuple_Pack(2, position.get(), value.get()) : nullptr;
            if (pair == nullptr) {
                return nullptr;
            }
            // PyList_SET_ITEM takes over the reference to pair, so pair must not be released here
            // as well.
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), pair);
        }
        // Passes ownership to the caller. Returning list.get() instead would hand out an object
        // that PyRef is about to release.
        return list.release();
    });
}

Py_ssize_t xarrayLength(PyObject* self) {
    return P_Zorun::guardNumber<Py_ssize_t>([&] { return static_cast<Py_ssize_t>(xarrayOf(self)->size()); });
}

// An object of exactly the int class is an element index (no counting from the end);
// the element's position, or nothing when no element has that index. False with the
// Python error set when the int does not fit 64 bits.
bool elementIndexKey(const Zorun::ValueXArray& xarray, PyObject* key, bool& isIndex,
                     std::optional<Zorun::UUId>& position) {
    // The exact check leaves out subclasses of int, bool among them, so xarray[True] is not read
    // as index 1 but goes on to be decoded as a position.
    isIndex = PyLong_CheckExact(key);
    if (!isIndex) {
        // True with position still empty tells the caller to decode the key as a uuid.
        return true;
    }
    const long long index = PyLong_AsLongLong(key);
    // A result of -1 is both a valid int and the error mark, so only PyErr_Occurred tells them
    // apart. Key -1 goes on as a plain number, while 2**63 has set an OverflowError and ends here.
    if (index == -1 && PyErr_Occurred()) {
        return false;
    }
    // The test also keeps a negative number from turning into a huge one in the unsigned cast.
    // With three elements, key 2 yields the last element's position, while keys 3 and -1 leave
    // position empty with isIndex set.
    if (index >= 0) {
        position = xarray.position(static_cast<std::uint64_t>(index));
    }
    return true;
}

PyObject* xarraySubscript(PyObject* self, PyObject* key) {
    const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
    bool isIndex = false;
    std::optional<Zorun::UUId> position;
    if (!elementIndexKey(*xarray, key, isIndex, position)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Reading an index that names no element gives None and no IndexError: with three
        // elements, both xarray[3] and xarray[-1] end here.
        if (isIndex && !position) {
            Py_RETURN_NONE;
        }
        // An empty position at this point means the key was no index, so it is decoded as a uuid.
        // Subscripts ask for the encoded form every time; at with encoded=False is the way to the
        // wrapped value.
        return xarrayValueAt(*xarray, position ? *position : P_Zorun::checkUUId(key), true);
    });
}

// An int key that names no element is decoded as a position, and so refused.
int xarrayAssignSubscript(PyObject* self, PyObject* key, PyObject* value) {
    const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
    bool isIndex = false;
    std::optional<Zorun::UUId> position;
    if (!elementIndexKey(*xarray, key, isIndex, position)) {
        return -1;
    }
    return P_Zorun::guardNumber<int>([&] {
        // This is where assigning differs from reading. With three elements, xarray[3] reads as
        // None, but xarray[3] = v gets here with position empty, and checkUUId is given the int 3.
        const Zorun::UUId at = position ? *position : P_Zorun::checkUUId(key);
        // Python uses this one slot for both statements and passes a null value for del
        // xarray[key].
        if (value == nullptr) {
            xarray->remove(at);
        } else {
            xarray->set(at, xarrayStored(*xarray, value));
        }
        // Zero is what the slot protocol expects for success.
        return 0;
    });
}

int xarrayHas(PyObject* self, PyObject* item) {
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueXArray>& xarray = xarrayOf(self);
        // The in operator looks at element values, not at positions, for which has_position is
        // meant. The item passes the element type check before it is compared.
        return xarray->contains(xarrayElement(*xarray, item)) ? 1 : 0;
    });
}

// Iterates a snapshot of the element values, which changes of the xarray leave alone.
PyObject* xarrayIter(PyObject* self) {
    // Yields the values alone, without their positions; items gives both together.
    return P_Zorun::guardObject([&] { return P_Zorun_ValueVectorIter_new(xarrayOf(self)->toVector()); });
}

PyMethodDef xarrayEntry(const char* name, PyCFunctionWithKeywords function, const char* doc) {
    // The flags have to match the function's signature. METH_KEYWORDS makes the interpreter pass
    // kwargs as a third argument, and withKeywords only fits the pointer to the field's type. The
    // name and doc pointers are stored as they are, so they must outlive the type, as string
    // literals do.
    return {name, P_Zorun::withKeywords(function), METH_VARARGS | METH_KEYWORDS, doc};
}

void ValueXArrayTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static because the type goes on pointing into this table after the function returns.
    // create_position is the one entry marked METH_STATIC, since it makes a uuid without needing
    // an xarray.
    static const std::vector<PyMethodDef> methods = XArray::table({}, {
        {"to_vector", xarrayToVector, METH_NOARGS, "to_vector($self)\n--\n\nConvert to a vector<element_type>."},
        {"positions", xarrayPositions, METH_NOARGS, "positions($self)\n--\n\nReturn the list of positions."},
        xarrayEntry("index", xarrayIndex, "index($self, position)\n--\n\nReturn the index of the position."),
        xarrayEntry("position", xarrayPosition,
                    "position($self, index)\n--\n\nReturn the position for the index or None."),
        xarrayEntry("has_position", xarrayHasPosition,
                    "has_position($self, position)\n--\n\nReturn True if the position exists."),
        {"create_position", xarrayCreatePosition, METH_NOARGS | METH_STATIC,
         "create_position($module)\n--\n\nCreate and return a position."},
        xarrayEntry("insert_position", xarrayInsertPosition,
                    "insert_position($self, before_position, new_position)\n--\n\n"
                    "Insert before_position a new_position."),
        xarrayEntry("disable_position", xarrayDisablePosition,
                    "disable_position($self, position)\n--\n\nDisable the position."),
        xarrayEntry("insert", xarrayInsert,
                    "insert($self, before_position, value, new_position=None)\n--\n\n"
                    "Insert the value before_position and return the new position.\n"
                    "Use new_position if specified, else a new position is created."),
        xarrayEntry("set", xarraySet, "set($self, position, value)\n--\n\nSet the value at the position."),
        xarrayEntry("at", xarrayAt,
                    "at($self, position, *, encoded=True)\n--\n\nReturn the element at the position or None."),
        xarrayEntry("remove", xarrayRemove, "remove($self, position)\n--\n\nRemove the element at the position."),
        xarrayEntry("append", xarrayAppend, "append($self, value)\n--\n\nAppend value to the end."),
        xarrayEntry("extend", xarrayExtend, "extend($self, values)\n--\n\nExtend by appending the values."),
        xarrayEntry("position_of", xarrayPositionOf,
                    "position_of($self, value)\n--\n\nReturn the position of the value or None."),
        {"items", xarrayItems, METH_NOARGS, "items($self)\n--\n\nReturn the list of positions with a value."},
    });
    XArray::addSlots(slots, &P_Zorun::typedConstructor<ValueXArrayTraits>, methods);
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&xarrayIter)});
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&xarrayLength)});
    // Subscripts use the mapping slots because these receive the key object untouched. The
    // sequence item slots take only integers, and Python adds the length to negative ones before
    // calling them, which would rule out uuid keys and bring back counting from the end.
    slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&xarraySubscript)});
    slots.push_back({Py_mp_ass_subscript, reinterpret_cast<void*>(&xarrayAssignSubscript)});
    // Without this slot Python would answer the in operator by walking the iterator and comparing
    // the values one by one, with no check against the element type.
    slots.push_back({Py_sq_contains, reinterpret_cast<void*>(&xarrayHas)});
}

}  // namespace P_ZorunValueXArray

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueXArray, P_ZorunValueXArray::ValueXArrayClass)

int P_Zorun_ValueXArray_register(PyObject* module) {
    return P_ZorunValueXArray::ValueXArrayClass::registerIn(module);
}
