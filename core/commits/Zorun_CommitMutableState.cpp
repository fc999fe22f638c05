/*
 * Records checked changes to documents on top of a commit state and answers reads as if those
 * changes were already applied. A mutation runs its checks, builds opcodes addressed by attachment
 * and key, and appends them to the one program in mutations_. A read takes the commit state's
 * document for the key and replays the pending opcodes of that key over it, so the order of the
 * calls matters. diff joins the two sides: it evaluates first, then appends what leads from that
 * result to the wanted value.
 */
#include "core/commits/Zorun_CommitMutableState.h"

#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_PathErrors.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProcessorTraced.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <type_traits>
#include <utility>

namespace Zorun {

namespace {

const std::string CommitMutableStateComponent = "Zorun.CommitMutableState";

// ContainerErrors code 0 for a null argument of the operation.
void mutableStateRequire(const std::string& method, const void* argument) {
    if (argument == nullptr) {
        throw ContainerErrors::unexpectedNullValue(CommitMutableStateComponent, method);
    }
}

// The value, not null, must be a document of the attachment.
void mutableStateCheckDocument(const std::string& method, const Attachment& attachment,
                               const std::shared_ptr<Value>& value) {
    // The null check must come first, since the next line calls through the pointer.
    mutableStateRequire(method, value.get());
    value->checkType(CommitMutableStateComponent, method, attachment.documentType().get());
}

}  // namespace

// Each mutable state gets an empty program of its own, so two of them made over one commit state
// do not see each other's pending changes.
CommitMutableState::CommitMutableState(Token, std::shared_ptr<CommitState> commitState) noexcept
    : commitState_(std::move(commitState)), mutations_(ValueProgram::make()) {}

std::shared_ptr<CommitMutableState> CommitMutableState::make(std::shared_ptr<CommitState> commitState) {
    return std::make_shared<CommitMutableState>(Token{}, std::move(commitState));
}

void CommitMutableState::checkAttachmentKey(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key) const {
    // Nulls are refused first because the checks below dereference both pointers.
    if (!key || !attachment) {
        throw ContainerErrors::unexpectedNullValue(CommitMutableStateComponent, method);
    }
    if (!key->instanceId().isValid()) {
        throw KeyErrors::invalidInstanceId(CommitMutableStateComponent, method);
    }
    // The attachment is looked up by runtime id in the Definitions of the underlying commit state,
    // so one that is unknown there is refused before the key is compared with its key type.
    commitState_->sharedDefinitions()->checkAttachmentRuntimeId(CommitMutableStateComponent, method,
                                                                attachment->runtimeId());
    key->checkType(CommitMutableStateComponent, method, attachment->typeKey().get());
}

// Shared by update, the container operations and the xarray insert and update. A null result is
// not a failure: it means the type at the end of the path is not known, and callers then skip
// their check of the value and still append the opcode.
std::shared_ptr<Type> CommitMutableState::checkPathType(const std::string& method, const Attachment& attachment,
                                                        const std::shared_ptr<Path>& path) const {
    mutableStateRequire(method, path.get());
    if (!path->isRegular()) {
        throw PathErrors::notRegular(CommitMutableStateComponent, method, *path);
    }
    // Only the method name is passed as context here, not the component that the other checks of
    // this class add.
    return path->checkType(method, attachment.documentType());
}

DefinitionsConst CommitMutableState::definitions() const { return commitState_->definitions(); }

std::shared_ptr<ValueSet> CommitMutableState::keys(const std::shared_ptr<Attachment>& attachment) const {
    std::shared_ptr<ValueSet> result = commitState_->keys(attachment);
    // The pending keys are added into the very set the commit state returned, so that set must
    // belong to this call and not be one the state keeps. Only keys with a pending DocumentSet are
    // of interest; a pending update alone adds none.
    CommitState::addDocumentSetKeys(*result, *attachment, *mutations_, *commitState_->definitions());
    return result;
}

bool CommitMutableState::has(const std::shared_ptr<Attachment>& attachment,
                             const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("has", attachment, key);
    const ValueOpcodeKey opcodeKey = CommitState::opcodeKey(*attachment, *key);
    // A document exists once something sets it, in the commit's history or in the pending program.
    // A pending update or container change for a key that was never set leaves the answer false.
    // Nothing is replayed here, so this does not meet the opcode errors that get can raise.
    return commitState_->hasDocumentSet(opcodeKey) || mutations_->hasDocumentSet(opcodeKey);
}

// When the pending program sets the document, the commit state is not evaluated at all and replay
// starts from null. Otherwise replay starts from the state's document, which may itself be null.
// With document D in the state and one pending update, the update is applied to D; with a pending
// set to E, D is never fetched.
std::shared_ptr<Value> CommitMutableState::evaluate(const ValueOpcodeKey& key) const {
    std::shared_ptr<Value> document;
    if (!mutations_->hasDocumentSet(key)) {
        document = commitState_->evaluate(key);
    }
    if (const ValueOpcodes* opcodes = mutations_->opcodes(key)) {
        // process works on document through the variable passed in, which is why its result is
        // returned below. A key with no pending opcodes skips this and gives the state's document
        // as it is.
        ValueProcessor::process(false, true, *opcodes, document);
    }
    return document;
}

// Must choose its starting document by the same rule as evaluate, or a trace would explain another
// value than get returns. The commit state adds its programs first, so the pending one always
// stands last; a key without pending opcodes adds no entry for it.
std::shared_ptr<Value> CommitMutableState::evaluateTraced(const ValueOpcodeKey& key,
                                                          CommitStateTracePrograms& programs) const {
    std::shared_ptr<Value> document;
    if (!mutations_->hasDocumentSet(key)) {
        document = commitState_->evaluateTraced(key, programs);
    }
    if (const ValueOpcodes* opcodes = mutations_->opcodes(key)) {
        const auto trace = ValueProcessorTrace::make(true);
        ValueProcessorTraced::process(trace, *opcodes, document);
        // The null header marks the program as pending: it does not belong to a commit yet.
        programs.push_back(CommitStateTraceProgram::make(nullptr, trace));
    }
    return document;
}

std::shared_ptr<ValueOptional> CommitMutableState::get(const std::shared_ptr<Attachment>& attachment,
                                                        const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("get", attachment, key);
    return CommitState::optionalDocument(*attachment, evaluate(CommitState::opcodeKey(*attachment, *key)));
}

std::shared_ptr<CommitStateTrace> CommitMutableState::trace(const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("trace", attachment, key);
    CommitStateTracePrograms programs;
    // Evaluation is a statement of its own because it fills programs, which is moved away in the
    // next one. Inside the argument list of make the order would be unspecified, and programs
    // could be moved before it was filled.
    auto optional = CommitState::optionalDocument(
        *attachment, evaluateTraced(CommitState::opcodeKey(*attachment, *key), programs));
    return CommitStateTrace::make(attachment, key, std::move(optional), std::move(programs));
}

void CommitMutableState::set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                             const std::shared_ptr<Value>& value) {
    static const std::string method = "set";
    checkAttachmentKey(method, attachment, key);
    mutableStateCheckDocument(method, *attachment, value);
    // The opcode is appended without looking at the current document, so setting an equal value
    // still records a change, unlike diff.
    mutations_->add(ValueOpcodeDocumentSet::make(CommitState::opcodeKey(*attachment, *key), value));
}

