// zlzorun.ValueSet: a set of values of one element type, kept in ascending order, with
// Python's set vocabulary, the set algebra and its operators, and ordered access; and
// zlzorun.ValueSetIter, which walks it in ascending order.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_NativeKeys.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"

namespace P_ZorunValueSet {

// Turns Python calls on a set into calls on a shared Zorun::ValueSet, and the results back into
// Python objects. An argument is first converted to the set's element type, or to a set of the
// receiver's type for the algebra, and then handed to a small lambda that runs the operation.
// Elements on their way out are copied, and encoded unless the caller passes encoded=False. The
// traits describe the two Python types to P_Zorun::Class, and addOwnSlots ties the functions to
// method names and operator slots. An iterator keeps its own position between steps, and each type
// has its own registration function.
struct ValueSetTraits : P_Zorun::ValueClassTraits<ValueSetTraits, Zorun::ValueSet> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Set, "type_set")
    static constexpr const char* doc =
        "ValueSet(type_set [, initial_value])\n--\n\nA class used to represent a value of type set<element_type>.\n"
        "Seamless with a Python seq[object].\n\nOr use Value.create(type_set [, initial_value]).";
    // Python takes the text before the "--" line as the signature for inspection and leaves it out
    // of __doc__; $self marks the bound argument. The method docs further down depend on the same
    // layout.
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a set or raise.";
    // Defined near the end, since it takes the addresses of functions that themselves need
    // ValueSetClass, which is built from this struct.
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueSetClass = P_Zorun::Class<ValueSetTraits>;

using SetPosition = P_Zorun::OrderedPosition<Zorun::ValueSet>;

struct ValueSetIterTraits : P_Zorun::OrderedIteratorTraits<ValueSetIterTraits, SetPosition> {
    static constexpr const char* name = "zlzorun.ValueSetIter";
    static constexpr const char* doc = "Iterator for ValueSet elements.\n\nNote: Not directly instantiable.\n";
    // The body follows later because it reads the position through ValueSetIterClass, which can be
    // named once this struct is complete.
    static PyObject* next(PyObject* self);
};

using ValueSetIterClass = P_Zorun::Class<ValueSetIterTraits>;

// Returns a reference to the pointer stored in the Python object, so it must not outlive self. No
// type check happens here: callers pass an object already known to be a ValueSet.
const std::shared_ptr<Zorun::ValueSet>& valueSetOf(PyObject* self) noexcept { return ValueSetClass::held(self); }

// An element handed out: a copy of the stored one (the same object for the immutable
// kinds), converted per encoded.
PyObject* valueSetHandOut(const std::shared_ptr<Zorun::Value>& element, bool encoded) {
    // Ascending order depends on the stored values, so a mutable element is not given out itself:
    // changing it from Python would leave it in the wrong place.
    return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(element), encoded);
}

// Serves as the decoder for the one-element methods. The target type comes from the set, so the
// same Python object can convert differently for sets of different element types.
std::shared_ptr<Zorun::Value> valueSetElement(const Zorun::ValueSet& set, PyObject* object) {
    return P_Zorun::checkValue(object, set.typeSet()->elementType());
}

// The keyword-only flag "encoded" (default true); false with the parser's error set.
bool valueSetEncoded(PyObject* args, PyObject* kwargs, const char* format, int* encoded) {
    // The parser needs the closing nullptr to find the end of the names. The const_cast below
    // merely fits its signature.
    static const char* keywords[] = {"encoded", nullptr};
    // The "p" format stores an int of 0 or 1, so the target must be an int and not a bool. When
    // the flag is left out nothing is written, so the caller has to set the default beforehand.
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), encoded) != 0;
}

// Methods taking one element: Operation on the decoded element, its result converted.
template <const char* Format, typename Convert>
PyObject* valueSetWithElement(PyObject* self, PyObject* args, PyObject* kwargs, const Convert& convert) {
    return P_Zorun::decodedArgumentMethod<ValueSetTraits>(self, args, kwargs, Format, "value", valueSetElement,
                                                          convert);
}

// Named arrays are used because a string literal cannot be a template argument. "O" takes one
// object of any type, and the text after the colon is the name that the parser puts in its error
// messages.
constexpr char valueSetAddFormat[] = "O:add";
constexpr char valueSetIndexFormat[] = "O:index";
constexpr char valueSetRemoveFormat[] = "O:remove";
constexpr char valueSetDiscardFormat[] = "O:discard";

