// zlzorun.ValueBool: the two bool values, seamless with a Python bool.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/foundation/Zorun_NumberParser.h"

namespace P_ZorunValueBool {

// Supplies the bool-specific parts of a value class: a default, a decoder from Python objects, a
// parser from text and an encoder back to a Python bool. The shared templates combine these into
// the constructor, try_parse and encoded, so no method body is written out here.
struct ValueBoolTraits : P_Zorun::ValueClassTraits<ValueBoolTraits, Zorun::ValueBool> {
    P_ZORUN_DECODING_VALUE_CLASS_NAMES(Bool, "value")
    static constexpr const char* doc =
        "ValueBool(value)\n--\n\nA class used to represent a value of type bool.\nSeamless with a Python bool.\n\n"
        "Or use Value.create(Type.BOOL [, True|False]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a bool or raise.";

    // The default comes from the same function as the FALSE constant below.
    static std::shared_ptr<Zorun::ValueBool> defaultValue() { return Zorun::ValueBool::falseValue(); }
    static constexpr auto decode = &P_ZorunDecoder::decodeBool;
    // The try form of the parser reports unreadable text through its result, which madeFrom passes
    // on, so Python sees None and not an exception.
    static std::shared_ptr<Zorun::ValueBool> parse(const std::string& text) {
        return P_Zorun::madeFrom<Zorun::ValueBool>(Zorun::NumberParser::tryParseBool(text));
    }
    static PyObject* encode(const Zorun::ValueBool& value) { return P_Zorun::encodeBool(value.value()); }

    // Gives 1 only when both constants were set; if TRUE fails, FALSE is not attempted. The
    // functions themselves are passed, not the values they return.
    static int addConstants(PyObject* type) {
        return P_Zorun::setValueConstant<ValueBoolTraits>(type, "TRUE", &Zorun::ValueBool::trueValue) &&
               P_Zorun::setValueConstant<ValueBoolTraits>(type, "FALSE", &Zorun::ValueBool::falseValue);
    }

    static void addOwnSlots(std::vector<PyType_Slot>& slots) {
        // The table holds only bool-specific entries; the constructor is the shared decoding one,
        // which relies on decode and defaultValue above.
        P_Zorun::addStandardSlots<ValueBoolTraits>(slots, &P_Zorun::decodingConstructor<ValueBoolTraits>, {
            P_Zorun::tryParseEntry<ValueBoolTraits>("try_parse($self, string)\n--\n\nReturn a bool or None."),
            P_Zorun::encodedEntry<ValueBoolTraits>("encoded($self)\n--\n\nReturn a Python bool."),
        });
    }
};

using ValueBoolClass = P_Zorun::Class<ValueBoolTraits>;

}  // namespace P_ZorunValueBool

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueBool, P_ZorunValueBool::ValueBoolClass)

int P_Zorun_ValueBool_register(PyObject* module) { return P_ZorunValueBool::ValueBoolClass::registerIn(module); }
