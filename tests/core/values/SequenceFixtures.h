#pragma once

// Small values and types shared by the tests of variants, tuples, structures, vectors
// and xarrays.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {

inline const NameSpace Garden(UUId("9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"), "Garden");

inline std::shared_ptr<Value> int32Value(std::int32_t number) { return ValueInt32::make(number); }
inline std::shared_ptr<Value> int64Value(std::int64_t number) { return ValueInt64::make(number); }
inline std::shared_ptr<Value> uint8Value(std::uint8_t number) { return ValueUInt8::make(number); }
inline std::shared_ptr<Value> doubleValue(double number) { return ValueDouble::make(number); }
inline std::shared_ptr<Value> stringValue(std::string text) { return ValueString::make(std::move(text)); }

// A field of a test structure: its name, its type and its declared default (or null).
struct TestField {
    std::string name;
    std::shared_ptr<Type> type;
    std::shared_ptr<Value> defaultValue;
};

// A structure type of the Garden name space with its registry runtime id.
inline std::shared_ptr<TypeStructure> gardenStructure(const std::string& name, const std::vector<TestField>& fields) {
    const auto descriptor = TypeStructureDescriptor::make(name, "");
    for (const TestField& field : fields) {
        descriptor->addField(field.name, field.type, field.defaultValue, "");
    }
    TypeName typeName(Garden, name);
    const UUId runtimeId = TypeHelper::runtimeIdOfStructure(typeName, descriptor);
    return TypeStructure::make(std::move(typeName), runtimeId, descriptor);
}

// An enumeration type of the Garden name space with its cases in order.
inline std::shared_ptr<TypeEnumeration> gardenEnumeration(const std::string& name,
                                                          const std::vector<std::string>& cases) {
    const auto descriptor = TypeEnumerationDescriptor::make(name, "");
    for (const std::string& caseName : cases) {
        descriptor->addCase(caseName, "");
    }
    TypeName typeName(Garden, name);
    const UUId runtimeId = TypeHelper::runtimeIdOfEnumeration(typeName, descriptor);
    return TypeEnumeration::make(std::move(typeName), runtimeId, descriptor);
}

}  // namespace Zorun::Testing
