#pragma once

#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/values/Zorun_Value.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The protocol every value class of the module shares: type_code, type,
// representation, description, hash, copy, the static cast, and the hash, repr and
// rich-comparison slots, written once over the class's traits. A value class's traits
// derive from ValueClassTraits<Self, Core> and add what Class needs (name, doc) and:
//
//   static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn an int8 or raise.";
//   static void addOwnSlots(std::vector<PyType_Slot>& slots);  // tp_new, tp_methods, protocols
//   // Optional: the comparison's other operand as a value of the receiver's type, or
//   // null for NotImplemented; by default checkValue against the receiver's type.
//   static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<Core>& self, PyObject* other);
namespace P_Zorun {

// Parses the keyword-only argument namespace of description(): left null when absent,
// else an instance of zlzorun.NameSpace. False with the interpreter's TypeError set
// for anything else (None included) or an argument given by position.
bool parseNameSpaceArgument(PyObject* args, PyObject* kwargs, PyObject** nameSpace);

// The description of the value, relative to the name space object when one is given.
std::string valueDescription(const Zorun::Value& value, PyObject* nameSpace);

// Makes the argument parser's TypeError of an argument that is not an instance of the
// named class, when the instance test says no; true when it is one.
bool requireInstance(PyObject* object, int (*check)(PyObject*), const char* className, const char* function,
                     const char* keyword);

// The answer of a rich comparison from the core's three-way code and equality.
PyObject* comparisonAnswer(const Zorun::Value& value, const std::shared_ptr<Zorun::Value>& other, int operation);

// Whether the value is the target or holds it at any depth (through anys, optionals,
// variants, tuples, structures, generic vectors, sets, maps and xarrays; packed
// vectors hold encodings of fixed-size values only): a container given such a value
// would hold itself, a cycle of shared pointers that is never released and that its
// texts, hash and comparison would follow without end.
bool valueReaches(const std::shared_ptr<Zorun::Value>& start, const Zorun::Value* target);

template <typename Traits>
struct ValueProtocol {
    using Core = typename Traits::Core;
    using ClassType = Class<Traits>;

    static const std::shared_ptr<Core>& value(PyObject* self) noexcept { return ClassType::held(self); }

    static PyObject* typeCode(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeTypeCode(value(self)->typeCode()); });
    }

    static PyObject* type(PyObject* self, PyObject*) {
        return guardObject([&] { return wrapType(value(self)->type()); });
    }

    static PyObject* representation(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(value(self)->representation()); });
    }

    static PyObject* description(PyObject* self, PyObject* args, PyObject* kwargs) {
        PyObject* nameSpace = nullptr;
        if (!parseNameSpaceArgument(args, kwargs, &nameSpace)) {
            return nullptr;
        }
        return guardObject([&] { return encodeString(valueDescription(*value(self), nameSpace)); });
    }

    static PyObject* hashMethod(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeHashInt(value(self)->hash()); });
    }

    static PyObject* copy(PyObject* self, PyObject*) {
        return guardObject([&] { return wrapValue(Zorun::Value::copy(value(self))); });
    }

    // Static: the very core value of any value object, seen as this class's kind.
    static PyObject* cast(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"value", nullptr};
        PyObject* object = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:cast", const_cast<char**>(keywords), &object)) {
            return nullptr;
        }
        const std::shared_ptr<Zorun::Value> held = unwrapValue(object);
        if (!held) {
            return nullptr;
        }
        return guardObject([&] { return ClassType::wrap(Core::cast(held)); });
    }

    static Py_hash_t hash(PyObject* self) {
        return guardNumber<Py_hash_t>([&] { return encodeHash(value(self)->hash()); });
    }

    static PyObject* repr(PyObject* self) { return representation(self, nullptr); }

    static PyObject* richCompare(PyObject* self, PyObject* other, int operation) {
        return guardObject([&]() -> PyObject* {
            const std::shared_ptr<Core>& held = value(self);
            std::shared_ptr<Zorun::Value> decoded;
            if constexpr (requires { Traits::operand(held, other); }) {
                decoded = Traits::operand(held, other);
                if (!decoded) {
                    Py_RETURN_NOTIMPLEMENTED;
                }
            } else {
                decoded = checkValue(other, held->type());
            }
            return comparisonAnswer(*held, decoded, operation);
        });
    }

    // The method table entries of the common members.
    static PyMethodDef typeCodeEntry() {
        return {"type_code", typeCode, METH_NOARGS, "type_code($self)\n--\n\nReturn the type code."};
    }
    static PyMethodDef typeEntry() { return {"type", type, METH_NOARGS, "type($self)\n--\n\nReturn the type."}; }
    static PyMethodDef representationEntry() {
        return {"representation", representation, METH_NOARGS,
                "representation($self)\n--\n\nReturn the representation."};
    }
    static PyMethodDef descriptionEntry() {
        return {"description", withKeywords(description), METH_VARARGS | METH_KEYWORDS,
                "description($self, *, namespace=None)\n--\n\nReturn the description."};
    }
    static PyMethodDef hashEntry() {
        return {"hash", hashMethod, METH_NOARGS, "hash($self)\n--\n\nReturn the hash value."};
    }
    static PyMethodDef copyEntry() { return {"copy", copy, METH_NOARGS, "copy($self)\n--\n\nReturn a deep copy."}; }
    static PyMethodDef castEntry() {
        return {"cast", withKeywords(cast), METH_VARARGS | METH_KEYWORDS | METH_STATIC, Traits::castDoc};
    }

    // A method table ended by its sentinel, from the entries in their order.
    static std::vector<PyMethodDef> table(std::initializer_list<PyMethodDef> entries) {
        std::vector<PyMethodDef> methods(entries);
        methods.push_back({nullptr, nullptr, 0, nullptr});
        return methods;
    }

    // The table most classes have: type_code, type, representation, description,
    // hash, cast and copy, then the class's own methods.
    static std::vector<PyMethodDef> standardTable(std::initializer_list<PyMethodDef> own) {
        std::vector<PyMethodDef> methods = {typeCodeEntry(),  typeEntry(), representationEntry(), descriptionEntry(),
                                            hashEntry(),      castEntry(), copyEntry()};
        methods.insert(methods.end(), own);
        methods.push_back({nullptr, nullptr, 0, nullptr});
        return methods;
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_hash, reinterpret_cast<void*>(&hash)});
        slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&repr)});
        slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&richCompare)});
    }
};

