// The nineteen type classes without parameters, zlzorun.TypeVoid ... zlzorun.TypeBlob,
// zlzorun.TypeAny and zlzorun.TypeAnyConcept: their objects hold nothing and stand for
// the process-wide instance of their kind. One template serves them all; they differ
// only in blob's representation, which also takes its name space by position, and in
// the type_name docstring of int64 and uuid.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

#include "core/foundation/Zorun_Ascii.h"
#include "core/foundation/Zorun_Formatting.h"

#include <string>

namespace {

namespace PrimitivesProtocol = P_Zorun::TypeProtocol;

// "Type<Kind>()\n--\n\nA class used to represent the <keyword> type.\n\nUse the static
// property Type.<KEYWORD>.", kept for the life of the process. Made on first use, at
// registration, since the keywords are not ready while static objects are built.
template <Zorun::TypeCode Code>
const char* primitiveTypeDoc(const char* className) {
    static const std::string doc = [className] {
        const std::string keyword = Zorun::dataTypeName(Code);
        std::string attribute = keyword;
        for (char& character : attribute) {
            character = Zorun::Ascii::toUpper(character);
        }
        return std::string(className) + "()\n--\n\nA class used to represent the " + keyword +
               " type.\n\nUse the static property Type." + attribute + ".";
    }();
    return doc.c_str();
}

// Makes a new object and looks at none of the arguments.
PyObject* primitiveTypeConstruct(PyTypeObject* type, PyObject*, PyObject*) { return type->tp_alloc(type, 0); }

template <typename Self, typename CoreType, Zorun::TypeCode Code>
struct PrimitiveTypeTraits : PrimitivesProtocol::SingletonKind<CoreType> {
    static void addSlots(std::vector<PyType_Slot>& slots) {
        constexpr auto parsing = Code == Zorun::TypeCode::Blob ? PrimitivesProtocol::NameSpaceParsing::Positional
                                                               : PrimitivesProtocol::NameSpaceParsing::KeywordOnly;
        constexpr bool capitalised = Code == Zorun::TypeCode::Int64 || Code == Zorun::TypeCode::UUId;
        static std::vector<PyMethodDef> methods = PrimitivesProtocol::methodTable({
            PrimitivesProtocol::protocolMethods<Self, parsing>(),
            {PrimitivesProtocol::typeNameMethod<Self>(capitalised ? "type_name($self)\n--\n\nReturn A TypeName."
                                                                  : PrimitivesProtocol::TypeNameDoc)},
        });
        for (PyType_Slot& slot : slots) {
            if (slot.slot == Py_tp_doc) {
                slot.pfunc = const_cast<char*>(primitiveTypeDoc<Code>(Self::className));
            }
        }
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&primitiveTypeConstruct)});
        PrimitivesProtocol::addTypeSlots<Self>(slots, methods);
    }
};

#define P_ZORUN_PRIMITIVE_TYPE_CLASS_Singleton(Kind)                                                          \
    struct Type##Kind##Traits                                                                              \
        : PrimitiveTypeTraits<Type##Kind##Traits, Zorun::Type##Kind, Zorun::TypeCode::Kind> {               \
        static constexpr const char* name = "zlzorun.Type" #Kind;                                           \
        static constexpr const char* className = "Type" #Kind;                                              \
        static constexpr const char* doc = ""; /* replaced by addSlots */                                   \
    };                                                                                                      \
    using Type##Kind##Class = P_Zorun::Class<Type##Kind##Traits>;
#define P_ZORUN_PRIMITIVE_TYPE_CLASS_Held(Kind)
#define P_ZORUN_PRIMITIVE_TYPE_CLASS(Kind, Holding) P_ZORUN_PRIMITIVE_TYPE_CLASS_##Holding(Kind)
P_ZORUN_TYPE_CLASSES(P_ZORUN_PRIMITIVE_TYPE_CLASS)
#undef P_ZORUN_PRIMITIVE_TYPE_CLASS

}  // namespace

#define P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS_Singleton(Kind)                                          \
    P_ZORUN_BARE_CLASS_FUNCTIONS(Type##Kind, Type##Kind##Class)                                 \
    P_ZORUN_TYPE_CLASS_ADOPT(Type##Kind, Type##Kind##Class)                                     \
    int P_Zorun_Type##Kind##_register(PyObject* module) { return Type##Kind##Class::registerIn(module); }
#define P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS_Held(Kind)
#define P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS(Kind, Holding) P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS_##Holding(Kind)
P_ZORUN_TYPE_CLASSES(P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS)
#undef P_ZORUN_PRIMITIVE_TYPE_FUNCTIONS
