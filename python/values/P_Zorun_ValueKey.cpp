// zlzorun.ValueKey: the address of one instance of a conceptType (its id and its conceptType),
// typed by a key type of a conceptType, a club or any_concept, with the conversions between
// the key types of the conceptType's hierarchy and clubs.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "python/runtime/P_Zorun_PyRef.h"

namespace P_ZorunValueKey {

// Exposes the core's keys to Python as a class that cannot be called directly: keys come out of
// the static create and keys or out of the conversions of another key. Each function first parses
// and checks its Python arguments, then runs the core call inside guardObject and wraps the
// resulting key in a new Python object, or encodes a plain result. Conversions that take a type
// object share valueKeyConvert, and those without an argument share valueKeyRead. addOwnSlots ties
// all these functions to their Python names in one method table.
struct ValueKeyTraits : P_Zorun::ValueClassTraits<ValueKeyTraits, Zorun::ValueKey> {
    static constexpr const char* name = "zlzorun.ValueKey";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a value of type key<element_type>. Use the static\n"
        "factory method create(...).\n\nNote: Not directly instantiable.\n";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a key or raise.";

    // Keys compare with keys only; anything else is left to Python (identity for ==
    // and !=, TypeError for the orderings).
    static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<Zorun::ValueKey>&, PyObject* other);
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueKeyClass = P_Zorun::Class<ValueKeyTraits>;

std::shared_ptr<Zorun::Value> ValueKeyTraits::operand(const std::shared_ptr<Zorun::ValueKey>&, PyObject* other) {
    // No decoding is tried here: a string or uuid that spells the same instance is not turned into
    // a key for the comparison. Null is the answer for "not a key".
    if (!P_Zorun::isInstance(ValueKeyClass::check(other))) {
        return nullptr;
    }
    return ValueKeyClass::held(other);
}

// The result is a reference to the pointer inside the Python object, so it is good only while that
// object lives. The callers use it within one call, during which Python keeps the receiver and the
// arguments alive.
const std::shared_ptr<Zorun::ValueKey>& valueKeyOf(PyObject* self) noexcept { return ValueKeyClass::held(self); }

// The one argument of a method, an instance of the class the check names; false with
// the parser's TypeError set.
bool valueKeyArgument(PyObject* args, PyObject* kwargs, const char* format, const char* keyword,
                      int (*check)(PyObject*), const char* className, PyObject** object) {
    // The parser finds the end of the names by the null entry. The cast below is needed because
    // its signature takes non-const names.
    const char* keywords[] = {keyword, nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), object)) {
        return false;
    }
    // Skips the two characters "O:" so that the rest serves as the method name in the error:
    // "O:to_key" + 2 is "to_key". A format passed here must therefore have exactly one code letter
    // before the colon.
    return P_Zorun::requireInstance(*object, check, className, format + 2, keyword);
}

PyObject* valueKeyCreate(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_concept", "instance_id", nullptr};
    PyObject* conceptObject = nullptr;
    PyObject* idObject = nullptr;
    // The instance check stands after the parse in the same condition because conceptObject is set
    // only when the parse succeeded. idObject stays null when the second argument is omitted.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:create", const_cast<char**>(keywords), &conceptObject,
                                     &idObject) ||
        !P_Zorun::requireInstance(conceptObject, P_Zorun_TypeConcept_check, "zlzorun.TypeConcept", "create",
                                  "type_concept")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        std::shared_ptr<Zorun::TypeConcept> conceptType = P_Zorun_TypeConcept_held(conceptObject);
        // An omitted id and an explicit None mean the same, so create(c) and create(c, None) both
        // generate an id. Any other object has to be accepted by checkUUId.
        const Zorun::UUId id =
            idObject == nullptr || idObject == Py_None ? Zorun::UUId::create() : P_Zorun::checkUUId(idObject);
        // The conceptType is passed without a move because the next statement still needs it.
        // Moving it here would leave that statement with an empty pointer.
        std::shared_ptr<Zorun::TypeKey> keyType = Zorun::TypeKey::make(conceptType);
        return ValueKeyClass::wrap(Zorun::ValueKey::make(std::move(keyType), std::move(conceptType), id));
    });
}

