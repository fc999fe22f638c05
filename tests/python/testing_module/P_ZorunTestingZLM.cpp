// Makers of type expressions and literals of the definition-language model, which
// Python code cannot make yet: each returns the object wrapped as the module wraps it.
#include "P_ZorunTesting.h"

#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using P_Zorun::guardObject;

// An expression and a literal of classes the module does not know.
class TestingForeignZLMType final : public Zorun::ZLMType {
public:
    // The three overloads give one fixed text, so the result depends neither on a namespace nor on
    // an inspector.
    std::string representation() const override { return "foreign"; }
    std::string representation(const Zorun::NameSpace&) const override { return "foreign"; }
    std::string representation(const std::shared_ptr<Zorun::ZLMDefinitionsInspector>&) const override {
        return "foreign";
    }
};

// The literal counterpart of the class above. testingZLMWrapUnknown passes one of each to the
// wrapping functions.
class TestingForeignZLMLiteral final : public Zorun::ZLMLiteral {
public:
    std::string representation() const override { return "foreign"; }
};

// The expression an object of one of the eleven classes holds; throws for any other
// object.
std::shared_ptr<Zorun::ZLMType> testingZLMType(PyObject* object) {
// Expands to one test per class: for ZLMTypeReference it calls P_Zorun_ZLMTypeReference_check and,
// on a match, returns what P_Zorun_ZLMTypeReference_held gives. Each return converts the class's
// own pointer to the common base pointer.
#define P_ZORUN_TESTING_HELD_ZLM_TYPE(Name)                  \
    if (P_Zorun::isInstance(P_Zorun_##Name##_check(object))) { \
        return P_Zorun_##Name##_held(object);                \
    }
    // The class list comes from the same macro that addTestingZLMFunctions uses for adoption, so
    // the classes tested here and those adopted there cannot drift apart. An object that matches
    // none falls through to the throw.
    P_ZORUN_ZLM_TYPE_CLASSES(P_ZORUN_TESTING_HELD_ZLM_TYPE)
#undef P_ZORUN_TESTING_HELD_ZLM_TYPE
    throw std::invalid_argument("not a ZLM type expression");
}

// The stricter form of testingZLMType, for the key, mat and vec expressions, whose make is given a
// reference and not just any expression. A composite expression is refused here even though
// testingZLMType would accept it.
std::shared_ptr<Zorun::ZLMTypeReference> testingZLMReference(PyObject* object) {
    if (!P_Zorun::isInstance(P_Zorun_ZLMTypeReference_check(object))) {
        throw std::invalid_argument("not a ZLMTypeReference");
    }
    return P_Zorun_ZLMTypeReference_held(object);
}

std::vector<std::shared_ptr<Zorun::ZLMType>> testingZLMTypes(PyObject* list) {
    // The list arrives as a member of the arguments tuple, whose members the argument parser has
    // not checked. PyList_GET_SIZE and PyList_GET_ITEM do no check of their own, so this test has
    // to come first.
    if (!PyList_Check(list)) {
        throw std::invalid_argument("not a list of ZLM type expressions");
    }
    // An empty list gives an empty vector. One member that is no type expression makes the whole
    // call throw, so no partial result gets out.
    std::vector<std::shared_ptr<Zorun::ZLMType>> types;
    for (Py_ssize_t index = 0; index < PyList_GET_SIZE(list); ++index) {
        types.push_back(testingZLMType(PyList_GET_ITEM(list, index)));
    }
    return types;
}

// zlm_reference(name, domain, namespace_uuid=None, namespace_name=""): a reference
// made with make, wrapped directly as a ZLMTypeReference.
PyObject* testingZLMReferenceMake(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", "domain", "namespace_uuid", "namespace_name", nullptr};
    const char* name = nullptr;
    unsigned int domain = 0;
    const char* uuid = nullptr;
    const char* nameSpaceName = "";
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sI|zs", const_cast<char**>(keywords), &name, &domain, &uuid,
                                     &nameSpaceName)) {
        return nullptr;
    }
    return guardObject([&] {
        // Without a UUID the namespace gets a default-constructed one. The UUID text is read
        // inside the guard, so that an exception from it turns into a Python error.
        const Zorun::NameSpace nameSpace(uuid != nullptr ? Zorun::UUId(uuid) : Zorun::UUId(), nameSpaceName);
        // The number is cast to the enumeration without a range check, so the caller has to pass
        // the number of an existing domain.
        return P_Zorun_ZLMTypeReference_new(Zorun::ZLMTypeReference::make(
            Zorun::TypeName(nameSpace, name), static_cast<Zorun::ZLMTypeReferenceDomain>(domain)));
    });
}