void CommitMutableState::diff(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                              const std::shared_ptr<Value>& value, bool recursive) {
    checkAttachmentKey("diff", attachment, key);
    mutableStateCheckDocument("diff", *attachment, value);
    const ValueOpcodeKey opcodeKey = CommitState::opcodeKey(*attachment, *key);
    // The comparison is made with the pending opcodes applied, not with the committed document,
    // since the new opcodes will be replayed after them. If the commit holds A and a pending
    // change made it B, a diff to C must record the way from B to C; the steps from A to C would
    // be applied to the wrong base.
    const std::shared_ptr<Value> current = evaluate(opcodeKey);
    // Without a document there is nothing to compare with, so the whole value is recorded, and
    // recursive plays no part.
    if (!current) {
        mutations_->add(ValueOpcodeDocumentSet::make(opcodeKey, value));
        return;
    }
    for (const std::shared_ptr<ValueOpcode>& opcode : ValueOpcode::diff(opcodeKey, current, value, recursive)) {
        mutations_->add(opcode);
    }
}

void CommitMutableState::update(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) {
    const std::string method = "update";
    checkAttachmentKey(method, attachment, key);
    mutableStateRequire(method, value.get());
    // A null type skips the check, so a value under a path whose end type is unknown is recorded
    // unchecked.
    if (const auto type = checkPathType(method, *attachment, path)) {
        value->checkType(CommitMutableStateComponent, method, type.get());
    }
    mutations_->add(ValueOpcodeDocumentUpdate::make(CommitState::opcodeKey(*attachment, *key), path, value));
}

// Common path of the five set and map operations. Expected is a callable that turns the type at
// the path into the type the content must have; it is called only when that type is known. The raw
// pointer it returns must stay valid through the check, kept alive by the type held in the if. The
// definition can stay in this file because its callers are all here.
template <typename Opcode, typename Expected>
void CommitMutableState::addContainerOpcode(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                            const std::shared_ptr<Value>& value, Expected&& expected) {
    using Content = typename std::remove_reference_t<decltype(*std::declval<Opcode>().value())>;
    checkAttachmentKey(method, attachment, key);
    mutableStateRequire(method, value.get());
    const std::shared_ptr<Content> content = Content::cast(value);
    // An empty container returns before the path is looked at, so even a null or irregular path
    // goes unreported with it. The attachment, the key and a null value have been checked by then.
    if (content->empty()) {
        return;
    }
    if (const auto type = checkPathType(method, *attachment, path)) {
        content->checkType(CommitMutableStateComponent, method, expected(type));
    }
    mutations_->add(Opcode::make(CommitState::opcodeKey(*attachment, *key), path, content));
}