// The most frequent call takes the fast calling convention.
PyObject* valueSetAdd(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    // This overload receives a C array of arguments and a tuple of keyword names instead of a
    // tuple and a dict. The method table entry must therefore carry METH_FASTCALL; with the flags
    // of the other methods the arguments would be misread.
    return P_Zorun::decodedArgumentMethod<ValueSetTraits>(self, args, nargs, kwnames, valueSetAddFormat, "value",
                                                          valueSetElement,
                                                          [](Zorun::ValueSet& set, const auto& element) {
                                                              // The caller gets None whether or not the element
                                                              // was new; comparing size() before and after tells
                                                              // the two apart.
                                                              set.add(element);
                                                              Py_RETURN_NONE;
                                                          });
}

PyObject* valueSetIndex(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The index is a position in ascending order: in a set holding 10, 20 and 30, the index of 20
    // is 1. It shifts when a smaller element is added or removed.
    return valueSetWithElement<valueSetIndexFormat>(
        self, args, kwargs,
        [](Zorun::ValueSet& set, const auto& element) { return P_Zorun::encodeOptionalUInt64(set.index(element)); });
}

PyObject* valueSetRemove(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueSetWithElement<valueSetRemoveFormat>(self, args, kwargs,
                                                     [](Zorun::ValueSet& set, const auto& element) {
                                                         // A missing element is an error here, while discard
                                                         // accepts it quietly; the choice between them is
                                                         // left to the Python caller.
                                                         set.remove(element);
                                                         Py_RETURN_NONE;
                                                     });
}

PyObject* valueSetDiscard(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueSetWithElement<valueSetDiscardFormat>(self, args, kwargs,
                                                      [](Zorun::ValueSet& set, const auto& element) {
                                                          set.discard(element);
                                                          Py_RETURN_NONE;
                                                      });
}

// Shared by at() and subscripting, so both report a negative position with the same exception. It
// returns nullptr, which lets callers return its result directly.
PyObject* valueSetOutOfRange() {
    PyErr_SetString(PyExc_IndexError, "Set index out of range");
    return nullptr;
}

PyObject* valueSetAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", "encoded", nullptr};
    long long index = 0;
    int encoded = 1;
    // "L" reads a signed long long, so a negative number reaches the check below instead of being
    // lost in the parser. The "$" makes encoded keyword-only: at(0, False) is a TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "L|$p:at", const_cast<char**>(keywords), &index, &encoded)) {
        return nullptr;
    }
    // Unlike subscripting, at() does not count from the end, so at(-1) raises. The test must come
    // before the unsigned cast, which would turn -1 into 18446744073709551615.
    if (index < 0) {
        return valueSetOutOfRange();
    }
    // An index past the end is not tested here; it goes on to ValueSet::at.
    return P_Zorun::guardObject(
        [&] { return valueSetHandOut(valueSetOf(self)->at(static_cast<std::uint64_t>(index)), encoded != 0); });
}

// pop, pop_max, min and max: Take's element of the set, handed out per encoded.
template <const char* Format, std::shared_ptr<Zorun::Value> (*Take)(Zorun::ValueSet&)>
PyObject* valueSetTaking(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The default has to be in place before parsing, as the parser leaves it alone when the
    // keyword is absent.
    int encoded = 1;
    if (!valueSetEncoded(args, kwargs, Format, &encoded)) {
        return nullptr;
    }
    // Take runs first and its result is then copied and converted, so for pop and pop_max the
    // element has already left the set when conversion begins.
    return P_Zorun::guardObject([&] { return valueSetHandOut(Take(*valueSetOf(self)), encoded != 0); });
}

// Everything after "|" is optional and everything after "$" is keyword-only, so these methods
// accept no positional argument.
constexpr char valueSetPopFormat[] = "|$p:pop";
constexpr char valueSetPopMaxFormat[] = "|$p:pop_max";
constexpr char valueSetMinFormat[] = "|$p:min";
constexpr char valueSetMaxFormat[] = "|$p:max";

// These wrappers give the four operations one function type, as Take requires, whatever the exact
// signatures of the ValueSet members are. Unlike Python's own set, pop has a defined choice: the
// smallest element.
std::shared_ptr<Zorun::Value> valueSetTakePop(Zorun::ValueSet& set) { return set.pop(); }
std::shared_ptr<Zorun::Value> valueSetTakePopMax(Zorun::ValueSet& set) { return set.popMax(); }
std::shared_ptr<Zorun::Value> valueSetTakeMin(Zorun::ValueSet& set) { return set.min(); }
std::shared_ptr<Zorun::Value> valueSetTakeMax(Zorun::ValueSet& set) { return set.max(); }

