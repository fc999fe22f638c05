// zlzorun.ValueString: an immutable UTF-8 text, seamless with a Python str.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

namespace P_ZorunValueString {

// Tells the shared class template how a text value is defaulted, decoded from a Python object,
// encoded back to a str and given its slots. The shared decoding constructor takes these traits as
// its parameter, and the alias after the struct turns them into the class that gets registered.
// Nothing here changes a text once it is held: the one method added, encoded, just reads it.
struct ValueStringTraits : P_Zorun::ValueClassTraits<ValueStringTraits, Zorun::ValueString> {
    P_ZORUN_DECODING_VALUE_CLASS_NAMES(String, "value")
    static constexpr const char* doc =
        "A class used to represent a value of type string.\nSeamless with a Python str.\n\n"
        "Or use Value.create(Type.STRING [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a string or raise.";

    static std::shared_ptr<Zorun::ValueString> defaultValue() { return Zorun::ValueString::emptyValue(); }
    static constexpr auto decode = &P_ZorunDecoder::decodeString;
    static PyObject* encode(const Zorun::ValueString& value) { return P_Zorun::encodeString(value.text()); }

    static int addConstants(PyObject* type) {
        // The address of emptyValue is passed, the same function that defaultValue calls, so EMPTY
        // and a default value come from one source.
        return P_Zorun::setValueConstant<ValueStringTraits>(type, "EMPTY", &Zorun::ValueString::emptyValue);
    }

    static void addOwnSlots(std::vector<PyType_Slot>& slots) {
        P_Zorun::addStandardSlots<ValueStringTraits>(slots, &P_Zorun::decodingConstructor<ValueStringTraits>, {
            P_Zorun::encodedEntry<ValueStringTraits>("encoded($self)\n--\n\nReturn a Python str."),
        });
    }
};

using ValueStringClass = P_Zorun::Class<ValueStringTraits>;

}  // namespace P_ZorunValueString

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueString, P_ZorunValueString::ValueStringClass)

int P_Zorun_ValueString_register(PyObject* module) { return P_ZorunValueString::ValueStringClass::registerIn(module); }
