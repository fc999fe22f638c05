/*
 * Gathers the blob ids mentioned by a value, a path, opcodes or a commit state, by a recursive
 * walk that adds to one set passed by reference. Types prune the walk: useBlobId tells from a type
 * alone whether an id can occur in it, so a container of numbers is passed over without visiting
 * its elements. Opcodes are reduced to the values in their paths and operands, which take the same
 * walk. The collectBlobIds overloads drop the invalid id once at the end, while collectBlobIdsInto
 * leaves it in the set for its caller to handle.
 */
#include "core/blobs/Zorun_BlobIdCollection.h"

#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_PathComponent.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <algorithm>

namespace Zorun {

namespace {

// The walk of every value of the range, in order.
template <typename Values>
void collectEachBlobIdsInto(BlobIds& ids, const Values& values) {
    for (const std::shared_ptr<Value>& element : values) {
        collectBlobIdsInto(ids, *element);
    }
}

// A value used as a step of a path can hold an id just as a stored value can; a component without
// a value adds nothing.
void collectPathBlobIdsInto(BlobIds& ids, const Path& path) {
    for (const std::shared_ptr<PathComponent>& component : path.components()) {
        if (component->value()) {
            collectBlobIdsInto(ids, *component->value());
        }
    }
}

// The path's values, then the value's.
template <typename Opcode>
void collectPathValueBlobIdsInto(BlobIds& ids, const ValueOpcode& opcode) {
    // The cast is unchecked, so Opcode must be the class that belongs to opcode.type(); the switch
    // in collectOpcodeBlobIdsInto keeps the two in step.
    const auto& pathValue = static_cast<const Opcode&>(opcode);
    collectPathBlobIdsInto(ids, *pathValue.path());
    collectBlobIdsInto(ids, *pathValue.value());
}

// The result is what the opcodes mention, not what is left after running them: the ids in a
// SetSubtract count like those in a SetUnion. There is no default case, so an opcode type without
// a case here adds no ids.
void collectOpcodeBlobIdsInto(BlobIds& ids, const ValueOpcode& opcode) {
    switch (opcode.type()) {
        case ValueOpcodeType::DocumentSet:
            collectBlobIdsInto(ids, *static_cast<const ValueOpcodeDocumentSet&>(opcode).value());
            return;
        case ValueOpcodeType::DocumentUpdate: return collectPathValueBlobIdsInto<ValueOpcodeDocumentUpdate>(ids, opcode);
        case ValueOpcodeType::SetUnion: return collectPathValueBlobIdsInto<ValueOpcodeSetUnion>(ids, opcode);
        case ValueOpcodeType::SetSubtract: return collectPathValueBlobIdsInto<ValueOpcodeSetSubtract>(ids, opcode);
        case ValueOpcodeType::MapUnion: return collectPathValueBlobIdsInto<ValueOpcodeMapUnion>(ids, opcode);
        case ValueOpcodeType::MapSubtract: return collectPathValueBlobIdsInto<ValueOpcodeMapSubtract>(ids, opcode);
        case ValueOpcodeType::MapUpdate: return collectPathValueBlobIdsInto<ValueOpcodeMapUpdate>(ids, opcode);
        // Of the three XArray opcodes only the update has a value walked; insert and remove add
        // the ids of their path alone.
        case ValueOpcodeType::XArrayInsert:
            collectPathBlobIdsInto(ids, *static_cast<const ValueOpcodeXArrayInsert&>(opcode).path());
            return;
        case ValueOpcodeType::XArrayUpdate:
            return collectPathValueBlobIdsInto<ValueOpcodeXArrayUpdate>(ids, opcode);
        case ValueOpcodeType::XArrayRemove:
            collectPathBlobIdsInto(ids, *static_cast<const ValueOpcodeXArrayRemove&>(opcode).path());
            return;
    }
}

// Drops the invalid id in place, so that the set the caller returns is not moved.
void dropInvalidBlobId(BlobIds& ids) {
    // The walk inserts ids unchecked, so an unset reference can leave the invalid id here; erasing
    // an id that is absent changes nothing.
    if (!ids.empty()) {
        ids.erase(BlobId::invalid());
    }
}

}  // namespace

bool useBlobId(const std::shared_ptr<const Type>& type) {
    return useBlobId(*type);
}

bool useBlobId(const Type& type) {
    // Any counts too, because its type says nothing about its content: without it a vector of any
    // would be passed over together with the ids inside.
    return TypeHelper::nestsCode(type, [](TypeCode code) { return code == TypeCode::BlobId || code == TypeCode::Any; });
}

// Only adds to ids, so calls can share one set, and an id met twice is kept once. The casts rely
// on typeCode naming the value's class.
void collectBlobIdsInto(BlobIds& ids, const Value& value) {
    switch (value.typeCode()) {
        case TypeCode::BlobId: ids.insert(static_cast<const ValueBlobId&>(value).id()); return;
        case TypeCode::Tuple: {
            const auto& tuple = static_cast<const ValueTuple&>(value);
            // One test covers the whole tuple: in a tuple of an int32 and a blob id both elements
            // are visited, and the int32 ends in the default case.
            if (useBlobId(*tuple.typeTuple())) {
                collectEachBlobIdsInto(ids, tuple.elements());
            }
            return;
        }
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(value);
            // The nil test comes first, so unwrap is reached only when there is a content.
            if (!optional.isNil() && useBlobId(*optional.typeOptional())) {
                collectBlobIdsInto(ids, *optional.unwrap());
            }
            return;
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(value);
            // Tested once for the whole vector: a million floats cost one look at the type and no
            // call of at.
            if (useBlobId(*vector.typeVector()->elementType())) {
                for (std::uint64_t index = 0, size = vector.size(); index < size; ++index) {
                    collectBlobIdsInto(ids, *vector.at(index));
                }
            }
            return;
        }
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(value);
            if (useBlobId(*set.typeSet()->elementType())) {
                collectEachBlobIdsInto(ids, set.elements());
            }
            return;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(value);
            // Keys and elements are judged apart: a map from string to blob id walks only its
            // elements, and a map from string to int32 is not iterated at all.
            const bool keys = useBlobId(*map.typeMap()->keyType());
            const bool elements = useBlobId(*map.typeMap()->elementType());
            if (keys || elements) {
                for (const auto& [key, element] : map.entries()) {
                    if (keys) {
                        collectBlobIdsInto(ids, *key);
                    }
                    if (elements) {
                        collectBlobIdsInto(ids, *element);
                    }
                }
            }
            return;
        }
        case TypeCode::XArray: {
            const auto& xarray = static_cast<const ValueXArray&>(value);
            // Only the visible values: those at disabled positions are not part of it.
            if (useBlobId(*xarray.typeXArray()->elementType())) {
                collectEachBlobIdsInto(ids, xarray.values());
            }
            return;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(value);
            // No type test can prune here; the recursive call decides by the type code of the
            // content.
            if (!any.isNil()) {
                collectBlobIdsInto(ids, *any.unwrap());
            }
            return;
        }
        case TypeCode::Variant: {
            const auto& variant = static_cast<const ValueVariant&>(value);
            // The test covers the variant's type, not the alternative held: a variant of int32 and
            // blob id that holds an int32 passes it and then adds nothing.
            if (useBlobId(*variant.typeVariant())) {
                collectBlobIdsInto(ids, *variant.unwrap());
            }
            return;
        }
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(value);
            const auto& fields = structure.typeStructure()->fields();
            const auto& values = structure.values();
            // Field types and values are paired by index, and the loop ends with the shorter list.
            // Each field is tested by itself, so a large field that cannot hold an id is skipped
            // even beside one that can.
            for (std::size_t index = 0; index < fields.size() && index < values.size(); ++index) {
                if (useBlobId(*fields[index]->type())) {
                    collectBlobIdsInto(ids, *values[index]);
                }
            }
            return;
        }
        // A type code without a case adds nothing, so a new container type needs its own case, or
        // the ids inside it are missed.
        default: return;
    }
}

