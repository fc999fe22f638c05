#pragma once

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/types/P_Zorun_NameClasses.h"

#include "core/types/Zorun_Type.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

// What the 33 type classes share: type_code, runtime_id, representation, description,
// type_name (for the named kinds), repr and the rich comparison by code, then runtime
// id; and what the kinds build their own members from (accessors of member
// types, the static cast, constructors from wrapped types).
//
// A kind is described by its Class traits struct (P_Zorun_Class.h), which adds:
//   using Core = Zorun::Type<Kind>;                   // the concrete core class
//   static <shared pointer to Core> core(PyObject*);  // the core type of an object
// HeldKind and SingletonKind supply these for the two ways an object reaches its type.
namespace P_Zorun::TypeProtocol {

inline constexpr const char* TypeCodeDoc = "type_code($self)\n--\n\nReturn the type code.";
inline constexpr const char* RuntimeIdDoc = "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.";
inline constexpr const char* RepresentationDoc =
    "representation($self, *, namespace=None)\n--\n\nReturn the representation.";
inline constexpr const char* DescriptionDoc = "description($self, *, namespace=None)\n--\n\nReturn the description.";
inline constexpr const char* TypeNameDoc = "type_name($self)\n--\n\nReturn a TypeName.";

// The kinds whose objects hold a shared pointer to their core type.
template <typename Self, typename CoreType, unsigned Flags = 0>
struct HeldKind {
    using Held = std::shared_ptr<CoreType>;
    using Core = CoreType;
    static constexpr unsigned flags = Flags;
    static const Held& core(PyObject* self) { return Class<Self>::held(self); }
};

// The kinds whose objects hold nothing and stand for the process-wide instance.
template <typename CoreType>
struct SingletonKind {
    using Held = void;
    using Core = CoreType;
    static constexpr unsigned flags = 0;
    static std::shared_ptr<CoreType> core(PyObject*) { return CoreType::instance(); }
};

// How representation takes its name space: by keyword only ("|$O!"), or also by
// position ("|O!", blob's representation).
enum class NameSpaceParsing { KeywordOnly, Positional };

// The system's three-way order of two types (0 less, 1 equal, 2 greater): the same
// object is equal, else by code, else by runtime id.
inline std::uint8_t compareTypes(const Zorun::Type& mine, const Zorun::Type& theirs) noexcept {
    if (&mine == &theirs) {
        return 1;
    }
    if (mine.typeCode() != theirs.typeCode()) {
        return mine.typeCode() < theirs.typeCode() ? 0 : 2;
    }
    return mine.runtimeId().compare(theirs.runtimeId());
}

// The answer of a rich comparison operator to a three-way order.
inline bool orderAnswers(std::uint8_t order, int op) noexcept {
    switch (op) {
        case Py_LT: return order == 0;
        case Py_LE: return order != 2;
        case Py_EQ: return order == 1;
        case Py_NE: return order != 1;
        case Py_GT: return order == 2;
        default: return order != 0;  // Py_GE
    }
}

template <typename Kind>
PyObject* typeCode(PyObject* self, PyObject*) {
    return guardObject([&] { return encodeTypeCode(Kind::core(self)->typeCode()); });
}

template <typename Kind>
PyObject* runtimeId(PyObject* self, PyObject*) {
    return guardObject([&] { return encodeUUId(Kind::core(self)->runtimeId()); });
}

// representation or description, relative to the given name space or to the global one.
template <typename Kind, bool Description, NameSpaceParsing Parsing = NameSpaceParsing::KeywordOnly>
PyObject* text(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"namespace", nullptr};
    constexpr const char* format = Parsing == NameSpaceParsing::Positional ? "|O!" : "|$O!";
    ClassArgument nameSpace(P_Zorun_NameSpace_type(), "zlzorun.NameSpace");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), nameSpace.parserClass(),
                                     nameSpace.target()) ||
        !nameSpace.usable()) {
        return nullptr;
    }
    return guardObject([&] {
        const auto& type = Kind::core(self);
        if (nameSpace.object() == nullptr) {
            return encodeString(Description ? type->description() : type->representation());
        }
        const Zorun::NameSpace& pointOfView = P_Zorun_NameSpace_held(nameSpace.object());
        return encodeString(Description ? type->description(pointOfView) : type->representation(pointOfView));
    });
}

template <typename Kind>
PyObject* typeName(PyObject* self, PyObject*) {
    return guardObject([&] { return encodeTypeName(Kind::core(self)->typeName()); });
}

template <typename Kind>
PyObject* repr(PyObject* self) {
    return guardObject([&] { return encodeString(Kind::core(self)->representation()); });
}

