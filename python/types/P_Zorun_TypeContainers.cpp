// The classes of the types of one element type, zlzorun.TypeOptional, TypeVector,
// TypeSet and TypeXArray, and of zlzorun.TypeMap: built from wrapped types, with
// accessors of their member types and of the derived types the core builds with them.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

namespace {

namespace ContainersProtocol = P_Zorun::TypeProtocol;

// The texts of one container class.
struct ContainerTypeDocs {
    const char* elementType;
    const char* cast;
};

template <typename Self, Zorun::TypeCode Code>
struct ContainerTypeTraits : ContainersProtocol::HeldKind<Self, Zorun::TypeContainerOf<Code>> {
    using Core = Zorun::TypeContainerOf<Code>;

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        return ContainersProtocol::constructFromTypes<Self, 1>(type, args, kwargs, {"element_type", nullptr});
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        std::vector<PyMethodDef> own = {ContainersProtocol::memberTypeMethod<Self, &Core::elementType>(
            "element_type", Self::docs.elementType)};
        if constexpr (Code == Zorun::TypeCode::Set || Code == Zorun::TypeCode::XArray) {
            own.push_back(ContainersProtocol::memberTypeMethod<Self, &Core::elementsType>(
                "elements_type", "elements_type($self)\n--\n\nReturn the type for elements."));
        }
        own.push_back(ContainersProtocol::castMethod<Self>(Self::docs.cast));
        static std::vector<PyMethodDef> methods =
            ContainersProtocol::methodTable({ContainersProtocol::protocolMethods<Self>(), own});
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        ContainersProtocol::addTypeSlots<Self>(slots, methods);
    }
};

constexpr const char* ContainerElementTypeDoc = "element_type($self)\n--\n\nReturn the element type.";

struct TypeOptionalTraits : ContainerTypeTraits<TypeOptionalTraits, Zorun::TypeCode::Optional> {
    static constexpr const char* name = "zlzorun.TypeOptional";
    static constexpr const char* doc =
        "TypeOptional(element_type)\n--\n\nA class used to represent an optional<element_type> type.";
    static constexpr ContainerTypeDocs docs = {
        ContainerElementTypeDoc, "cast($self, type)\n--\n\nReturn the type optional<element_type> or raise."};
};

struct TypeVectorTraits : ContainerTypeTraits<TypeVectorTraits, Zorun::TypeCode::Vector> {
    static constexpr const char* name = "zlzorun.TypeVector";
    static constexpr const char* doc =
        "TypeVector(element_type)\n--\n\nA class used to represent a vector<element_type> type.";
    static constexpr ContainerTypeDocs docs = {ContainerElementTypeDoc,
                                               "cast($self, type)\n--\n\nReturn a type vector<element_type> or raise."};
};

struct TypeSetTraits : ContainerTypeTraits<TypeSetTraits, Zorun::TypeCode::Set> {
    static constexpr const char* name = "zlzorun.TypeSet";
    static constexpr const char* doc =
        "TypeSet(element_type)\n--\n\nA class used to represent a set<element_type> type.";
    static constexpr ContainerTypeDocs docs = {ContainerElementTypeDoc,
                                               "cast($self, type)\n--\n\nReturn the type set<element_type> or raise."};
};

struct TypeXArrayTraits : ContainerTypeTraits<TypeXArrayTraits, Zorun::TypeCode::XArray> {
    static constexpr const char* name = "zlzorun.TypeXArray";
    static constexpr const char* doc =
        "TypeXArray(element_type)\n--\n\nA class used to represent a xarray<element_type> type.";
    static constexpr ContainerTypeDocs docs = {"element_type($self)\n--\n\nReturn the type.",
                                               "cast($self, type)\n--\n\nReturn a type xarray<element_type> or raise."};
};

struct TypeMapTraits : ContainersProtocol::HeldKind<TypeMapTraits, Zorun::TypeMap> {
    static constexpr const char* name = "zlzorun.TypeMap";
    static constexpr const char* doc =
        "TypeMap(key_type, element_type)\n--\n\nA class used to represent a map<element_type> type.";

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        return ContainersProtocol::constructFromTypes<TypeMapTraits, 2>(type, args, kwargs,
                                                                        {"key_type", "element_type", nullptr});
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        using Map = Zorun::TypeMap;
        static std::vector<PyMethodDef> methods = ContainersProtocol::methodTable({
            ContainersProtocol::protocolMethods<TypeMapTraits>(),
            {
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::keyType>(
                    "key_type", "key_type($self)\n--\n\nReturn the KeyType."),
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::elementType>("element_type",
                                                                                       ContainerElementTypeDoc),
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::itemType>(
                    "item_type", "item_type($self)\n--\n\nReturn the type for item."),
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::itemsType>(
                    "items_type", "items_type($self)\n--\n\nReturn the type for items."),
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::keysType>(
                    "keys_type", "keys_type($self)\n--\n\nReturn the type for keys."),
                ContainersProtocol::memberTypeMethod<TypeMapTraits, &Map::valuesType>(
                    "values_type", "values_type($self)\n--\n\nReturn the type for values."),
                ContainersProtocol::castMethod<TypeMapTraits>(
                    "cast($self, type)\n--\n\nReturn the type map<key_type, element_type> or raise."),
            },
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        ContainersProtocol::addTypeSlots<TypeMapTraits>(slots, methods);
    }
};

using TypeOptionalClass = P_Zorun::Class<TypeOptionalTraits>;
using TypeVectorClass = P_Zorun::Class<TypeVectorTraits>;
using TypeSetClass = P_Zorun::Class<TypeSetTraits>;
using TypeXArrayClass = P_Zorun::Class<TypeXArrayTraits>;
using TypeMapClass = P_Zorun::Class<TypeMapTraits>;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(TypeOptional, TypeOptionalClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeOptional, TypeOptionalClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeVector, TypeVectorClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeVector, TypeVectorClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeSet, TypeSetClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeSet, TypeSetClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeXArray, TypeXArrayClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeXArray, TypeXArrayClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeMap, TypeMapClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeMap, TypeMapClass)

int P_Zorun_TypeOptional_register(PyObject* module) { return TypeOptionalClass::registerIn(module); }
int P_Zorun_TypeVector_register(PyObject* module) { return TypeVectorClass::registerIn(module); }
int P_Zorun_TypeSet_register(PyObject* module) { return TypeSetClass::registerIn(module); }
int P_Zorun_TypeXArray_register(PyObject* module) { return TypeXArrayClass::registerIn(module); }
int P_Zorun_TypeMap_register(PyObject* module) { return TypeMapClass::registerIn(module); }
