// The ten number classes zlzorun.ValueUInt8 ... ValueInt64, ValueFloat and
// ValueDouble: one family over the table below, seamless with Python int and float.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/foundation/Zorun_NumberParser.h"

namespace P_ZorunValueNumbers {

// The shared zero and one of a number class (the unsigned classes name them
// zeroValue and oneValue).
template <typename Core>
std::shared_ptr<Core> numberZero() {
    // The test asks whether Core::zeroValue() compiles, and the branch not chosen is discarded, so
    // a class needs only one of the two names. ValueUInt8 takes this branch and ValueInt8 the
    // other.
    if constexpr (requires { Core::zeroValue(); }) {
        return Core::zeroValue();
    } else {
        return Core::zero();
    }
}

// Tested by its own name and not by the answer for zero. Like numberZero it gives a plain function
// whose address setValueConstant can take, whichever name the core class uses.
template <typename Core>
std::shared_ptr<Core> numberOne() {
    if constexpr (requires { Core::oneValue(); }) {
        return Core::oneValue();
    } else {
        return Core::one();
    }
}

// What the ten classes share; Self adds the names, docs and conversions of its row.
template <typename Self, typename CoreValue>
struct NumberTraits : P_Zorun::ValueClassTraits<Self, CoreValue> {
    // ValueInt8() and ValueInt8(None) both come here and hold the same core value as
    // ValueInt8.ZERO, whereas ValueInt8(0) goes through decode.
    static std::shared_ptr<CoreValue> defaultValue() { return numberZero<CoreValue>(); }

    // ZERO and ONE; then INF, NEG_INF and NAN for float and double.
    static int addConstants(PyObject* type) {
        // The chain stops at the first constant that fails, so its Python error stays pending and
        // no further Python call is made on top of it.
        if (!P_Zorun::setValueConstant<Self>(type, "ZERO", &numberZero<CoreValue>) ||
            !P_Zorun::setValueConstant<Self>(type, "ONE", &numberOne<CoreValue>)) {
            return 0;
        }
        // The presence of inf() stands for all three special values: a core class that has it must
        // also have negInf() and nan(). The integer classes have none and go straight to the final
        // return.
        if constexpr (requires { CoreValue::inf(); }) {
            return P_Zorun::setValueConstant<Self>(type, "INF", &CoreValue::inf) &&
                   P_Zorun::setValueConstant<Self>(type, "NEG_INF", &CoreValue::negInf) &&
                   P_Zorun::setValueConstant<Self>(type, "NAN", &CoreValue::nan);
        }
        return 1;
    }

    // Self is still incomplete when this base is instantiated. Its docs, parse and encode can be
    // named here because a member function's body is instantiated only when used, after the
    // derived traits are complete.
    static void addOwnSlots(std::vector<PyType_Slot>& slots) {
        P_Zorun::addStandardSlots<Self>(slots, &P_Zorun::decodingConstructor<Self>, {
            P_Zorun::tryParseEntry<Self>(Self::tryParseDoc),
            P_Zorun::encodedEntry<Self>(Self::encodedDoc),
        });
    }
};

// Kind, type name, its article, constructor keyword, Python class it is seamless
// with, Type constant, the stop that ends the class doc.
#define P_ZORUN_NUMBER_VALUE_CLASSES(X)                                   \
    X(UInt8, "uint8", "an", "initial_value", "int", "UINT8", ".")         \
    X(UInt16, "uint16", "an", "value", "int", "UINT16", ".")              \
    X(UInt32, "uint32", "an", "initial_value", "int", "UINT32", ".")      \
    X(UInt64, "uint64", "an", "initial_value", "int", "UINT64", ".")      \
    X(Int8, "int8", "an", "initial_value", "int", "INT8", ".")            \
    X(Int16, "int16", "an", "initial_value", "int", "INT16", ".")         \
    X(Int32, "int32", "an", "initial_value", "int", "INT32", ".")         \
    X(Int64, "int64", "an", "initial_value", "int", "INT64", ".")         \
    X(Float, "float", "a", "initial_value", "float", "FLOAT", ".")        \
    X(Double, "double", "a", "initial_value", "float", "DOUBLE", "")

// Turns a table row into a traits struct and its class alias. The Int8 row gives ValueInt8Traits
// and ValueInt8Class, wired to decodeInt8, tryParseInt8 and encodeInt8, so a new row needs
// functions of those names. Keyword is the real argument name as well as doc text:
// ValueUInt16(value=3) but ValueInt16(initial_value=3). Text that does not parse gives a null
// pointer from parse, which try_parse turns into None.
#define P_ZORUN_NUMBER_TRAITS(Kind, TypeName, Article, Keyword, Seamless, Constant, Stop)                          \
    struct Value##Kind##Traits : NumberTraits<Value##Kind##Traits, Zorun::Value##Kind> {                           \
        P_ZORUN_DECODING_VALUE_CLASS_NAMES(Kind, Keyword)                                                          \
        static constexpr const char* doc = "Value" #Kind "(" Keyword "=None)\n--\n\n"                              \
                                           "A class used to represent a value of type " TypeName ".\n"             \
                                           "Seamless with a Python " Seamless ".\n\n"                              \
                                           "Or use Value.create(Type." Constant " [, initial_value])" Stop;        \
        static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn " Article " " TypeName " or raise."; \
        static constexpr const char* tryParseDoc =                                                                 \
            "try_parse($self, string)\n--\n\nReturn " Article " " TypeName " or None.";                            \
        static constexpr const char* encodedDoc = "encoded($self)\n--\n\nReturn a Python " Seamless ".";           \
        static constexpr auto decode = &P_ZorunDecoder::decode##Kind;                                              \
        static std::shared_ptr<Zorun::Value##Kind> parse(const std::string& text) {                                \
            return P_Zorun::madeFrom<Zorun::Value##Kind>(Zorun::NumberParser::tryParse##Kind(text));                \
        }                                                                                                          \
        static PyObject* encode(const Zorun::Value##Kind& value) { return P_Zorun::encode##Kind(value.value()); } \
    };                                                                                                             \
    using Value##Kind##Class = P_Zorun::Class<Value##Kind##Traits>;
// Expanded inside the namespace; the table itself stays defined because it is needed once more
// below.
P_ZORUN_NUMBER_VALUE_CLASSES(P_ZORUN_NUMBER_TRAITS)
#undef P_ZORUN_NUMBER_TRAITS

}  // namespace P_ZorunValueNumbers

// Only the kind matters here, so the row's other six columns are swallowed by the variadic
// parameter.
#define P_ZORUN_NUMBER_FUNCTIONS(Kind, ...)                                                    \
    P_ZORUN_HELD_CLASS_FUNCTIONS(Value##Kind, P_ZorunValueNumbers::Value##Kind##Class)         \
    int P_Zorun_Value##Kind##_register(PyObject* module) {                                     \
        return P_ZorunValueNumbers::Value##Kind##Class::registerIn(module);                    \
    }
// Expanded outside the namespace, so each row's register function, such as
// P_Zorun_ValueInt8_register, has a global name.
P_ZORUN_NUMBER_VALUE_CLASSES(P_ZORUN_NUMBER_FUNCTIONS)
#undef P_ZORUN_NUMBER_FUNCTIONS
#undef P_ZORUN_NUMBER_VALUE_CLASSES