// zlm_keyword(name): the shared reference of a keyword, through wrapZLMType.
PyObject* testingZLMKeyword(PyObject*, PyObject* args) {
    const char* name = nullptr;
    if (!PyArg_ParseTuple(args, "s", &name)) {
        return nullptr;
    }
    // Whether two calls gave one shared core object can be seen with zlm_same_core.
    return guardObject([&] { return P_Zorun::wrapZLMType(Zorun::ZLMTypeReference::byName(name)); });
}

// zlm_composite(kind, arguments): the composite expression of that keyword over the
// arguments in the order of its make (expressions, a list of expressions, sizes).
PyObject* testingZLMComposite(PyObject*, PyObject* args) {
    const char* kindText = nullptr;
    PyObject* arguments = nullptr;
    // Only a tuple is accepted, a list raises TypeError. The unchecked tuple macros in the lambdas
    // below rely on this.
    if (!PyArg_ParseTuple(args, "sO!", &kindText, &PyTuple_Type, &arguments)) {
        return nullptr;
    }
    return guardObject([&] {
        // A std::string makes the comparisons below compare text, where the bare pointer would
        // compare addresses, and lets the error messages be joined with +.
        const std::string kind = kindText;
        // Gives a borrowed member of the tuple and guards against reading past its end. Surplus
        // members are not looked at: kind "set" with two arguments uses the first alone.
        const auto argument = [&](Py_ssize_t index) {
            if (index >= PyTuple_GET_SIZE(arguments)) {
                throw std::invalid_argument("too few arguments for " + kind);
            }
            return PyTuple_GET_ITEM(arguments, index);
        };
        const auto size = [&](Py_ssize_t index) {
            const unsigned long long number = PyLong_AsUnsignedLongLong(argument(index));
            // The conversion signals failure with the largest unsigned value, which is also a
            // legal result, so only the pending Python error tells the two apart. A negative
            // number or an object that is no integer ends here, and the throw leaves that error
            // set.
            if (PyErr_Occurred()) {
                throw P_Zorun::PythonErrorRaised{};
            }
            return static_cast<std::uint64_t>(number);
        };
        std::shared_ptr<Zorun::ZLMType> type;
        if (kind == "key") {
            type = Zorun::ZLMTypeKey::make(testingZLMReference(argument(0)));
        } else if (kind == "map") {
            type = Zorun::ZLMTypeMap::make(testingZLMType(argument(0)), testingZLMType(argument(1)));
        } else if (kind == "mat") {
            // The sizes follow the reference in the order of make: the arguments (r, 3, 4) pass 3
            // and then 4. C++ does not fix the order in which call arguments are evaluated, so
            // with several bad ones it is open which error is reported.
            type = Zorun::ZLMTypeMat::make(testingZLMReference(argument(0)), size(1), size(2));
        } else if (kind == "vec") {
            type = Zorun::ZLMTypeVec::make(testingZLMReference(argument(0)), size(1));
        } else if (kind == "optional") {
            type = Zorun::ZLMTypeOptional::make(testingZLMType(argument(0)));
        } else if (kind == "set") {
            type = Zorun::ZLMTypeSet::make(testingZLMType(argument(0)));
        } else if (kind == "vector") {
            type = Zorun::ZLMTypeVector::make(testingZLMType(argument(0)));
        } else if (kind == "xarray") {
            type = Zorun::ZLMTypeXArray::make(testingZLMType(argument(0)));
        } else if (kind == "tuple") {
            // Tuple and variant take their members as one list in the first argument, as in
            // ("tuple", ([a, b],)), and not spread over the arguments tuple.
            type = Zorun::ZLMTypeTuple::make(testingZLMTypes(argument(0)));
        } else if (kind == "variant") {
            type = Zorun::ZLMTypeVariant::make(testingZLMTypes(argument(0)));
        } else {
            throw std::invalid_argument("unknown kind " + kind);
        }
        return P_Zorun::wrapZLMType(type);
    });
}

// zlm_literal_value(domain, value): a scalar literal, through wrapZLMLiteral.
PyObject* testingZLMLiteralValue(PyObject*, PyObject* args) {
    unsigned int domain = 0;
    const char* value = nullptr;
    // The value is given as text for every domain, so a number has to be passed as a string such
    // as "42".
    if (!PyArg_ParseTuple(args, "Is", &domain, &value)) {
        return nullptr;
    }
    // Neither the domain number nor the fit of the text to that domain is checked in this
    // function.
    return guardObject([&] {
        return P_Zorun::wrapZLMLiteral(
            Zorun::ZLMLiteralValue::make(static_cast<Zorun::ZLMLiteralDomain>(domain), value));
    });
}