void CommitMutableState::unionInSet(const std::shared_ptr<Attachment>& attachment,
                                    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                    const std::shared_ptr<Value>& value) {
    // The set is compared with the type at the path as it stands, with no cast to a set type
    // first, so a path that ends elsewhere is left to checkType to refuse.
    addContainerOpcode<ValueOpcodeSetUnion>("unionInSet", attachment, key, path, value,
                                            [](const std::shared_ptr<Type>& type) { return type.get(); });
}

void CommitMutableState::subtractInSet(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                       const std::shared_ptr<Value>& value) {
    addContainerOpcode<ValueOpcodeSetSubtract>(
        "subtractInSet", attachment, key, path, value,
        [](const std::shared_ptr<Type>& type) { return static_cast<const Type*>(TypeSet::cast(type).get()); });
}

void CommitMutableState::unionInMap(const std::shared_ptr<Attachment>& attachment,
                                    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                    const std::shared_ptr<Value>& value) {
    addContainerOpcode<ValueOpcodeMapUnion>(
        "unionInMap", attachment, key, path, value,
        [](const std::shared_ptr<Type>& type) { return static_cast<const Type*>(TypeMap::cast(type).get()); });
}

void CommitMutableState::subtractInMap(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                       const std::shared_ptr<Value>& value) {
    addContainerOpcode<ValueOpcodeMapSubtract>("subtractInMap", attachment, key, path, value,
                                               [](const std::shared_ptr<Type>& type) {
                                                   // The content names what to remove, so it is checked
                                                   // as a whole against the map's keysType and not
                                                   // against the map type, as the other two map
                                                   // operations do.
                                                   return static_cast<const Type*>(
                                                       TypeMap::cast(type)->keysType().get());
                                               });
}

void CommitMutableState::updateInMap(const std::shared_ptr<Attachment>& attachment,
                                     const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                     const std::shared_ptr<Value>& value) {
    // Checked just as in unionInMap; the two differ only in the opcode recorded and the method
    // name in errors.
    addContainerOpcode<ValueOpcodeMapUpdate>(
        "updateInMap", attachment, key, path, value,
        [](const std::shared_ptr<Type>& type) { return static_cast<const Type*>(TypeMap::cast(type).get()); });
}

void CommitMutableState::checkXArrayElement(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                            const std::shared_ptr<Value>& value) const {
    checkAttachmentKey(method, attachment, key);
    mutableStateRequire(method, value.get());
    // With a known type, the cast to an xarray comes before the value is compared with the element
    // type; with an unknown one neither happens. Positions are not examined here.
    if (const auto type = checkPathType(method, *attachment, path)) {
        value->checkType(CommitMutableStateComponent, method, TypeXArray::cast(type)->elementType().get());
    }
}

void CommitMutableState::insertInXArray(const std::shared_ptr<Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                        const UUId& beforePosition, const UUId& newPosition,
                                        const std::shared_ptr<Value>& value) {
    checkXArrayElement("insertInXArray", attachment, key, path, value);
    const ValueOpcodeKey opcodeKey = CommitState::opcodeKey(*attachment, *key);
    // Both opcodes are made before either is added, so a failure while making the second does not
    // leave an insertion without its value in the program.
    auto insert = ValueOpcodeXArrayInsert::make(opcodeKey, path, beforePosition, newPosition);
    auto update = ValueOpcodeXArrayUpdate::make(opcodeKey, path, newPosition, value);
    // The insertion must come first: the update addresses newPosition, which exists only once the
    // insertion has been replayed.
    mutations_->add(insert);
    mutations_->add(update);
}

void CommitMutableState::updateInXArray(const std::shared_ptr<Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                        const UUId& position, const std::shared_ptr<Value>& value) {
    checkXArrayElement("updateInXArray", attachment, key, path, value);
    // The position is not looked up, so one that the array does not hold is still recorded, and
    // replay is the first to meet it.
    mutations_->add(ValueOpcodeXArrayUpdate::make(CommitState::opcodeKey(*attachment, *key), path, position, value));
}

void CommitMutableState::removeInXArray(const std::shared_ptr<Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                                        const UUId& position) {
    const std::string method = "removeInXArray";
    checkAttachmentKey(method, attachment, key);
    mutableStateRequire(method, path.get());
    // There is no value to check, so the type at the path is not worked out. A regular path that
    // does not fit the document type is therefore appended too.
    if (!path->isRegular()) {
        throw PathErrors::notRegular(CommitMutableStateComponent, method, *path);
    }
    mutations_->add(ValueOpcodeXArrayRemove::make(CommitState::opcodeKey(*attachment, *key), path, position));
}

}  // namespace Zorun
