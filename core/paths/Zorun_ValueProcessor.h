#pragma once

#include "core/paths/Zorun_ValueOpcode.h"

#include <memory>
#include <string>

namespace Zorun {

class Value;
class ValueMap;
class ValueSet;
class ValueXArray;

// Replays document-edit opcodes on one document, in order. The document is the
// caller's pointer: null while the document does not exist, replaced by a DocumentSet,
// changed in place by the other opcodes through the portion their path designates.
// Whatever enters the document is a copy, so the opcodes never change. A disabled
// commit contributes only the positions its xarray inserts create, each disabled at
// once. Stateless; errors carry the component "Zorun.ValueProcessor".
class ValueProcessor {
public:
    ValueProcessor() = delete;

    // Applies the opcodes in order (see applyEnabled and applyDisabled). Each opcode is
    // guarded: with ignoreErrors its error of any kind is dropped and the next opcode
    // applied (the document keeps what the failing opcode changed before it raised);
    // without, the error propagates at once.
    static void process(bool ignoreErrors, bool enabled, const ValueOpcodes& opcodes,
                        std::shared_ptr<Value>& document);

    // The value (not null) as a set, a map or an xarray; TypeErrors code 110 "expected
    // set, got <type> [checkSet]." (map, checkMap; xarray, checkXArray) otherwise.
    static std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value);

    // The replay of one opcode of an enabled commit, the check errors raised with the
    // component given. Returns false when the opcode is skipped without error: a kind
    // above 9, a path opcode while there is no document, an xarray update of a disabled
    // position. The errors of the path, container and check operations pass through.
    static bool applyEnabled(const std::string& component, const ValueOpcode& opcode,
                             std::shared_ptr<Value>& document);
    // The replay of one opcode of a disabled commit: only an XArrayInsert on an existing
    // document does anything (the position is inserted and disabled); false for every
    // other opcode, which is skipped.
    static bool applyDisabled(const std::string& component, const ValueOpcode& opcode,
                              std::shared_ptr<Value>& document);

    // The check operations with the caller's component.
    static std::shared_ptr<ValueSet> checkSet(const std::string& component, const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueMap> checkMap(const std::string& component, const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueXArray> checkXArray(const std::string& component,
                                                    const std::shared_ptr<Value>& value);
};

}  // namespace Zorun