// Adds the constructor and the standard method table with the class's own methods
// after the common ones; once per class.
template <typename Traits>
void addStandardSlots(std::vector<PyType_Slot>& slots, newfunc constructor, std::initializer_list<PyMethodDef> own) {
    static std::vector<PyMethodDef> methods = ValueProtocol<Traits>::standardTable(own);
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(constructor)});
    slots.push_back({Py_tp_methods, methods.data()});
}

// The base of a value class's traits: its box holds a shared core value of the class.
template <typename Self, typename CoreValue>
struct ValueClassTraits {
    using Core = CoreValue;
    using Held = std::shared_ptr<CoreValue>;
    static constexpr unsigned flags = 0;

    static void addSlots(std::vector<PyType_Slot>& slots) {
        ValueProtocol<Self>::addSlots(slots);
        Self::addOwnSlots(slots);
    }
};

// Sets a class constant: a new object of the class around the shared core value.
// 1, or 0 with the Python error pending.
template <typename Traits>
int setValueConstant(PyObject* type, const char* name, std::shared_ptr<typename Traits::Core> (*make)()) {
    PyObject* constant = guardObject([&] { return Class<Traits>::wrap(make()); });
    if (constant == nullptr) {
        return 0;
    }
    const int status = PyObject_SetAttrString(type, name, constant);
    Py_DECREF(constant);
    return status == 0 ? 1 : 0;
}

// The names of a value class whose constructor is decodingConstructor: the class
// zlzorun.Value<Kind>, its constructor's keyword, the argument format naming the class
// and the decode-path root "P_Zorun_Value<Kind>.tp_new".
#define P_ZORUN_DECODING_VALUE_CLASS_NAMES(Kind, Keyword)                  \
    static constexpr const char* name = "zlzorun.Value" #Kind;             \
    static constexpr const char* keyword = Keyword;                       \
    static constexpr const char* constructorFormat = "|O:Value" #Kind;     \
    static constexpr const char* root = "P_Zorun_Value" #Kind ".tp_new";

// The constructor of the classes that take one optional argument by their keyword
// (Traits::keyword, Traits::constructorFormat "|O:<class>"): absent or None gives
// Traits::defaultValue(), shared; anything else Traits::decode under a decode path
// rooted at Traits::root.
template <typename Traits>
PyObject* decodingConstructor(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {Traits::keyword, nullptr};
    PyObject* initial = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Traits::constructorFormat, const_cast<char**>(keywords),
                                     &initial)) {
        return nullptr;
    }
    return Class<Traits>::construct(type, [&]() -> std::shared_ptr<typename Traits::Core> {
        if (initial == nullptr || initial == Py_None) {
            return Traits::defaultValue();
        }
        P_ZorunDecoder::Path path{Traits::root};
        return Traits::decode(path, initial);
    });
}

// Static try_parse(string): a new object of the class holding Traits::parse of the
// UTF-8 text, or None when it gives nothing. Bad text never raises; a string that is
// not a str or holds a NUL character is the argument parser's error.
template <typename Traits>
PyObject* tryParseMethod(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"string", nullptr};
    const char* text = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:try_parse", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        std::shared_ptr<typename Traits::Core> parsed = Traits::parse(std::string(text));
        if (!parsed) {
            Py_RETURN_NONE;
        }
        return Class<Traits>::wrap(std::move(parsed));
    });
}

template <typename Traits>
PyMethodDef tryParseEntry(const char* doc) {
    return {"try_parse", withKeywords(tryParseMethod<Traits>), METH_VARARGS | METH_KEYWORDS | METH_STATIC, doc};
}

// encoded(): Traits::encode of the held value.
template <typename Traits>
PyObject* encodedMethod(PyObject* self, PyObject*) {
    return guardObject([&] { return Traits::encode(*Class<Traits>::held(self)); });
}

template <typename Traits>
PyMethodDef encodedEntry(const char* doc) {
    return {"encoded", encodedMethod<Traits>, METH_NOARGS, doc};
}

// The value of a parse result made by the class's make, or null for nothing.
template <typename Core, typename Parsed>
std::shared_ptr<Core> madeFrom(const std::optional<Parsed>& parsed) {
    return parsed ? Core::make(*parsed) : nullptr;
}

}  // namespace P_Zorun