// The key itself first, then the keys up the ancestors of its element; the core lists
// them from the root down.
PyObject* valueKeyKeys(PyObject*, PyObject* args, PyObject* kwargs) {
    PyObject* keyObject = nullptr;
    // As a static method this has no receiver, so the key arrives as an ordinary argument and must
    // pass the class check before valueKeyOf may read it.
    if (!valueKeyArgument(args, kwargs, "O:keys", "key", ValueKeyClass::check, "zlzorun.ValueKey", &keyObject)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::vector<std::shared_ptr<Zorun::ValueKey>> keys = Zorun::ValueKey::keys(valueKeyOf(keyObject));
        P_Zorun::PyRef list(PyList_New(0));
        if (!list) {
            return nullptr;
        }
        // Walks backwards to turn the core's order around: root, parent, own key becomes own key,
        // parent, root.
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            P_Zorun::PyRef item(ValueKeyClass::wrap(*key));
            // PyList_Append takes a reference of its own, so the one in item is dropped at the end
            // of each turn. On a failure the early return also gives up the partly filled list
            // through its PyRef.
            if (!item || PyList_Append(list.get(), item.get()) != 0) {
                return nullptr;
            }
        }
        return list.release();
    });
}

// Conversions given one type object: Convert of the held key and the object's type.
template <typename TypeCore, typename Convert>
PyObject* valueKeyConvert(PyObject* self, PyObject* args, PyObject* kwargs, const char* format, const char* keyword,
                          int (*check)(PyObject*), std::shared_ptr<TypeCore> (*held)(PyObject*),
                          const char* className, const Convert& convert) {
    PyObject* object = nullptr;
    if (!valueKeyArgument(args, kwargs, format, keyword, check, className, &object)) {
        return nullptr;
    }
    // held is called only after check has accepted the object, so a caller must pass a check and a
    // held of the same class. The core conversion may throw, which is why it runs inside the guard
    // and the parsing does not need to.
    return P_Zorun::guardObject([&] { return convert(*valueKeyOf(self), held(object)); });
}

PyObject* valueKeyToKey(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueKeyConvert(self, args, kwargs, "O:to_key", "type_key", P_Zorun_TypeKey_check, P_Zorun_TypeKey_held,
                           "zlzorun.TypeKey", [](const Zorun::ValueKey& key, const auto& type) {
                               // The receiver is reached as const and keeps its key type; the
                               // converted key goes into a new Python object.
                               return ValueKeyClass::wrap(key.toKey(type));
                           });
}

PyObject* valueKeyToMemberKey(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueKeyConvert(self, args, kwargs, "O:to_member_key", "target_concept", P_Zorun_TypeConcept_check,
                           P_Zorun_TypeConcept_held, "zlzorun.TypeConcept",
                           [](const Zorun::ValueKey& key, const auto& conceptType) {
                               return ValueKeyClass::wrap(key.toMemberKey(conceptType));
                           });
}

PyObject* valueKeyIsMember(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueKeyConvert(self, args, kwargs, "O:is_member", "target_concept", P_Zorun_TypeConcept_check,
                           P_Zorun_TypeConcept_held, "zlzorun.TypeConcept",
                           [](const Zorun::ValueKey& key, const auto& conceptType) {
                               // The answer is a Python bool and not a key, which the shared
                               // helper allows because it merely passes on the object that the
                               // lambda returns.
                               return PyBool_FromLong(key.isMember(conceptType) ? 1 : 0);
                           });
}

PyObject* valueKeyToClubKey(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The argument is the club itself. A key type of that club is refused by the check; key types
    // are what to_key takes.
    return valueKeyConvert(self, args, kwargs, "O:to_club_key", "type_club", P_Zorun_TypeClub_check,
                           P_Zorun_TypeClub_held, "zlzorun.TypeClub",
                           [](const Zorun::ValueKey& key, const auto& club) {
                               return ValueKeyClass::wrap(key.toClubKey(club));
                           });
}

// Conversions and accessors without an argument.
template <PyObject* (*Read)(const Zorun::ValueKey&)>
PyObject* valueKeyRead(PyObject* self, PyObject*) {
    // Read is a template argument, so each accessor becomes a plain function of its own with the
    // two-parameter signature that METH_NOARGS requires. The second parameter is null under that
    // convention and stays unused.
    return P_Zorun::guardObject([&] { return Read(*valueKeyOf(self)); });
}

