#pragma once

#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueStructure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zorun {

struct XArrayContent;

// The members of structures' documents in their order, ascending by field name, each
// type's order found once while one value is written (the writer holding this holds
// the value, and so its types).
class JsonFieldOrder {
public:
    // Calls visit(std::uint32_t field, const std::string& name, const Value& value) for
    // every field of the structure (its index, name and value) in ascending name order.
    template <typename Visit>
    void forEachMember(const ValueStructure& structure, Visit&& visit) {
        const TypeStructure& type = *structure.typeStructure();
        const std::vector<std::uint32_t>& order = of(type);
        static constexpr std::size_t InlineFields = 32;
        std::array<const Value*, InlineFields> inlineFields{};
        std::vector<const Value*> manyFields;
        const Value** fields = inlineFields.data();
        if (order.size() > InlineFields) {
            manyFields.resize(order.size());
            fields = manyFields.data();
        }
        std::size_t field = 0;
        structure.forEachField([fields, &field](const Value& fieldValue) { fields[field++] = &fieldValue; });
        for (const std::uint32_t index : order) {
            visit(index, type.fields()[index]->name(), *fields[index]);
        }
    }

    // The members of an xarray's object of values: each position's UUID text and the
    // value there, in ascending text order.
    static std::vector<std::pair<std::string, const Value*>> xarrayMembers(const XArrayContent& content);

private:
    const std::vector<std::uint32_t>& of(const TypeStructure& type);

    std::unordered_map<const TypeStructure*, std::vector<std::uint32_t>> orders_;
    // The type asked last and its order, asked again for every element of a vector.
    const TypeStructure* lastType_ = nullptr;
    const std::vector<std::uint32_t>* lastOrder_ = nullptr;
};

}  // namespace Zorun