// NotImplemented when the other object is no type; else the order of code, then
// runtime id. An object of the same class is read directly, without the search of
// castType through the 33 classes.
template <typename Kind>
PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    return guardObject([&]() -> PyObject* {
        if (Py_TYPE(other) == Py_TYPE(self)) {
            return encodeBool(orderAnswers(compareTypes(*Kind::core(self), *Kind::core(other)), op));
        }
        const std::shared_ptr<Zorun::Type> theirs = castType(other);
        if (!theirs) {
            Py_RETURN_NOTIMPLEMENTED;
        }
        return encodeBool(orderAnswers(compareTypes(*Kind::core(self), *theirs), op));
    });
}

// A member type of the core type (the result of the core's accessor), wrapped by its code.
template <typename Kind, auto Accessor>
PyObject* memberType(PyObject* self, PyObject*) {
    return guardObject([&] {
        const std::shared_ptr<Zorun::Type> member = std::invoke(Accessor, *Kind::core(self));
        return wrapType(member);
    });
}

// The static cast: a new object of the kind's class sharing the given type, or the
// core's code 110 error for a type of another kind.
template <typename Kind>
PyObject* cast(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Type> type = unwrapType(object);
        if (!type) {
            return nullptr;
        }
        return Class<Kind>::wrap(Kind::Core::cast(type));
    });
}

template <typename Kind>
PyMethodDef castMethod(const char* doc) {
    return {"cast", withKeywords(cast<Kind>), METH_VARARGS | METH_KEYWORDS | METH_STATIC, doc};
}

template <typename Kind, auto Accessor>
PyMethodDef memberTypeMethod(const char* name, const char* doc) {
    return {name, memberType<Kind, Accessor>, METH_NOARGS, doc};
}

// The four members every type class starts with, in method-table order.
template <typename Kind, NameSpaceParsing Parsing = NameSpaceParsing::KeywordOnly>
std::vector<PyMethodDef> protocolMethods() {
    return {
        {"type_code", typeCode<Kind>, METH_NOARGS, TypeCodeDoc},
        {"runtime_id", runtimeId<Kind>, METH_NOARGS, RuntimeIdDoc},
        {"representation", withKeywords(text<Kind, false, Parsing>), METH_VARARGS | METH_KEYWORDS, RepresentationDoc},
        {"description", withKeywords(text<Kind, true>), METH_VARARGS | METH_KEYWORDS, DescriptionDoc},
    };
}

// type_name, for the primitive and the named kinds.
template <typename Kind>
PyMethodDef typeNameMethod(const char* doc = TypeNameDoc) {
    return {"type_name", typeName<Kind>, METH_NOARGS, doc};
}

// The parts of a method table joined, with the closing entry.
inline std::vector<PyMethodDef> methodTable(std::initializer_list<std::vector<PyMethodDef>> parts) {
    std::vector<PyMethodDef> methods;
    for (const std::vector<PyMethodDef>& part : parts) {
        methods.insert(methods.end(), part.begin(), part.end());
    }
    methods.push_back({nullptr, nullptr, 0, nullptr});
    return methods;
}

// The slots of every type class: repr, rich comparison (no hash, so objects are
// unhashable) and the method table, which must outlive the class.
template <typename Kind>
void addTypeSlots(std::vector<PyType_Slot>& slots, std::vector<PyMethodDef>& methods) {
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&repr<Kind>)});
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&richCompare<Kind>)});
    slots.push_back({Py_tp_methods, methods.data()});
}

// The constructor of a kind made from wrapped types alone, one per keyword (one or two):
// the objects are unwrapped in order (the first that is no type raises RuntimeError),
// then the object is allocated and the core's make builds the type.
template <typename Kind, std::size_t Count>
PyObject* constructFromTypes(PyTypeObject* selfType, PyObject* args, PyObject* kwargs,
                             const std::array<const char*, Count + 1>& keywords) {
    static_assert(Count == 1 || Count == 2);
    std::array<PyObject*, Count> objects{};
    char** const names = const_cast<char**>(keywords.data());
    const int parsed = Count == 1 ? PyArg_ParseTupleAndKeywords(args, kwargs, "O", names, &objects[0])
                                  : PyArg_ParseTupleAndKeywords(args, kwargs, "OO", names, &objects[0],
                                                                &objects[Count - 1]);
    if (!parsed) {
        return nullptr;
    }
    std::array<std::shared_ptr<Zorun::Type>, Count> types;
    for (std::size_t index = 0; index < Count; ++index) {
        types[index] = unwrapType(objects[index]);
        if (!types[index]) {
            return nullptr;
        }
    }
    return Class<Kind>::construct(selfType, [&] {
        return std::apply([](auto&... type) { return Kind::Core::make(std::move(type)...); }, types);
    });
}

}  // namespace P_Zorun::TypeProtocol

// The adopt function of a type class (P_Zorun_TypeClasses.h).
#define P_ZORUN_TYPE_CLASS_ADOPT(Name, ClassType) \
    void P_Zorun_##Name##_adopt(PyObject* type) noexcept { ClassType::adopt(type); }