// zlm_literal_list(members): a list literal of the given literal objects.
PyObject* testingZLMLiteralList(PyObject*, PyObject* args) {
    PyObject* list = nullptr;
    if (!PyArg_ParseTuple(args, "O!", &PyList_Type, &list)) {
        return nullptr;
    }
    return guardObject([&] {
        std::vector<std::shared_ptr<Zorun::ZLMLiteral>> members;
        // A member may itself be a list literal, so nested lists are built from the inside out,
        // with one call per level. An empty list gives a list literal without members.
        for (Py_ssize_t index = 0; index < PyList_GET_SIZE(list); ++index) {
            PyObject* member = PyList_GET_ITEM(list, index);
            if (P_Zorun::isInstance(P_Zorun_ZLMLiteralList_check(member))) {
                members.push_back(P_Zorun_ZLMLiteralList_held(member));
            } else if (P_Zorun::isInstance(P_Zorun_ZLMLiteralValue_check(member))) {
                members.push_back(P_Zorun_ZLMLiteralValue_held(member));
            } else {
                throw std::invalid_argument("not a ZLM literal");
            }
        }
        return P_Zorun::wrapZLMLiteral(Zorun::ZLMLiteralList::make(std::move(members)));
    });
}

// zlm_wrap_unknown(): what wrapZLMType and wrapZLMLiteral give for an empty pointer and
// for an object of another class, as a tuple of four.
PyObject* testingZLMWrapUnknown(PyObject*, PyObject*) {
    return guardObject([] {
        // Each PyRef owns the new reference it is given, so all four are released on every way
        // out, including the throw below.
        const P_Zorun::PyRef emptyType(P_Zorun::wrapZLMType(nullptr));
        const P_Zorun::PyRef foreignType(P_Zorun::wrapZLMType(std::make_shared<TestingForeignZLMType>()));
        const P_Zorun::PyRef emptyLiteral(P_Zorun::wrapZLMLiteral(nullptr));
        const P_Zorun::PyRef foreignLiteral(P_Zorun::wrapZLMLiteral(std::make_shared<TestingForeignZLMLiteral>()));
        // A null result means that a wrap failed with a Python error set, which is different from
        // a wrap that returned some object for the unknown input. It must not reach PyTuple_Pack,
        // which expects real objects.
        if (!emptyType || !foreignType || !emptyLiteral || !foreignLiteral) {
            throw P_Zorun::PythonErrorRaised{};
        }
        // PyTuple_Pack takes its own references, so the tuple keeps the objects after the four
        // PyRefs have dropped theirs.
        return PyTuple_Pack(4, emptyType.get(), foreignType.get(), emptyLiteral.get(), foreignLiteral.get());
    });
}

// zlm_same_core(a, b): whether two type-expression objects hold the same core object.
PyObject* testingZLMSameCore(PyObject*, PyObject* args) {
    PyObject* first = nullptr;
    PyObject* second = nullptr;
    if (!PyArg_ParseTuple(args, "OO", &first, &second)) {
        return nullptr;
    }
    // Compares the shared pointers, so two expressions built apart give False even when their text
    // is the same. An argument that is no type expression makes testingZLMType throw.
    return guardObject([&] { return PyBool_FromLong(testingZLMType(first) == testingZLMType(second)); });
}

// A function of the native core whose implementation is a callable of C++.
class TestingZLMFunction final : public Zorun::Function {
public:
    using Body = std::function<std::shared_ptr<Zorun::Value>(const std::vector<std::shared_ptr<Zorun::Value>>&)>;
    // The arguments are taken by value and moved on, so a caller that hands over temporaries pays
    // for no copy.
    TestingZLMFunction(std::shared_ptr<Zorun::FunctionPrototype> prototype, std::string documentation, Body body)
        : Function(std::move(prototype), std::move(documentation)), body_(std::move(body)) {}
    // Passes the arguments to the callable as they are; count and types are not checked here, so
    // each body relies on its prototype having been respected.
    std::shared_ptr<Zorun::Value> implementation(const std::vector<std::shared_ptr<Zorun::Value>>& arguments) override {
        return body_(arguments);
    }

private:
    Body body_;
};

