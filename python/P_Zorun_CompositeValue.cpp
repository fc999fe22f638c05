// The parts of the composite value classes' common members that do not depend on the
// class.
#include "P_Zorun_CompositeValue.h"

#include "Zorun_ValueAny.h"
#include "Zorun_ValueMap.h"
#include "Zorun_ValueOptional.h"
#include "Zorun_ValueSet.h"
#include "Zorun_ValueStructure.h"
#include "Zorun_ValueTuple.h"
#include "Zorun_ValueVariant.h"
#include "Zorun_ValueVector.h"
#include "Zorun_ValueXArray.h"

#include <unordered_set>

namespace P_Zorun {

bool isSameType(const Zorun::Type& first, const Zorun::Type& second) noexcept {
    return &first == &second || (first.typeCode() == second.typeCode() && first.runtimeId() == second.runtimeId());
}

PyObject* initialValueTypeError(const Zorun::Type& expected, const Zorun::Type& given) {
    return guardObject([&]() -> PyObject* {
        PyErr_Format(PyExc_TypeError, "expect type %s for initial_value, got %s", expected.representation().c_str(),
                     given.representation().c_str());
        return nullptr;
    });
}

void refuseSelfContainment(const std::shared_ptr<Zorun::Value>& value, const Zorun::Value& container) {
    using Zorun::TypeCode;
    std::vector<const Zorun::Value*> pending = {value.get()};
    std::unordered_set<const Zorun::Value*> seen;
    const auto push = [&pending](const std::shared_ptr<Zorun::Value>& inner) {
        if (inner) {
            pending.push_back(inner.get());
        }
    };
    while (!pending.empty()) {
        const Zorun::Value* const current = pending.back();
        pending.pop_back();
        if (current == &container) {
            PyErr_SetString(PyExc_ValueError, "a container cannot hold itself");
            throw PythonErrorRaised{};
        }
        if (!seen.insert(current).second) {
            continue;
        }
        switch (current->typeCode()) {
            case TypeCode::Any: {
                const auto& any = static_cast<const Zorun::ValueAny&>(*current);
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
}

void refuseSelfContainingElements(const Zorun::ValueVector& elements, const Zorun::Value& container) {
    if (elements.isPackSized()) {
        return;
    }
    for (std::uint64_t index = 0, size = elements.size(); index < size; ++index) {
        refuseSelfContainment(elements.at(index), container);
    }
}

PyObject* indexOutOfRange(const char* message) {
    PyErr_SetString(PyExc_IndexError, message);
    return nullptr;
}

}  // namespace P_Zorun
