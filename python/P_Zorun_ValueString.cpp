// zlzorun.ValueString: an immutable UTF-8 text, seamless with a Python str.
#include "P_Zorun_Registrations.h"
#include "P_Zorun_ValueClasses.h"
#include "P_Zorun_ValueProtocol.h"

namespace P_ZorunValueString {

struct ValueStringTraits : P_Zorun::ValueClassTraits<ValueStringTraits, Zorun::ValueString> {
    static constexpr const char* name = "zlzorun.ValueString";
    static constexpr const char* doc =
        "A class used to represent a value of type string.\nSeamless with a Python str.\n\n"
        "Or use Value.create(Type.STRING [, initial_value]).";
    static constexpr const char* keyword = "value";
    static constexpr const char* constructorFormat = "|O:ValueString";
    static constexpr const char* root = "P_Zorun_ValueString.tp_new";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a string or raise.";

    static std::shared_ptr<Zorun::ValueString> defaultValue() { return Zorun::ValueString::emptyValue(); }
    static std::shared_ptr<Zorun::ValueString> decode(P_ZorunDecoder::Path& path, PyObject* object) {
        return P_ZorunDecoder::decodeString(path, object);
    }
    static PyObject* encode(const Zorun::ValueString& value) { return P_Zorun::encodeString(value.text()); }

    static int addConstants(PyObject* type) {
        return P_Zorun::setValueConstant<ValueStringTraits>(type, "EMPTY", &Zorun::ValueString::emptyValue);
    }

    static void addOwnSlots(std::vector<PyType_Slot>& slots) {
        static std::vector<PyMethodDef> methods = P_Zorun::ValueProtocol<ValueStringTraits>::standardTable({
            P_Zorun::encodedEntry<ValueStringTraits>("encoded($self)\n--\n\nReturn a Python str."),
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&P_Zorun::decodingConstructor<ValueStringTraits>)});
        slots.push_back({Py_tp_methods, methods.data()});
    }
};

using ValueStringClass = P_Zorun::Class<ValueStringTraits>;

}  // namespace P_ZorunValueString

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueString, P_ZorunValueString::ValueStringClass)

int P_Zorun_ValueString_register(PyObject* module) { return P_ZorunValueString::ValueStringClass::registerIn(module); }