// The unnamed second parameter is required by METH_NOARGS, for which Python passes a null pointer.
// The other methods without arguments have the same shape.
PyObject* valueSetClear(PyObject* self, PyObject*) {
    valueSetOf(self)->clear();
    Py_RETURN_NONE;
}

PyObject* valueSetSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(valueSetOf(self)->size()); });
}

PyObject* valueSetEmpty(PyObject* self, PyObject*) { return PyBool_FromLong(valueSetOf(self)->empty() ? 1 : 0); }

PyObject* valueSetExtend(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"elements", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:extend", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueSet>& set = valueSetOf(self);
        // The whole input is converted to a vector of the element type before the set is touched.
        // If one element cannot be converted, extend is not reached and none of the earlier ones
        // has been added. The vector may hold repeats: extending an empty set with [3, 1, 3]
        // leaves 1 and 3, so its size is 2.
        const std::shared_ptr<Zorun::ValueVector> vector =
            P_Zorun::checkValueVector(object, Zorun::TypeVector::make(set->typeSet()->elementType()));
        set->extend(vector);
        Py_RETURN_NONE;
    });
}

PyObject* valueSetTypeSet(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // The local pointer is a separate owner, so it can be moved into the Python object without
        // taking the type away from the set.
        std::shared_ptr<Zorun::TypeSet> type = valueSetOf(self)->typeSet();
        return P_Zorun_TypeSet_new(std::move(type));
    });
}

// The set operand of the algebra: a set of the receiver's type, shared when it is a
// zlzorun.ValueSet, else decoded from any iterable.
std::shared_ptr<Zorun::ValueSet> valueSetOperand(const Zorun::ValueSet& set, PyObject* object) {
    // Because a ValueSet operand is shared and not copied, s.difference_update(s) passes one
    // object as both receiver and operand. The in-place operations of ValueSet have to cope with
    // that.
    return P_Zorun::checkValueSet(object, set.typeSet());
}

// The algebra and the relations as methods of one argument "value", and as operators.
template <const char* Format, typename Apply>
PyObject* valueSetWithOperand(PyObject* self, PyObject* args, PyObject* kwargs, const Apply& apply) {
    return P_Zorun::decodedArgumentMethod<ValueSetTraits>(self, args, kwargs, Format, "value", valueSetOperand,
                                                          apply);
}

using ValueSetMade = std::shared_ptr<Zorun::ValueSet> (Zorun::ValueSet::*)(
    const std::shared_ptr<Zorun::ValueSet>&) const;
using ValueSetUpdate = void (Zorun::ValueSet::*)(const std::shared_ptr<Zorun::ValueSet>&);
using ValueSetRelation = bool (Zorun::ValueSet::*)(const std::shared_ptr<Zorun::ValueSet>&) const;

// Operation is a template argument, so each instance is a plain function that fits the method
// table and needs no captured state. The member is const and returns a new set, which is wrapped
// as it is: 1, 2 united with 2, 3 gives 1, 2, 3 and leaves the receiver as it was.
template <const char* Format, ValueSetMade Operation>
PyObject* valueSetMadeMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueSetWithOperand<Format>(self, args, kwargs, [](Zorun::ValueSet& set, const auto& other) {
        return ValueSetClass::wrap((set.*Operation)(other));
    });
}

// Returns None, as the update methods of Python's set do. The in-place operators need a different
// result and so have their own template.
template <const char* Format, ValueSetUpdate Operation>
PyObject* valueSetUpdateMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueSetWithOperand<Format>(self, args, kwargs, [](Zorun::ValueSet& set, const auto& other) {
        (set.*Operation)(other);
        Py_RETURN_NONE;
    });
}

// The receiver is the left side of the relation: for s holding 1 and t holding 1 and 2,
// s.issubset(t) is True and s.issuperset(t) is False.
template <const char* Format, ValueSetRelation Operation>
PyObject* valueSetRelationMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueSetWithOperand<Format>(self, args, kwargs, [](Zorun::ValueSet& set, const auto& other) {
        return PyBool_FromLong((set.*Operation)(other) ? 1 : 0);
    });
}