PyObject* valueKeyAnyConceptKey(const Zorun::ValueKey& key) { return ValueKeyClass::wrap(key.toAnyConceptKey()); }
PyObject* valueKeyConceptKey(const Zorun::ValueKey& key) { return ValueKeyClass::wrap(key.toConceptKey()); }
// A key without a parent makes this raise, so a caller who is not sure asks has_parent_key first.
PyObject* valueKeyParentKey(const Zorun::ValueKey& key) { return ValueKeyClass::wrap(key.toParentKey()); }
PyObject* valueKeyHasParentKey(const Zorun::ValueKey& key) { return PyBool_FromLong(key.hasParentKey() ? 1 : 0); }
PyObject* valueKeyDetailTypeRepresentation(const Zorun::ValueKey& key) {
    return P_Zorun::encodeString(key.detailTypeRepresentation());
}
PyObject* valueKeyDetailRepresentation(const Zorun::ValueKey& key) {
    return P_Zorun::encodeString(key.detailRepresentation());
}
// This is the type the key is typed by at present, while typeConcept is the conceptType of the
// instance. After to_any_concept_key the former is key<any_concept> and the latter still names the
// instance's own conceptType.
PyObject* valueKeyTypeKey(const Zorun::ValueKey& key) { return P_Zorun::wrapType(key.typeKey()); }
PyObject* valueKeyTypeConcept(const Zorun::ValueKey& key) { return P_Zorun::wrapType(key.typeConcept()); }
PyObject* valueKeyInstanceId(const Zorun::ValueKey& key) { return P_Zorun::encodeUUId(key.instanceId()); }

void ValueKeyTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // The table is static because the Python type keeps pointing into it after this function has
    // returned. It must not grow or shrink once data() has been taken. Python also looks for a
    // null entry at the end; none is listed here, so it has to come from standardTable.
    static std::vector<PyMethodDef> methods = P_Zorun::ValueProtocol<ValueKeyTraits>::standardTable({
        {"create", P_Zorun::withKeywords(valueKeyCreate), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "create($module, type_concept, instance_id=None)\n--\n\n"
         "Return a new key with the instance_id or a generated one if not specified."},
        {"keys", P_Zorun::withKeywords(valueKeyKeys), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "keys($module, key)\n--\n\nReturn the list of hierarchical keys."},
        {"to_key", P_Zorun::withKeywords(valueKeyToKey), METH_VARARGS | METH_KEYWORDS,
         "to_key($self, type_key)\n--\n\nReturn a key of the key type or raise."},
        {"to_member_key", P_Zorun::withKeywords(valueKeyToMemberKey), METH_VARARGS | METH_KEYWORDS,
         "to_member_key($self, target_concept)\n--\n\nReturn a key<target_concept> or raise."},
        {"is_member", P_Zorun::withKeywords(valueKeyIsMember), METH_VARARGS | METH_KEYWORDS,
         "is_member($self, target_concept)\n--\n\n"
         "Return True if the target conceptType is the key's conceptType or one of its ancestors."},
        {"to_any_concept_key", valueKeyRead<valueKeyAnyConceptKey>, METH_NOARGS,
         "to_any_concept_key($self)\n--\n\nReturn a key<any_concept>."},
        {"to_club_key", P_Zorun::withKeywords(valueKeyToClubKey), METH_VARARGS | METH_KEYWORDS,
         "to_club_key($self, type_club)\n--\n\nReturn a key<type_club> or raise."},
        {"to_concept_key", valueKeyRead<valueKeyConceptKey>, METH_NOARGS,
         "to_concept_key($self)\n--\n\nReturn a key<type_concept>."},
        {"to_parent_key", valueKeyRead<valueKeyParentKey>, METH_NOARGS,
         "to_parent_key($self)\n--\n\nReturn a key<parent_concept> or raise."},
        {"has_parent_key", valueKeyRead<valueKeyHasParentKey>, METH_NOARGS,
         "has_parent_key($self)\n--\n\nReturn True if a parent key is available."},
        {"detail_type_representation", valueKeyRead<valueKeyDetailTypeRepresentation>, METH_NOARGS,
         "detail_type_representation($self)\n--\n\nReturn the key type with the conceptType of the instance."},
        {"detail_representation", valueKeyRead<valueKeyDetailRepresentation>, METH_NOARGS,
         "detail_representation($self)\n--\n\nReturn a detailed representation."},
        {"type_key", valueKeyRead<valueKeyTypeKey>, METH_NOARGS, "type_key($self)\n--\n\nReturn the TypeKey."},
        {"type_concept", valueKeyRead<valueKeyTypeConcept>, METH_NOARGS,
         "type_concept($self)\n--\n\nReturn the conceptType of the instance."},
        {"instance_id", valueKeyRead<valueKeyInstanceId>, METH_NOARGS,
         "instance_id($self)\n--\n\nReturn the uuid of the instance."},
    });
    slots.push_back({Py_tp_methods, methods.data()});
}

}  // namespace P_ZorunValueKey

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueKey, P_ZorunValueKey::ValueKeyClass)

int P_Zorun_ValueKey_register(PyObject* module) { return P_ZorunValueKey::ValueKeyClass::registerIn(module); }
