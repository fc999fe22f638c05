#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"

#include <map>
#include <memory>

namespace Zorun {

class Attachment;
class Type;
class Value;

// Pairs a source registry with a target registry by the text forms of their types
// (same kind, same "<name space>::<name>") and the identifiers of their attachments,
// and carries types, values and attachments of the source over to the target. Values
// travel by case position and field order, so the target's types must have the
// source's layout. Fixed once made.
class DefinitionsMapper {
    struct Token {};

public:
    // Called by make only.
    DefinitionsMapper(Token, DefinitionsConst source, DefinitionsConst target);

    // The mapper of the two registries. Throws std::logic_error ("concept not found
    // <text>", "club ...", "enumeration ...", "structure ...", "attachment with
    // <identifier> not found") for the first source type or attachment the target lacks.
    static std::shared_ptr<DefinitionsMapper> make(DefinitionsConst source, DefinitionsConst target);

    const DefinitionsConst& source() const noexcept { return source_; }
    const DefinitionsConst& target() const noexcept { return target_; }

    // The type built from the target's types: primitives, vec, mat, any and any_concept
    // as they are, containers anew over mapped members, definition types as the
    // target's. std::out_of_range ("map::at") for a definition type the source lacks;
    // PanicErrors code 1 ("type") for a code above 32.
    std::shared_ptr<Type> type(const std::shared_ptr<Type>& type) const;
    // A new value of the mapped type, read back in the target registry from the value's
    // binary form with every key's concept replaced by the target's; std::out_of_range
    // for a key of a concept the source lacks, and the decoder's errors for a target of
    // another layout.
    std::shared_ptr<Value> value(const std::shared_ptr<Value>& value) const;
    // The target's attachment of the same identifier; std::out_of_range for an
    // attachment the source lacks.
    std::shared_ptr<Attachment> attachment(const std::shared_ptr<Attachment>& attachment) const;

private:
    // The target runtime id of a source definition type; the placeholder concept's nil
    // id, which every registry answers, maps to itself.
    const UUId& targetTypeId(const UUId& sourceId) const;

    const DefinitionsConst source_;
    const DefinitionsConst target_;
    std::map<UUId, UUId> typeIds_;
    std::map<UUId, UUId> attachmentIds_;
};

}  // namespace Zorun