constexpr char valueSetUnionFormat[] = "O:union";
constexpr char valueSetUpdateFormat[] = "O:update";
constexpr char valueSetIntersectionFormat[] = "O:intersection";
constexpr char valueSetIntersectionUpdateFormat[] = "O:intersection_update";
constexpr char valueSetDifferenceFormat[] = "O:difference";
constexpr char valueSetDifferenceUpdateFormat[] = "O:difference_update";
constexpr char valueSetSymmetricDifferenceFormat[] = "O:symmetric_difference";
constexpr char valueSetSymmetricDifferenceUpdateFormat[] = "O:symmetric_difference_update";
constexpr char valueSetIsDisjointFormat[] = "O:isdisjoint";
constexpr char valueSetIsSubsetFormat[] = "O:issubset";
constexpr char valueSetIsSupersetFormat[] = "O:issuperset";

// The operators make a new set; the in-place operators change the receiver and
// return it.
template <ValueSetMade Operation>
PyObject* valueSetOperator(PyObject* left, PyObject* right) {
    // Python calls a binary slot with the operands in written order, even when the right one
    // supplied the slot. In [1] | s the list is left, so left cannot be assumed to be a ValueSet
    // here. The order must be kept, since difference depends on it.
    return P_Zorun::containerOperator<ValueSetTraits>(left, right, valueSetOperand,
                                                      [](PyObject*, Zorun::ValueSet& set, const auto& other) {
                                                          return ValueSetClass::wrap((set.*Operation)(other));
                                                      });
}

template <ValueSetUpdate Operation>
PyObject* valueSetInPlaceOperator(PyObject* left, PyObject* right) {
    return P_Zorun::containerOperator<ValueSetTraits>(left, right, valueSetOperand,
                                                      [](PyObject* self, Zorun::ValueSet& set, const auto& other) {
                                                          (set.*Operation)(other);
                                                          // Python binds the name on the left to whatever this
                                                          // returns, so returning None would make s |= t set s
                                                          // to None. The slot must return an owned reference
                                                          // while self is borrowed, hence the new reference.
                                                          return Py_NewRef(self);
                                                      });
}

Py_ssize_t valueSetLength(PyObject* self) { return static_cast<Py_ssize_t>(valueSetOf(self)->size()); }

// Python has added the length to a negative index already.
PyObject* valueSetItem(PyObject* self, Py_ssize_t index) {
    // An index that is still negative lies before the start. With three elements, s[-1] arrives as
    // 2 and is valid, while s[-4] arrives as -1 and raises.
    if (index < 0) {
        return valueSetOutOfRange();
    }
    // Subscript syntax has no room for a flag, so elements are encoded here; at() is the way to
    // ask for the other form.
    return P_Zorun::guardObject(
        [&] { return valueSetHandOut(valueSetOf(self)->at(static_cast<std::uint64_t>(index)), true); });
}

// A native number of a number element type is looked up as it is.
int valueSetContains(PyObject* self, PyObject* object) {
    // The slot has three results: 1 for present, 0 for absent and -1 with an exception set, so it
    // goes through the number guard and not the object one.
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueSet>& set = valueSetOf(self);
        const Zorun::ValueSet::Elements& elements = set->elements();
        // Two answers are nested here. A false found means the shortcut does not apply and the
        // general path must run; a true one holds an iterator, where end() means absent. For
        // integers 3 and 5, looking up 7 gives a true found equal to end(), so the result is 0
        // without building a Value.
        if (const auto found =
                P_Zorun::findNativeNumber(elements, set->typeSet()->elementType()->typeCode(), object)) {
            return *found != elements.end() ? 1 : 0;
        }
        // The general path converts the object to the element type first, as the comparison is
        // between Values.
        return set->contains(valueSetElement(*set, object)) ? 1 : 0;
    });
}

PyObject* valueSetIter(PyObject* self) {
    // The iterator is given the set's own shared pointer, not a snapshot, which is why a change of
    // size during a loop matters. Plain iteration asks for encoded elements, like subscripting.
    return P_Zorun::guardObject([&] { return ValueSetIterClass::wrap(valueSetOf(self), true); });
}

PyObject* ValueSetIterTraits::next(PyObject* self) {
    // Taken by reference because the step has to advance the position kept in the iterator object;
    // a local copy would yield the same element again on the next call.
    SetPosition& position = ValueSetIterClass::held(self);
    // The text is the error message for a set that grew or shrank since iteration began. The
    // lambda converts just the element of the current step, so elements not reached are not
    // copied.
    return P_Zorun::orderedStep(position, "size changed during iteration.", [&](const auto& element) {
        return valueSetHandOut(element, position.encoded());
    });
}