// function_pool(): a pool of four functions: add(a: int32, b: int32) -> int32, ping()
// -> void, echo(s: string) -> string (documented) and evens(n: int32) ->
// vector<int32>, and a wrong(n: int32) -> string whose result has another type.
PyObject* testingZLMFunctionPool(PyObject*, PyObject*) {
    return guardObject([] {
        using Zorun::FunctionPrototype;
        const auto int32 = Zorun::TypeInt32::instance();
        const auto string = Zorun::TypeString::instance();
        // This one type object serves both as the declared result of evens and as the type of the
        // vectors it makes.
        const auto vector = Zorun::TypeVector::make(int32);
        auto pool = Zorun::FunctionPool::make(Zorun::UUId("00000000-0000-0000-0000-000000000005"), "Tools", "Helpers.");
        // Joins a prototype, a documentation text and a body into one function of the pool. It
        // captures pool by reference, so it may be used only before the pool is moved away at the
        // end.
        const auto add = [&](std::string name, FunctionPrototype::Parameters parameters,
                             std::shared_ptr<Zorun::Type> result, std::string documentation, TestingZLMFunction::Body body) {
            pool->add(std::make_shared<TestingZLMFunction>(
                FunctionPrototype::make(std::move(name), std::move(parameters), std::move(result)),
                std::move(documentation), std::move(body)));
        };
        // The static cast does not check the type, so only bodies whose parameters are declared
        // int32 may use this, as add and evens are.
        const auto numberOf = [](const std::shared_ptr<Zorun::Value>& value) {
            return std::static_pointer_cast<Zorun::ValueInt32>(value)->value();
        };
        // The body is stored in the pool and outlives this call, so it captures numberOf by value;
        // a reference to a local would dangle.
        add("add", {{"a", int32}, {"b", int32}}, int32, "", [numberOf](const auto& arguments) {
            return Zorun::ValueInt32::make(numberOf(arguments[0]) + numberOf(arguments[1]));
        });
        add("ping", {}, Zorun::TypeVoid::instance(), "", [](const auto&) { return Zorun::ValueVoid::make(); });
        add("echo", {{"s", string}}, string, "Return s.", [](const auto& arguments) { return arguments[0]; });
        // Counts from 0 in steps of two and leaves n itself out: 5 gives 0, 2, 4, and 4 gives 0,
        // 2. Zero or a negative n gives an empty vector.
        add("evens", {{"n", int32}}, vector, "", [numberOf, vector](const auto& arguments) {
            auto result = Zorun::ValueVector::make(vector, false, nullptr);
            for (std::int32_t number = 0; number < numberOf(arguments[0]); number += 2) {
                result->append(Zorun::ValueInt32::make(number));
            }
            return std::static_pointer_cast<Zorun::Value>(result);
        });
        // Hands back its int32 argument although the prototype declares a string. Building the
        // pool does not run the body, so the mismatch can only show when the function is called.
        add("wrong", {{"n", int32}}, string, "", [](const auto& arguments) { return arguments[0]; });
        return P_Zorun_FunctionPool_new(std::move(pool));
    });
}

PyMethodDef testingZLMFunctions[] = {
    {"zlm_function_pool", testingZLMFunctionPool, METH_NOARGS, "zlm_function_pool(): a pool of test functions."},
    {"zlm_reference", P_Zorun::withKeywords(testingZLMReferenceMake), METH_VARARGS | METH_KEYWORDS,
     "zlm_reference(name, domain, namespace_uuid=None, namespace_name=''): a ZLMTypeReference."},
    {"zlm_keyword", testingZLMKeyword, METH_VARARGS, "zlm_keyword(name): the shared reference of a keyword."},
    {"zlm_composite", testingZLMComposite, METH_VARARGS,
     "zlm_composite(kind, arguments): the composite type expression of the kind."},
    {"zlm_literal_value", testingZLMLiteralValue, METH_VARARGS, "zlm_literal_value(domain, value): a literal."},
    {"zlm_literal_list", testingZLMLiteralList, METH_VARARGS, "zlm_literal_list(members): a list literal."},
    {"zlm_wrap_unknown", testingZLMWrapUnknown, METH_NOARGS,
     "zlm_wrap_unknown(): the wraps of empty and foreign type expressions and literals."},
    {"zlm_same_core", testingZLMSameCore, METH_VARARGS,
     "zlm_same_core(a, b): whether two type expressions share their core object."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

// Gives 1 on success and 0 on failure. The zlzorun module has to be passed in with its classes
// already in place, since they are looked up in it before any function is added.
int addTestingZLMFunctions(PyObject* module, PyObject* zlzorun) {
    // The objects made here are to be instances of the module's own classes.
#define P_ZORUN_TESTING_ADOPT_ZLM_CLASS(Name)        \
    if (P_Zorun_##Name##_adopt(zlzorun) == 0) { \
        return 0;                                  \
    }
    // Each expansion contains a return, so the first class that cannot be adopted ends this whole
    // function with 0. The functions are added last and thus never appear in the module without
    // the classes their results need.
    P_ZORUN_ZLM_TYPE_CLASSES(P_ZORUN_TESTING_ADOPT_ZLM_CLASS)
    P_ZORUN_ZLM_LITERAL_CLASSES(P_ZORUN_TESTING_ADOPT_ZLM_CLASS)
    P_ZORUN_TESTING_ADOPT_ZLM_CLASS(Function)
    P_ZORUN_TESTING_ADOPT_ZLM_CLASS(FunctionPool)
#undef P_ZORUN_TESTING_ADOPT_ZLM_CLASS
    return PyModule_AddFunctions(module, testingZLMFunctions) == 0;
}
