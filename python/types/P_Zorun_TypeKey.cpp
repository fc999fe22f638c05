// zlzorun.TypeKey: key<E>, the one parameterised type whose element is a concept, a
// club or any_concept.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

namespace {

namespace KeyProtocol = P_Zorun::TypeProtocol;

// Gives Python the key type with its single element type, mostly by choosing pieces of the shared
// type protocol. Construction unwraps the one argument and lets the core build the type; the
// object then holds a shared pointer that the accessors read through core(). addSlots joins the
// common methods with those special to keys, and adds the constructor beside the common repr and
// comparison.
struct TypeKeyTraits : KeyProtocol::HeldKind<TypeKeyTraits, Zorun::TypeKey> {
    static constexpr const char* name = "zlzorun.TypeKey";
    static constexpr const char* doc =
        "TypeKey(element_type)\n--\n\nA class used to represent a key<element_type> type where element_type\n"
        "is a concept, club or any_concept.";

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        // Count is 1, so the keyword array has two entries: the name and the null that ends it for
        // Python's parser. An argument that is no wrapped type raises before an object is
        // allocated.
        return KeyProtocol::constructFromTypes<TypeKeyTraits, 1>(type, args, kwargs, {"element_type", nullptr});
    }

    // Whether the element is of the kind the accessor names.
    template <bool (Zorun::TypeKey::*Test)() const noexcept>
    static PyObject* elementIs(PyObject* self, PyObject*) {
        // The test is a template argument, so each accessor gets a plain function of its own whose
        // address fits a method table.
        return P_Zorun::guardObject([&] { return P_Zorun::encodeBool((*core(self).*Test)()); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        static std::vector<PyMethodDef> methods = KeyProtocol::methodTable({
            KeyProtocol::protocolMethods<TypeKeyTraits>(),
            {
                KeyProtocol::memberTypeMethod<TypeKeyTraits, &Zorun::TypeKey::elementType>(
                    "element_type", "element_type($self)\n--\n\nReturn the element type."),
                KeyProtocol::castMethod<TypeKeyTraits>(
                    "cast($self, type)\n--\n\nReturn the type key<element_type> or raise."),
                {"is_concept", elementIs<&Zorun::TypeKey::isConcept>, METH_NOARGS,
                 "is_concept($self)\n--\n\nReturn True if element_type is a concept."},
                {"is_club", elementIs<&Zorun::TypeKey::isClub>, METH_NOARGS,
                 "is_club($self)\n--\n\nReturn True if element_type is a club."},
                {"is_any_concept", elementIs<&Zorun::TypeKey::isAnyConcept>, METH_NOARGS,
                 "is_any_concept($self)\n--\n\nReturn True if element_type is any_concept."},
            },
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        KeyProtocol::addTypeSlots<TypeKeyTraits>(slots, methods);
    }
};

using TypeKeyClass = P_Zorun::Class<TypeKeyTraits>;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(TypeKey, TypeKeyClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeKey, TypeKeyClass)

int P_Zorun_TypeKey_register(PyObject* module) { return TypeKeyClass::registerIn(module); }
