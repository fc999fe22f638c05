// zlzorun.ValueVariant: a value of one of the alternatives of a variant type, unwrapped
// and replaced; seamless with any Python object that one of the alternatives takes.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"

namespace P_ZorunValueVariant {

// Binds variant values to Python, with one method to take the content out and one to put new
// content in. A new content is decoded either against a type the caller names or against the
// variant's alternatives, then tested for containing the variant, and only then stored. The
// remaining behaviour, such as construction from a type and an initial value, comes from the
// shared composite class that these traits parameterise.
struct ValueVariantTraits : P_Zorun::CompositeTraits<ValueVariantTraits, Zorun::ValueVariant> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Variant, "type_variant")
    static constexpr const char* doc =
        "ValueVariant(type_variant, initial_value).\nA class used to represent a value of type variant<T0, ...>.\n"
        "Seamless with a Python object compatible with the variant's types.\n\n"
        "Or use Value.create(type_variant [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a variant<T0, ...> or raise.";
    static constexpr const char* typeAccessorDoc = "type_variant($self)\n--\n\nReturn the type variant<T0, ...>.";

    static std::shared_ptr<Zorun::TypeVariant> typeOf(const Zorun::ValueVariant& value) {
        return value.typeVariant();
    }
    static std::shared_ptr<Zorun::ValueVariant> defaultValue(const std::shared_ptr<Zorun::TypeVariant>& type) {
        return Zorun::ValueVariant::cast(Zorun::Value::create(type));
    }
    // The function that makes the Python object for a variant type, handed to the shared composite
    // code as a constant.
    static constexpr auto typeNew = &P_Zorun_TypeVariant_new;

    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using Variant = P_Zorun::Composite<ValueVariantTraits>;
using ValueVariantClass = Variant::ClassType;

// Gives a reference to the held pointer; the variant stays owned by the Python object.
const std::shared_ptr<Zorun::ValueVariant>& variantOf(PyObject* self) noexcept { return ValueVariantClass::held(self); }

// encoded may also be given by position.
PyObject* variantUnwrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|p:unwrap", const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    // The flag picks the form of the result: true asks for the encoded Python object, false for
    // the value wrapped in its class.
    return P_Zorun::guardObject([&] { return P_Zorun::wrapOrEncodeValue(variantOf(self)->unwrap(), encoded != 0); });
}

// With a type (None is no type), the value is decoded against it; without one, the
// alternative is found as the variant decoder finds it. Either way the value is
// complete before the held one is replaced.
PyObject* variantWrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", "type", nullptr};
    PyObject* object = nullptr;
    PyObject* typeObject = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:wrap", const_cast<char**>(keywords), &object, &typeObject)) {
        return nullptr;
    }
    std::shared_ptr<Zorun::Type> type;
    // A null typeObject means that the argument was left out. Anything given, None included, goes
    // to unwrapType, and a null result ends the call before the value is looked at.
    if (typeObject != nullptr) {
        type = P_Zorun::unwrapType(typeObject);
        if (!type) {
            return nullptr;
        }
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVariant>& variant = variantOf(self);
        P_ZorunDecoder::Path path{"wrap"};
        // decodeVariant gives a whole variant, so its content is unwrapped again: wrap below takes
        // the bare value in both cases. For a variant<int32, string> and no type, "a" is decoded
        // to a variant that holds a string, and that string is what gets stored.
        std::shared_ptr<Zorun::Value> value =
            type ? P_ZorunDecoder::decode(path, object, type)
                 : P_ZorunDecoder::decodeVariant(path, object, variant->typeVariant())->unwrap();
        // With an alternative that can itself hold variants, the new content could contain this
        // variant, and storing it would close a cycle of shared pointers.
        P_Zorun::refuseSelfContainment(value, *variant);
        // Whether a value of the named type fits one of the alternatives is not tested here; the
        // value goes to wrap as it is, inside the guard.
        variant->wrap(std::move(value));
        Py_RETURN_NONE;
    });
}

void ValueVariantTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static, since the class goes on using the table after this function returns.
    static const std::vector<PyMethodDef> methods = Variant::table({}, {
        {"unwrap", P_Zorun::withKeywords(variantUnwrap), METH_VARARGS | METH_KEYWORDS,
         "unwrap($self, *, encoded=True)\n--\n\nReturn the value or raise."},
        {"wrap", P_Zorun::withKeywords(variantWrap), METH_VARARGS | METH_KEYWORDS,
         "wrap($self, value, type=None)\n--\n\nwrap a value."},
    });
    Variant::addSlots(slots, &P_Zorun::typedConstructor<ValueVariantTraits>, methods);
}

}  // namespace P_ZorunValueVariant

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueVariant, P_ZorunValueVariant::ValueVariantClass)

int P_Zorun_ValueVariant_register(PyObject* module) {
    return P_ZorunValueVariant::ValueVariantClass::registerIn(module);
}
