// The parts of the value classes' common protocol that do not depend on the class.
#include "P_Zorun_ValueProtocol.h"

#include "P_Zorun_NameClasses.h"
#include "P_Zorun_ValueClasses.h"

namespace P_Zorun {

bool requireInstance(PyObject* object, int (*check)(PyObject*), const char* className, const char* function,
                     const char* keyword) {
    const int answer = check(object);
    if (answer > 0) {
        return true;
    }
    if (answer == 0) {
        PyErr_Format(PyExc_TypeError, "%s() argument '%s' must be %s, not %.200s", function, keyword, className,
                     Py_TYPE(object)->tp_name);
    }
    return false;
}

bool parseNameSpaceArgument(PyObject* args, PyObject* kwargs, PyObject** nameSpace) {
    static const char* keywords[] = {"namespace", nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O:description", const_cast<char**>(keywords), nameSpace)) {
        return false;
    }
    if (*nameSpace == nullptr) {
        return true;
    }
    PyTypeObject* const nameSpaceClass = P_Zorun_NameSpace_type();
    if (nameSpaceClass == nullptr || !PyObject_TypeCheck(*nameSpace, nameSpaceClass)) {
        PyErr_Format(PyExc_TypeError, "description() argument 'namespace' must be zlzorun.NameSpace, not %.200s",
                     Py_TYPE(*nameSpace)->tp_name);
        return false;
    }
    return true;
}

std::string valueDescription(const Zorun::Value& value, PyObject* nameSpace) {
    return nameSpace != nullptr ? value.description(P_Zorun_NameSpace_held(nameSpace)) : value.description();
}

PyObject* comparisonAnswer(const Zorun::Value& value, const std::shared_ptr<Zorun::Value>& other, int operation) {
    bool answer = false;
    switch (operation) {
        case Py_LT:
            answer = value.compare(other) == 0;
            break;
        case Py_LE:
            answer = value.compare(other) != 2;
            break;
        case Py_EQ:
            answer = value.equal(other);
            break;
        case Py_NE:
            answer = !value.equal(other);
            break;
        case Py_GT:
            answer = value.compare(other) == 2;
            break;
        case Py_GE:
            answer = value.compare(other) != 0;
            break;
        default:
            Py_RETURN_NOTIMPLEMENTED;
    }
    return PyBool_FromLong(answer ? 1 : 0);
}

bool valueReaches(const std::shared_ptr<Zorun::Value>& start, const Zorun::Value* target) noexcept {
    std::shared_ptr<Zorun::Value> value = start;
    while (value) {
        if (value.get() == target) {
            return true;
        }
        switch (value->typeCode()) {
            case Zorun::TypeCode::Any: {
                const auto& inner = static_cast<const Zorun::ValueAny&>(*value);
                value = inner.isNil() ? nullptr : inner.unwrap();
                break;
            }
            case Zorun::TypeCode::Optional: {
                const auto& inner = static_cast<const Zorun::ValueOptional&>(*value);
                value = inner.isNil() ? nullptr : inner.unwrap();
                break;
            }
            case Zorun::TypeCode::Variant:
                value = static_cast<const Zorun::ValueVariant&>(*value).unwrap();
                break;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace P_Zorun
