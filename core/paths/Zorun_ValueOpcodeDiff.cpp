// The opcodes that turn one document into another.

#include "core/paths/Zorun_ValueOpcode.h"

#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"

namespace Zorun {

namespace {
const std::string ValueOpcodeDiffComponent = "Zorun.ValueOpcode";
}  // namespace

ValueOpcodes ValueOpcode::diff(const ValueOpcodeKey& key, const std::shared_ptr<Value>& document,
                               const std::shared_ptr<Value>& value, bool recursive) {
    // The check runs before the equality test, so a value of another type is an error rather than
    // a difference. After it, the document's type code alone decides the casts of both values
    // below.
    value->checkType(ValueOpcodeDiffComponent, "diff", document->type().get());
    ValueOpcodes opcodes;
    if (document->equal(value)) {
        return opcodes;
    }
    // The helpers put this path into the opcodes they make; diffStructure extends copies of it by
    // the names of the fields it goes down into.
    const auto root = Path::make();
    switch (document->typeCode()) {
    case TypeCode::Map:
        diffMap(opcodes, key, root, ValueMap::cast(document), ValueMap::cast(value));
        break;
    case TypeCode::Structure:
        diffStructure(opcodes, key, root, ValueStructure::cast(document), ValueStructure::cast(value), recursive);
        break;
    case TypeCode::Set:
        diffSet(opcodes, key, root, ValueSet::cast(document), ValueSet::cast(value));
        break;
    default:
        // The whole value is carried here, however small the change. The diff makes none of the
        // XArray opcodes.
        opcodes.push_back(ValueOpcodeDocumentSet::make(key, value));
        break;
    }
    return opcodes;
}

// Two differences, one each way. From {1, 2, 3} to {2, 3, 4}, removed is {1} and added is {4}:
// subtracting gives {2, 3}, and the union then gives {2, 3, 4}. An empty side makes no opcode.
void ValueOpcode::diffSet(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                          const std::shared_ptr<ValueSet>& oldSet, const std::shared_ptr<ValueSet>& newSet) {
    const auto removed = oldSet->difference(newSet);
    if (!removed->empty()) {
        opcodes.push_back(ValueOpcodeSetSubtract::make(key, path, removed));
    }
    const auto added = newSet->difference(oldSet);
    if (!added->empty()) {
        opcodes.push_back(ValueOpcodeSetUnion::make(key, path, added));
    }
}

void ValueOpcode::diffMap(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                          const std::shared_ptr<ValueMap>& oldMap, const std::shared_ptr<ValueMap>& newMap) {
    // One merge over both entry lists, which are in the same ascending key order.
    const auto removed = ValueSet::make(oldMap->typeMap()->keysType());
    const auto updated = ValueMap::make(oldMap->typeMap());
    const auto added = ValueMap::make(oldMap->typeMap());
    auto oldEntry = oldMap->entries().begin();
    auto newEntry = newMap->entries().begin();
    const auto oldEnd = oldMap->entries().end();
    const auto newEnd = newMap->entries().end();
    while (oldEntry != oldEnd || newEntry != newEnd) {
        // 0 means the old key is the smaller, 2 that the new key is, and anything else that both
        // are equal. A list at its end counts as having the larger key, so the other one drains;
        // the loop condition rules out both being at their end. From {a:1, b:2, d:4} to {b:3, c:5,
        // d:4}: a is removed, b is updated to 3, c is added with 5, and d makes nothing.
        const std::uint8_t order = oldEntry == oldEnd   ? 2
                                   : newEntry == newEnd ? 0
                                                        : oldEntry->first->compare(newEntry->first);
        if (order == 0) {
            removed->add(oldEntry->first);
            ++oldEntry;
        } else if (order == 2) {
            added->set(newEntry->first, newEntry->second);
            ++newEntry;
        } else {
            // Entry values are compared and replaced whole: a map or structure held in an entry is
            // not diffed any deeper.
            if (!oldEntry->second->equal(newEntry->second)) {
                updated->set(newEntry->first, newEntry->second);
            }
            ++oldEntry;
            ++newEntry;
        }
    }
    if (!removed->empty()) {
        opcodes.push_back(ValueOpcodeMapSubtract::make(key, path, removed));
    }
    if (!updated->empty()) {
        opcodes.push_back(ValueOpcodeMapUpdate::make(key, path, updated));
    }
    if (!added->empty()) {
        opcodes.push_back(ValueOpcodeMapUnion::make(key, path, added));
    }
}

void ValueOpcode::diffStructure(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                                const std::shared_ptr<ValueStructure>& oldStructure,
                                const std::shared_ptr<ValueStructure>& newStructure, bool recursive) {
    const auto& oldValues = oldStructure->values();
    const auto& newValues = newStructure->values();
    // The old structure's fields serve both sides, which relies on the two structures being of one
    // type: field->index() picks the matching value from each list.
    for (const auto& field : oldStructure->typeStructure()->fields()) {
        const auto& oldValue = oldValues[field->index()];
        const auto& newValue = newValues[field->index()];
        if (oldValue->equal(newValue)) {
            continue;
        }
        // The name is added to a copy, so the parent's path stays as it was for the fields that
        // come after.
        const auto fieldPath = path->copy()->field(field->name());
        // recursive matters for nested structures only; a set or map field of this structure is
        // compared by element or entry either way. If only x differs in a field pos of {x, y},
        // recursive gives one DocumentUpdate at x under pos, and otherwise one DocumentUpdate at
        // pos carries both x and y.
        switch (field->type()->typeCode()) {
        case TypeCode::Set:
            diffSet(opcodes, key, fieldPath, ValueSet::cast(oldValue), ValueSet::cast(newValue));
            break;
        case TypeCode::Map:
            diffMap(opcodes, key, fieldPath, ValueMap::cast(oldValue), ValueMap::cast(newValue));
            break;
        case TypeCode::Structure:
            if (recursive) {
                diffStructure(opcodes, key, fieldPath, ValueStructure::cast(oldValue),
                              ValueStructure::cast(newValue), true);
            } else {
                opcodes.push_back(ValueOpcodeDocumentUpdate::make(key, fieldPath, newValue));
            }
            break;
        default:
            opcodes.push_back(ValueOpcodeDocumentUpdate::make(key, fieldPath, newValue));
            break;
        }
    }
}

}  // namespace Zorun