BlobIds collectBlobIds(const std::shared_ptr<const Value>& value) {
    BlobIds ids;
    // The value must not be null. This test spares the walk when the root type rules ids out.
    if (useBlobId(*value->type())) {
        collectBlobIdsInto(ids, *value);
    }
    dropInvalidBlobId(ids);
    return ids;
}

BlobIds collectBlobIds(const std::shared_ptr<const Path>& path) {
    BlobIds ids;
    collectPathBlobIdsInto(ids, *path);
    dropInvalidBlobId(ids);
    return ids;
}

BlobIds collectBlobIds(const ValueOpcodes& opcodes) {
    BlobIds ids;
    for (const std::shared_ptr<ValueOpcode>& opcode : opcodes) {
        collectOpcodeBlobIdsInto(ids, *opcode);
    }
    dropInvalidBlobId(ids);
    return ids;
}

BlobIds collectBlobIds(const std::shared_ptr<const CommitMutableState>& mutableState) {
    return collectBlobIds(std::shared_ptr<const ValueProgram>(mutableState->mutations()));
}

BlobIds collectBlobIds(const std::shared_ptr<const CommitState>& state) {
    BlobIds ids;
    // All actions feed one set, and nothing is taken out between them: an id set by one program
    // and replaced by a later one is still collected.
    for (const std::shared_ptr<CommitEvalAction>& action : state->evalActions()) {
        for (const std::shared_ptr<ValueOpcode>& opcode : action->program->allOpcodes()) {
            collectOpcodeBlobIdsInto(ids, *opcode);
        }
    }
    dropInvalidBlobId(ids);
    return ids;
}

BlobIds collectBlobIds(const std::shared_ptr<const ValueProgram>& program) {
    return collectBlobIds(program->allOpcodes());
}

}  // namespace Zorun
