// The parts of the value classes' common protocol that do not depend on the class.
#include "python/values/P_Zorun_ValueProtocol.h"

#include "python/types/P_Zorun_NameClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/types/Zorun_TypeHelper.h"

#include <unordered_set>

namespace P_Zorun {

// Holds the non-template half of the value classes' behaviour: argument checks, descriptions, rich
// comparison and the search for cycles. The argument helpers return false with a Python error
// pending, so a caller has only to return null. parseNameSpaceArgument must run before
// valueDescription, which reads the name space object without checking it again. valueReaches only
// looks, and containers ask it before they store a value.
bool requireInstance(PyObject* object, int (*check)(PyObject*), const char* className, const char* function,
                     const char* keyword) {
    // The check has three answers: positive for an instance, zero for none, negative for a failed
    // check. In the last case no TypeError is made here, so an error left by the check is not
    // replaced.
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
    // An absent argument leaves the pointer untouched, so the caller must set it to null before
    // the call.
    if (*nameSpace == nullptr) {
        return true;
    }
    PyTypeObject* const nameSpaceClass = P_Zorun_NameSpace_type();
    // The null test must come first, as PyObject_TypeCheck would read through the class pointer.
    // Subclasses of NameSpace are accepted.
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
    // Code 0 means less and 2 means greater. A code of 1 therefore satisfies <= and >= but neither
    // < nor >. Equality is asked of equal() and not of the code.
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

bool valueReaches(const std::shared_ptr<Zorun::Value>& start, const Zorun::Value* target) {
    using Zorun::TypeCode;
    // Types nest finitely, so only an any can lead a value back to a container: a
    // value whose type holds no any reaches nothing but itself, and is not walked.
    if (start.get() == target) {
        return true;
    }
    // The scalar kinds (void to blob) hold nothing, so their type is not asked for.
    if (!start || start->typeCode() <= TypeCode::Blob ||
        !Zorun::TypeHelper::nestsCode(*start->type(), [](TypeCode code) { return code == TypeCode::Any; })) {
        return false;
    }
    // An explicit stack keeps deep nesting off the call stack. It holds plain pointers, so the
    // values must stay owned by their containers, unchanged, during the walk. Example: an any
    // holding a vector that holds the target is popped and pushes the vector, which pushes its
    // elements, and the target is met on a later pop.
    std::vector<const Zorun::Value*> pending = {start.get()};
    std::unordered_set<const Zorun::Value*> seen;
    const auto push = [&pending](const std::shared_ptr<Zorun::Value>& inner) {
        if (inner) {
            pending.push_back(inner.get());
        }
    };
    while (!pending.empty()) {
        const Zorun::Value* const current = pending.back();
        pending.pop_back();
        if (current == target) {
            return true;
        }
        // A value reached by two paths is expanded once, which also ends the walk if the values
        // already form a loop.
        if (current == nullptr || !seen.insert(current).second) {
            continue;
        }
        switch (current->typeCode()) {
            case TypeCode::Any: {
                const auto& any = static_cast<const Zorun::ValueAny&>(*current);
                // Unwrapping a nil is an error in the core, so nil is tested first; the same holds
                // for optionals.
                if (!any.isNil()) {
                    push(any.unwrap());
                }
                break;
            }
            case TypeCode::Optional: {
                const auto& optional = static_cast<const Zorun::ValueOptional&>(*current);
                if (!optional.isNil()) {
                    push(optional.unwrap());
                }
                break;
            }
            case TypeCode::Variant:
                push(static_cast<const Zorun::ValueVariant&>(*current).unwrap());
                break;
            case TypeCode::Tuple:
                for (const auto& element : static_cast<const Zorun::ValueTuple&>(*current).elements()) {
                    push(element);
                }
                break;
            case TypeCode::Structure:
                for (const auto& field : static_cast<const Zorun::ValueStructure&>(*current).values()) {
                    push(field);
                }
                break;
            case TypeCode::Vector: {
                // A packed store holds encodings of fixed-size values, which hold no container.
                const auto& vector = static_cast<const Zorun::ValueVector&>(*current);
                if (!vector.isPackSized()) {
                    for (std::uint64_t index = 0, size = vector.size(); index < size; ++index) {
                        push(vector.at(index));
                    }
                }
                break;
            }
            case TypeCode::Set:
                for (const auto& element : static_cast<const Zorun::ValueSet&>(*current).elements()) {
                    push(element);
                }
                break;
            case TypeCode::Map:
                for (const auto& [key, mapped] : static_cast<const Zorun::ValueMap&>(*current).entries()) {
                    push(key);
                    push(mapped);
                }
                break;
            case TypeCode::XArray: {
                // Kept in a named local so that the elements stay alive throughout the loop. Only
                // the second member of each pair is a value to follow.
                const Zorun::XArrayContent content = static_cast<const Zorun::ValueXArray&>(*current).content();
                for (const auto& element : content.elements) {
                    push(element.second);
                }
                break;
            }
            default:
                break;
        }
    }
    return false;
}

}  // namespace P_Zorun
