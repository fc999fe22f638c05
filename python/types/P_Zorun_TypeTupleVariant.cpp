// zlzorun.TypeTuple and zlzorun.TypeVariant: the types of an ordered list of member
// types, built from any sequence of wrapped types.
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

namespace TupleVariantProtocol = P_Zorun::TypeProtocol;

using TupleVariantMembers = std::vector<std::shared_ptr<Zorun::Type>>;

// The most members reserved before any is read.
constexpr Py_ssize_t TupleVariantReserved = 256;

// The types of the sequence's items, in order; empty with the Python error set when
// the length or an item cannot be taken or an item is no type (RuntimeError).
std::optional<TupleVariantMembers> tupleVariantMembers(PyObject* sequence) {
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        return std::nullopt;
    }
    // The length is the sequence's own word: it sizes no allocation up front, so that a
    // sequence claiming more items than it has fails on its first missing item.
    TupleVariantMembers members;
    members.reserve(static_cast<std::size_t>(std::min<Py_ssize_t>(length, TupleVariantReserved)));
    for (Py_ssize_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef item(PySequence_GetItem(sequence, index));
        if (!item) {
            return std::nullopt;
        }
        std::shared_ptr<Zorun::Type> member = P_Zorun::unwrapType(item.get());
        if (!member) {
            return std::nullopt;
        }
        members.push_back(std::move(member));
    }
    return members;
}

// The one types argument; null with the parser's error or with TypeError (the message
// with the object's class name) for an object that is no sequence.
PyObject* tupleVariantSequence(PyObject* args, PyObject* kwargs, const char* notSequence) {
    static const char* keywords[] = {"types", nullptr};
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O", const_cast<char**>(keywords), &sequence)) {
        return nullptr;
    }
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, notSequence, Py_TYPE(sequence)->tp_name);
        return nullptr;
    }
    return sequence;
}

// Collects the members and builds the type, inside the exception translation since
// collecting allocates.
template <typename Kind>
PyObject* tupleVariantConstruct(PyTypeObject* type, PyObject* sequence) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::optional<TupleVariantMembers> members = tupleVariantMembers(sequence);
        if (!members) {
            return nullptr;
        }
        return P_Zorun::Class<Kind>::construct(type, [&] { return Kind::Core::make(std::move(*members)); });
    });
}

template <typename Kind>
PyObject* tupleVariantTypes(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::wrapTypes(Kind::core(self)->types()); });
}

template <typename Kind>
std::vector<PyMethodDef>& tupleVariantMethods(const char* castDoc) {
    static std::vector<PyMethodDef> methods = TupleVariantProtocol::methodTable({
        TupleVariantProtocol::protocolMethods<Kind>(),
        {
            {"types", tupleVariantTypes<Kind>, METH_NOARGS, "types($self)\n--\n\nReturn the list of types."},
            TupleVariantProtocol::castMethod<Kind>(castDoc),
        },
    });
    return methods;
}

struct TypeTupleTraits : TupleVariantProtocol::HeldKind<TypeTupleTraits, Zorun::TypeTuple> {
    static constexpr const char* name = "zlzorun.TypeTuple";
    static constexpr const char* doc = "TypeTuple(types)\n--\n\nA class used to represent a tuple<T0, ...> type.";

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        PyObject* const sequence = tupleVariantSequence(args, kwargs, "types must be seq, not %s");
        if (sequence == nullptr) {
            return nullptr;
        }
        return tupleVariantConstruct<TypeTupleTraits>(type, sequence);
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        TupleVariantProtocol::addTypeSlots<TypeTupleTraits>(
            slots, tupleVariantMethods<TypeTupleTraits>(
                "cast($self, type)\n--\n\nReturn a type tuple<T0, ...> or raise."));
    }
};

struct TypeVariantTraits : TupleVariantProtocol::HeldKind<TypeVariantTraits, Zorun::TypeVariant> {
    static constexpr const char* name = "zlzorun.TypeVariant";
    static constexpr const char* doc = "TypeVariant(types)\n--\n\nA class used to represent a variant<T0, ...> type.";

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        PyObject* const sequence = tupleVariantSequence(args, kwargs, "types must be a sequence, not %s");
        if (sequence == nullptr) {
            return nullptr;
        }
        const Py_ssize_t length = PySequence_Size(sequence);
        if (length < 0) {
            return nullptr;
        }
        if (length == 0) {
            PyErr_SetString(PyExc_TypeError, "variant requires at least one type");
            return nullptr;
        }
        return tupleVariantConstruct<TypeVariantTraits>(type, sequence);
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        TupleVariantProtocol::addTypeSlots<TypeVariantTraits>(
            slots,
            tupleVariantMethods<TypeVariantTraits>(
                "cast($self, type)\n--\n\nReturn a type variant<T0, ...> or raise."));
    }
};

using TypeTupleClass = P_Zorun::Class<TypeTupleTraits>;
using TypeVariantClass = P_Zorun::Class<TypeVariantTraits>;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(TypeTuple, TypeTupleClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeTuple, TypeTupleClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeVariant, TypeVariantClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeVariant, TypeVariantClass)

int P_Zorun_TypeTuple_register(PyObject* module) { return TypeTupleClass::registerIn(module); }
int P_Zorun_TypeVariant_register(PyObject* module) { return TypeVariantClass::registerIn(module); }
