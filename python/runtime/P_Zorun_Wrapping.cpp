/*
 * Translates between core objects and the Python objects that hold them. Towards the core, the
 * cast functions try the class tests of a list one after another and return what the first match
 * holds; the unwrap functions add a Python error when nothing matches. Towards Python, types,
 * values and opcodes are chosen by a switch on their code, while attachment functions and ZLM
 * objects are chosen by dynamic casts. The class lists are macros that take another macro and
 * apply it per class, so a class added to a list enters both directions where both exist. Lists of
 * wraps share one template.
 */
#include "python/runtime/P_Zorun_Wrapping.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

namespace P_Zorun {

namespace {

// A list of the wraps of the items, in order; null when one fails.
template <typename Item>
PyObject* wrappingList(const std::vector<Item>& items, PyObject* (*wrap)(const Item&)) {
    // The new list has its full length but null slots. If a wrap fails midway, the PyRef drops the
    // list with the items stored so far, and the slots still null are skipped.
    PyRef list(PyList_New(static_cast<Py_ssize_t>(items.size())));
    if (!list) {
        return nullptr;
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        PyObject* item = wrap(items[index]);
        if (item == nullptr) {
            return nullptr;
        }
        // PyList_SET_ITEM takes over the reference, so item must not be dropped here as well.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), item);
    }
    return list.release();
}

}  // namespace

bool isInstance(int answer) noexcept {
    // The error has to go, because the cast functions carry on with the next class test and may
    // end in a plain null that promises no error pending.
    if (answer < 0) {
        PyErr_Clear();
    }
    return answer > 0;
}

// The list gives a class as (Kind, Holding). For an entry (K, Singleton) the test
// P_Zorun_TypeK_check leads to the shared TypeK::instance(); for (K, Held) it leads to
// P_Zorun_TypeK_held, the pointer stored in the object.
std::shared_ptr<Zorun::Type> castType(PyObject* object) {
#define P_ZORUN_CAST_TYPE_Singleton(Kind)                        \
    if (isInstance(P_Zorun_Type##Kind##_check(object))) { \
        return Zorun::Type##Kind::instance();                     \
    }
#define P_ZORUN_CAST_TYPE_Held(Kind)                             \
    if (isInstance(P_Zorun_Type##Kind##_check(object))) { \
        return P_Zorun_Type##Kind##_held(object);                 \
    }
// Pasting Holding onto the name picks one of the two macros above, so a list entry must say
// exactly Singleton or Held.
#define P_ZORUN_CAST_TYPE(Kind, Holding) P_ZORUN_CAST_TYPE_##Holding(Kind)
    // Expands to a row of ifs in list order; the first test that answers yes returns.
    P_ZORUN_TYPE_CLASSES(P_ZORUN_CAST_TYPE)
#undef P_ZORUN_CAST_TYPE
#undef P_ZORUN_CAST_TYPE_Held
#undef P_ZORUN_CAST_TYPE_Singleton
    return nullptr;
}

// Unlike castType, a null from here comes with an error set, so a caller can fail at once. The
// object itself must not be null, since its class name is read for the message.
std::shared_ptr<Zorun::Type> unwrapType(PyObject* object) {
    std::shared_ptr<Zorun::Type> type = castType(object);
    if (!type) {
        PyErr_Format(PyExc_RuntimeError, "the type must be a Zorun type, not %s", Py_TYPE(object)->tp_name);
    }
    return type;
}

// Value classes have no Singleton form: the list passes a Kind alone, and the result is the
// pointer the object holds.
std::shared_ptr<Zorun::Value> castValue(PyObject* object) {
#define P_ZORUN_CAST_VALUE(Kind)                                   \
    if (isInstance(P_Zorun_Value##Kind##_check(object))) { \
        return P_Zorun_Value##Kind##_held(object);                 \
    }
    P_ZORUN_VALUE_CLASSES(P_ZORUN_CAST_VALUE)
#undef P_ZORUN_CAST_VALUE
    return nullptr;
}

std::shared_ptr<Zorun::Value> unwrapValue(PyObject* object) {
    std::shared_ptr<Zorun::Value> value = castValue(object);
    if (!value) {
        PyErr_Format(PyExc_RuntimeError, "type must be a Zorun value, not %s", Py_TYPE(object)->tp_name);
    }
    return value;
}

// There is no unwrap counterpart for opcodes, so a caller that needs one must raise its own error
// on null.
std::shared_ptr<Zorun::ValueOpcode> castOpcode(PyObject* object) {
#define P_ZORUN_CAST_OPCODE(Kind)                                        \
    if (isInstance(P_Zorun_ValueOpcode##Kind##_check(object))) {         \
        return P_Zorun_ValueOpcode##Kind##_held(object);                 \
    }
    P_ZORUN_OPCODE_CLASSES(P_ZORUN_CAST_OPCODE)
#undef P_ZORUN_CAST_OPCODE
    return nullptr;
}

// The pointer must not be null, as its code is read at once. The static cast in the Held form is
// unchecked and relies on the type code matching the object's real class.
PyObject* wrapType(const std::shared_ptr<Zorun::Type>& type) {
    switch (type->typeCode()) {
#define P_ZORUN_WRAP_TYPE_Singleton(Kind) \
    case Zorun::TypeCode::Kind:           \
        return P_Zorun_Type##Kind##_new();
#define P_ZORUN_WRAP_TYPE_Held(Kind) \
    case Zorun::TypeCode::Kind:      \
        return P_Zorun_Type##Kind##_new(std::static_pointer_cast<Zorun::Type##Kind>(type));
#define P_ZORUN_WRAP_TYPE(Kind, Holding) P_ZORUN_WRAP_TYPE_##Holding(Kind)
        P_ZORUN_TYPE_CLASSES(P_ZORUN_WRAP_TYPE)
#undef P_ZORUN_WRAP_TYPE
#undef P_ZORUN_WRAP_TYPE_Held
#undef P_ZORUN_WRAP_TYPE_Singleton
        default:
            PyErr_Format(PyExc_RuntimeError, "unhandled Type '%s'", type->representation().c_str());
            return nullptr;
    }
}

// A type with an unhandled code makes the whole list fail with the error wrapType set.
PyObject* wrapTypes(const std::vector<std::shared_ptr<Zorun::Type>>& types) { return wrappingList(types, wrapType); }

PyObject* wrapValue(const std::shared_ptr<Zorun::Value>& value) {
    const Zorun::TypeCode code = value->typeCode();
    if (code == Zorun::TypeCode::Void) {
        // Every void value is the process-wide one.
        return P_Zorun_ValueVoid_new(Zorun::ValueVoid::make());
    }
    // As in wrapType, the code alone decides the static cast, so it must agree with the value's
    // real class.
    switch (code) {
#define P_ZORUN_WRAP_VALUE(Kind) \
    case Zorun::TypeCode::Kind:  \
        return P_Zorun_Value##Kind##_new(std::static_pointer_cast<Zorun::Value##Kind>(value));
        P_ZORUN_VALUE_CLASSES(P_ZORUN_WRAP_VALUE)
#undef P_ZORUN_WRAP_VALUE
        default:
            PyErr_Format(PyExc_RuntimeError, "unhandled Type '%s'", value->type()->representation().c_str());
            return nullptr;
    }
}

PyObject* wrapOrEncodeValue(const std::shared_ptr<Zorun::Value>& value, bool encoded) {
    return encoded ? encodeOrWrapValue(value) : wrapValue(value);
}

// An unlisted kind yields None rather than an error, unlike wrapType and wrapValue.
PyObject* wrapOpcode(const std::shared_ptr<Zorun::ValueOpcode>& opcode) {
    switch (opcode->type()) {
#define P_ZORUN_WRAP_OPCODE(Kind)          \
    case Zorun::ValueOpcodeType::Kind: \
        return P_Zorun_ValueOpcode##Kind##_new(std::static_pointer_cast<Zorun::ValueOpcode##Kind>(opcode));
        P_ZORUN_OPCODE_CLASSES(P_ZORUN_WRAP_OPCODE)
#undef P_ZORUN_WRAP_OPCODE
        default:
            Py_RETURN_NONE;
    }
}

// None is not null, so an opcode of an unlisted kind does not stop the list: three opcodes with
// such a one in the middle give [first, None, third], and positions still match the core's.
PyObject* wrapOpcodes(const std::vector<std::shared_ptr<Zorun::ValueOpcode>>& opcodes) {
    return wrappingList(opcodes, wrapOpcode);
}

PyObject* wrapAttachmentFunction(const std::shared_ptr<Zorun::AttachmentFunction>& function) {
    // A dynamic cast of an empty pointer is empty too, so null input falls through both tests to
    // None without a check of its own.
    if (auto getting = std::dynamic_pointer_cast<Zorun::AttachmentGettingFunction>(function)) {
        return P_Zorun_AttachmentGettingFunction_new(std::move(getting));
    }
    if (auto mutating = std::dynamic_pointer_cast<Zorun::AttachmentMutatingFunction>(function)) {
        return P_Zorun_AttachmentMutatingFunction_new(std::move(mutating));
    }
    Py_RETURN_NONE;
}

// The first class of the list whose core class the object has makes the object.
#define P_ZORUN_WRAP_ZLM_CLASS(Name)                                     \
    if (auto typed = std::dynamic_pointer_cast<Zorun::Name>(object)) { \
        return P_Zorun_##Name##_new(std::move(typed));                 \
    }

// The order of the class list matters wherever one core class derives from another: the derived
// one has to stand first, or the base would match it.
PyObject* wrapZLMType(const std::shared_ptr<Zorun::ZLMType>& object) {
    P_ZORUN_ZLM_TYPE_CLASSES(P_ZORUN_WRAP_ZLM_CLASS)
    Py_RETURN_NONE;
}

PyObject* wrapZLMTypes(const std::vector<std::shared_ptr<Zorun::ZLMType>>& types) {
    return wrappingList(types, &wrapZLMType);
}

PyObject* wrapZLMLiteral(const std::shared_ptr<Zorun::ZLMLiteral>& object) {
    P_ZORUN_ZLM_LITERAL_CLASSES(P_ZORUN_WRAP_ZLM_CLASS)
    Py_RETURN_NONE;
}

// As with opcodes, an unknown or empty literal becomes a None item and keeps its place.
PyObject* wrapZLMLiterals(const std::vector<std::shared_ptr<Zorun::ZLMLiteral>>& literals) {
    return wrappingList(literals, &wrapZLMLiteral);
}

#undef P_ZORUN_WRAP_ZLM_CLASS

}  // namespace P_Zorun