// The preprocessor splits arguments at commas, including those between template arguments, so
// template instances are passed in their own parentheses. The flags fit functions taking a tuple
// and a dict, which is why add and the methods without arguments are written out by hand.
#define P_ZORUN_VALUE_SET_METHOD(pyName, function, doc) \
    {pyName, P_Zorun::withKeywords(function), METH_VARARGS | METH_KEYWORDS, doc}

void ValueSetTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    using Set = Zorun::ValueSet;
    // The constructor and the named methods go in together, and the protocol slots are appended
    // afterwards. Each flag set must match its function's real signature, because the table stores
    // them all as one function pointer type.
    P_Zorun::addStandardSlots<ValueSetTraits>(slots, &P_Zorun::typedConstructor<ValueSetTraits>, {
        {"add", P_Zorun::withFastKeywords(valueSetAdd), METH_FASTCALL | METH_KEYWORDS,
         "add($self, value)\n--\n\nAdd an element to a set.\nThis has no effect if the element is already present."},
        P_ZORUN_VALUE_SET_METHOD("at", valueSetAt,
            "at($self, index, *, encoded=True)\n--\n\nReturn the element at index."),
        P_ZORUN_VALUE_SET_METHOD("index", valueSetIndex, "index($self, value)\n--\n\nReturn the index or None."),
        P_ZORUN_VALUE_SET_METHOD("remove", valueSetRemove,
            "remove($self, value)\n--\n\nRemove an element from a set; it must be a member.\n"
            "If the element is not a member, raise a KeyError."),
        P_ZORUN_VALUE_SET_METHOD("discard", valueSetDiscard,
            "discard($self, value)\n--\n\nRemove an element from a set if it is a member."),
        P_ZORUN_VALUE_SET_METHOD("pop", (valueSetTaking<valueSetPopFormat, valueSetTakePop>),
            "pop($self, *, encoded=True)\n--\n\nRemove and return the min element.\nRaises error if the set is empty."),
        P_ZORUN_VALUE_SET_METHOD("pop_max", (valueSetTaking<valueSetPopMaxFormat, valueSetTakePopMax>),
            "pop_max($self, *, encoded=True)\n--\n\nRemove and return the max element.\n"
            "Raises error if the set is empty."),
        P_ZORUN_VALUE_SET_METHOD("min", (valueSetTaking<valueSetMinFormat, valueSetTakeMin>),
            "min($self, *, encoded=True)\n--\n\nReturn the minimum element or raise."),
        P_ZORUN_VALUE_SET_METHOD("max", (valueSetTaking<valueSetMaxFormat, valueSetTakeMax>),
            "max($self, *, encoded=True)\n--\n\nReturn the maximum element or raise."),
        {"clear", valueSetClear, METH_NOARGS, "clear($self)\n--\n\nRemove all elements from this set."},
        {"size", valueSetSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
        {"empty", valueSetEmpty, METH_NOARGS, "empty($self)\n--\n\nReturn True if the set has no element."},
        P_ZORUN_VALUE_SET_METHOD("extend", valueSetExtend, "extend($self, elements)\n--\n\nAdd the elements of value."),
        P_ZORUN_VALUE_SET_METHOD("union", (valueSetMadeMethod<valueSetUnionFormat, &Set::union_>),
            "union($self, value)\n--\n\nReturn the union of sets as a new set.\n"
            "(i.e., all elements that are in either set)."),
        P_ZORUN_VALUE_SET_METHOD("update", (valueSetUpdateMethod<valueSetUpdateFormat, &Set::unionUpdate>),
            "update($self, value)\n--\n\nUpdate a set with the union of itself and other."),
        P_ZORUN_VALUE_SET_METHOD("intersection",
            (valueSetMadeMethod<valueSetIntersectionFormat, &Set::intersection>),
            "intersection($self, value)\n--\n\nReturn the intersection of two sets as a new set.\n"
            "(i.e., all elements that are in both sets.)"),
        P_ZORUN_VALUE_SET_METHOD("intersection_update",
            (valueSetUpdateMethod<valueSetIntersectionUpdateFormat, &Set::intersectionUpdate>),
            "intersection_update($self, value)\n--\n\nUpdate a set with the intersection of itself and another."),
        P_ZORUN_VALUE_SET_METHOD("difference", (valueSetMadeMethod<valueSetDifferenceFormat, &Set::difference>),
            "difference($self, value)\n--\n\nReturn the difference of two sets as a new set."),
        P_ZORUN_VALUE_SET_METHOD("difference_update",
            (valueSetUpdateMethod<valueSetDifferenceUpdateFormat, &Set::differenceUpdate>),
            "difference_update($self, value)\n--\n\nRemove all elements of another set from this set."),
        P_ZORUN_VALUE_SET_METHOD("symmetric_difference",
            (valueSetMadeMethod<valueSetSymmetricDifferenceFormat, &Set::symmetricDifference>),
            "symmetric_difference($self, value)\n--\n\nReturn the symmetric difference of two sets as a new set.\n"
            " (i.e., all elements that are in exactly one of the sets.)"),
        P_ZORUN_VALUE_SET_METHOD("symmetric_difference_update",
            (valueSetUpdateMethod<valueSetSymmetricDifferenceUpdateFormat, &Set::symmetricDifferenceUpdate>),
            "symmetric_difference_update($self, value)\n--\n\n"
            "Update a set with the symmetric difference of itself and another."),
        P_ZORUN_VALUE_SET_METHOD("isdisjoint", (valueSetRelationMethod<valueSetIsDisjointFormat, &Set::isDisjoint>),
            "isdisjoint($self, value)\n--\n\nReturn True if two sets have a null intersection."),
        P_ZORUN_VALUE_SET_METHOD("issubset", (valueSetRelationMethod<valueSetIsSubsetFormat, &Set::isSubset>),
            "issubset($self, value)\n--\n\nReport whether another set contains this set."),
        P_ZORUN_VALUE_SET_METHOD("issuperset",
            (valueSetRelationMethod<valueSetIsSupersetFormat, &Set::isSuperset>),
            "issuperset($self, value)\n--\n\nReport whether this set contains another set."),
        {"type_set", valueSetTypeSet, METH_NOARGS, "type_set($self)\n--\n\nReturn the type set<element_type>."},
    });
    // Slots hold void pointers, so the compiler cannot check that a function suits its slot. A
    // changed signature has to be compared with the slot's documented type by hand.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&valueSetLength)});
    // The length slot above is what makes negative subscripts work: Python uses it to adjust the
    // index before calling this one.
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&valueSetItem)});
    // Without this slot the "in" operator would fall back to walking the iterator and comparing
    // elements one by one.
    slots.push_back({Py_sq_contains, reinterpret_cast<void*>(&valueSetContains)});
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&valueSetIter)});
    slots.push_back({Py_nb_or, reinterpret_cast<void*>(&valueSetOperator<&Set::union_>)});
    slots.push_back({Py_nb_and, reinterpret_cast<void*>(&valueSetOperator<&Set::intersection>)});
    slots.push_back({Py_nb_subtract, reinterpret_cast<void*>(&valueSetOperator<&Set::difference>)});
    slots.push_back({Py_nb_xor, reinterpret_cast<void*>(&valueSetOperator<&Set::symmetricDifference>)});
    // Without the in-place slots, s |= t would fall back to the plain operator and bind s to a new
    // set, while other references to the old object would miss the change.
    slots.push_back({Py_nb_inplace_or, reinterpret_cast<void*>(&valueSetInPlaceOperator<&Set::unionUpdate>)});
    slots.push_back({Py_nb_inplace_and, reinterpret_cast<void*>(&valueSetInPlaceOperator<&Set::intersectionUpdate>)});
    slots.push_back(
        {Py_nb_inplace_subtract, reinterpret_cast<void*>(&valueSetInPlaceOperator<&Set::differenceUpdate>)});
    slots.push_back(
        {Py_nb_inplace_xor, reinterpret_cast<void*>(&valueSetInPlaceOperator<&Set::symmetricDifferenceUpdate>)});
}

#undef P_ZORUN_VALUE_SET_METHOD

}  // namespace P_ZorunValueSet

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueSet, P_ZorunValueSet::ValueSetClass)

int P_Zorun_ValueSet_register(PyObject* module) { return P_ZorunValueSet::ValueSetClass::registerIn(module); }

// The iterator is a Python type in its own right, so it is registered apart from ValueSet; the
// result of registerIn is passed on for the caller to check.
int P_Zorun_ValueSetIter_register(PyObject* module) {
    return P_ZorunValueSet::ValueSetIterClass::registerIn(module);
}
