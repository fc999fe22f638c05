/*
 * Reads documents at one commit by replaying the programs that touch them. A read first finds the
 * base, the highest ranked enabled action that sets the document: a short scan from the start of
 * the walk answers if it can, otherwise the document index does. Replay then runs from the base
 * towards the start of the walk. Two numberings meet here: indexes count from the start of the
 * walk, while ranks are positions in the stored array, which holds the last met action first, so
 * index plus rank is the size minus one.
 */
#include "core/commits/Zorun_CommitState.h"

#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/commits/Zorun_CommitWalk.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProcessorTraced.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <algorithm>
#include <vector>

namespace Zorun {

namespace {

const std::string CommitStateComponent = "Zorun.CommitState";

// A state whose index is not made looks through this many actions at the most for the
// base of a document, so that one read where the documents are set near the start of
// the walk (a few documents set over and over) needs no index; a document found
// nowhere among them makes the index.
constexpr std::size_t CommitStateScanLimit = 32;

}  // namespace

CommitState::CommitState(Token, const CommitId& commitId, DefinitionsConst definitions,
                         CommitEvalActionArray actions,
                         std::shared_ptr<CommitDocumentIndexCell> documentIndex) noexcept
    : commitId_(commitId),
      definitions_(std::move(definitions)),
      actions_(std::move(actions)),
      documentIndex_(std::move(documentIndex)) {}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, DefinitionsConst definitions,
                                               const CommitEvalActions& evalActions) {
    // Stored back to front: with A, B, C met in that order the array holds C, B, A, so A has rank
    // 2 and is action(0).
    CommitEvalActionArray actions;
    for (auto action = evalActions.rbegin(); action != evalActions.rend(); ++action) {
        actions.pushBack(*action);
    }
    return std::make_shared<CommitState>(Token{}, commitId, std::move(definitions), std::move(actions),
                                         std::make_shared<CommitDocumentIndexCell>());
}

std::shared_ptr<CommitState> CommitState::make(DefinitionsConst definitions, const CommitWalk& walk) {
    // The walk's actions and its index cell belong together, because the rank of a touch is used
    // as a position in this very array.
    return std::make_shared<CommitState>(Token{}, walk.startId(), std::move(definitions), walk.actions(),
                                         walk.documentIndex());
}

const CommitEvalActions& CommitState::evalActions() const {
    // The optional tells a list not made yet from an empty one, so a state without actions also
    // builds its list just once.
    if (!evalActions_) {
        CommitEvalActions listed;
        listed.reserve(actions_.size());
        for (std::size_t index = 0; index < actions_.size(); ++index) {
            listed.push_back(actions_[actions_.size() - 1 - index]);
        }
        evalActions_ = std::move(listed);
    }
    return *evalActions_;
}

std::shared_ptr<CommitState> CommitState::make(DefinitionsConst definitions) {
    return make(CommitId::invalid(), std::move(definitions), {});
}

ValueOpcodeKey CommitState::opcodeKey(const Attachment& attachment, const ValueKey& key) {
    const auto& conceptType = key.typeConcept();
    // A key without a concept gets a default UUId in the concept's place.
    return ValueOpcodeKey(attachment.runtimeId(), key.instanceId(), conceptType ? conceptType->runtimeId() : UUId());
}

void CommitState::addDocumentSetKeys(ValueSet& keys, const Attachment& attachment, const ValueProgram& program,
                                     const Definitions& definitions) {
    const ValueProgram::KeySet* documentSetKeys = program.documentSetKeys(attachment.runtimeId());
    if (documentSetKeys == nullptr) {
        return;
    }
    for (const ValueOpcodeKey& key : *documentSetKeys) {
        keys.add(ValueKey::make(attachment.typeKey(), definitions.checkConcept(key.conceptRuntimeId()),
                                key.instanceId()));
    }
}

DefinitionsConst CommitState::definitions() const { return definitions_; }

void CommitState::checkAttachmentKey(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                                     const std::shared_ptr<ValueKey>& key) const {
    // Must come first, since the checks after it dereference both pointers.
    if (!key || !attachment) {
        throw ContainerErrors::unexpectedNullValue(CommitStateComponent, method);
    }
    definitions_->checkAttachmentRuntimeId(CommitStateComponent, method, attachment->runtimeId());
    key->checkType(CommitStateComponent, method, attachment->typeKey().get());
    if (!key->instanceId().isValid()) {
        throw KeyErrors::invalidInstanceId(CommitStateComponent, method);
    }
}

std::shared_ptr<ValueSet> CommitState::keys(const std::shared_ptr<Attachment>& attachment) const {
    if (!attachment) {
        throw ContainerErrors::unexpectedNullValue(CommitStateComponent, "keys");
    }
    definitions_->checkAttachmentRuntimeId(CommitStateComponent, "keys", attachment->runtimeId());
    auto result = ValueSet::make(attachment->keysType());
    for (std::size_t index = 0; index < actions_.size(); ++index) {
        const CommitEvalAction& met = action(index);
        // Disabled actions add nothing, in line with hasDocumentSet, which passes over them too. A
        // document set by several enabled actions is offered to the set once for each.
        if (met.enabled) {
            addDocumentSetKeys(*result, *attachment, *met.program, *definitions_);
        }
    }
    return result;
}

std::size_t CommitState::scannedBase(const ValueOpcodeKey& key) const {
    if (documentIndex_->made() != nullptr) {
        return Unscanned;
    }
    const std::size_t limit = std::min(actions_.size(), CommitStateScanLimit);
    for (std::size_t index = 0; index < limit; ++index) {
        if (action(index).enabled && action(index).program->hasDocumentSet(key)) {
            return index;
        }
    }
    // With 10 actions and no match the answer is 10, which means absent; with 40 the first 32
    // prove nothing about the rest, so Unscanned sends the caller to the index. A state without
    // actions gives 0, which equals its size and so also reads as absent.
    return limit == actions_.size() ? limit : Unscanned;
}

template <typename Later>
const CommitDocumentIndex::Touch* CommitState::baseTouch(const ValueOpcodeKey& key, Later&& later) const {
    // Touches are followed from the highest rank down. One that sets the document in a disabled
    // action is no base and goes to later like the others.
    for (const auto* touch = documentIndex_->index(actions_).latest(key); touch != nullptr; touch = touch->earlier()) {
        if (touch->setsDocument() && actions_[touch->rank()]->enabled) {
            return touch;
        }
        later(*touch);
    }
    return nullptr;
}

bool CommitState::hasDocumentSet(const ValueOpcodeKey& key) const {
    if (const std::size_t base = scannedBase(key); base != Unscanned) {
        return base < actions_.size();
    }
    return baseTouch(key, [](const CommitDocumentIndex::Touch&) {}) != nullptr;
}

template <typename Apply>
std::shared_ptr<Value> CommitState::replay(const ValueOpcodeKey& key, Apply&& apply) const {
    std::shared_ptr<Value> document;
    // From the base back to the first action met; those before the base's index count
    // whether enabled or not (a disabled one only inserts disabled xarray positions).
    const auto applyAt = [&](std::size_t rank) {
        const CommitEvalAction& met = *actions_[rank];
        // The scan path offers every action from the base on, so those whose program has no
        // opcodes for the key drop out here.
        if (const ValueOpcodes* opcodes = met.program->opcodes(key)) {
            apply(met, *opcodes, document);
        }
    };
    if (const std::size_t base = scannedBase(key); base != Unscanned) {
        // The test lowers index before the body runs. With 5 actions and the base at index 2 it
        // starts from 3, and the body sees indexes 2, 1, 0, which are ranks 2, 3, 4. An absent
        // document starts from 0 and runs nothing, leaving the result null.
        for (std::size_t index = base < actions_.size() ? base + 1 : 0; index-- > 0;) {
            applyAt(actions_.size() - 1 - index);
        }
        return document;
    }
    std::vector<std::size_t> later;
    const CommitDocumentIndex::Touch* base =
        baseTouch(key, [&later](const CommitDocumentIndex::Touch& touch) { later.push_back(touch.rank()); });
    if (base == nullptr) {
        return document;
    }
    // The base goes first, then the collected ranks in reverse, because baseTouch hands them over
    // highest first while programs are applied in ascending rank. With base rank 4 and later
    // holding 9, 7 the order is 4, 7, 9.
    applyAt(base->rank());
    for (auto rank = later.rbegin(); rank != later.rend(); ++rank) {
        applyAt(*rank);
    }
    return document;
}

std::shared_ptr<Value> CommitState::evaluate(const ValueOpcodeKey& key) const {
    return replay(key, [](const CommitEvalAction& action, const ValueOpcodes& opcodes,
                          std::shared_ptr<Value>& document) {
        ValueProcessor::process(false, action.enabled, opcodes, document);
    });
}

std::shared_ptr<Value> CommitState::evaluateTraced(const ValueOpcodeKey& key,
                                                   CommitStateTracePrograms& programs) const {
    return replay(key, [&programs](const CommitEvalAction& action, const ValueOpcodes& opcodes,
                                   std::shared_ptr<Value>& document) {
        // The enabled flag travels inside the trace here, where evaluate passes it as an argument.
        const auto trace = ValueProcessorTrace::make(action.enabled);
        ValueProcessorTraced::process(trace, opcodes, document);
        programs.push_back(CommitStateTraceProgram::make(action.header, trace));
    });
}

std::shared_ptr<ValueOptional> CommitState::optionalDocument(const Attachment& attachment,
                                                             std::shared_ptr<Value> document) {
    return document ? ValueOptional::make(attachment.optionalDocumentType(), std::move(document))
                    : ValueOptional::make(attachment.optionalDocumentType());
}

bool CommitState::has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("has", attachment, key);
    // Needs only the base, so nothing is replayed and the cache and counters stay as they are.
    return hasDocumentSet(opcodeKey(*attachment, *key));
}

std::shared_ptr<ValueOptional> CommitState::get(const std::shared_ptr<Attachment>& attachment,
                                                 const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("get", attachment, key);
    // Counted after the checks, so a call with bad arguments is not a request, but before the
    // evaluation, so one that throws is a request without a hit and leaves no document in the
    // cache.
    ++cacheRequests_;
    const ValueOpcodeKey opcodeKeyOfDocument = opcodeKey(*attachment, *key);
    auto& cache = cache_ ? *cache_ : cache_.emplace();
    if (const auto found = cache.find(opcodeKeyOfDocument); found != cache.end()) {
        ++cacheHits_;
        return found->second->copy();
    }
    auto optional = optionalDocument(*attachment, evaluate(opcodeKeyOfDocument));
    // Absent documents are cached too, as nil optionals, so asking again does not replay them. The
    // caller gets a copy here as well, not the cached object.
    cache.emplace(opcodeKeyOfDocument, optional);
    return optional->copy();
}

std::shared_ptr<CommitStateTrace> CommitState::trace(const std::shared_ptr<Attachment>& attachment,
                                                     const std::shared_ptr<ValueKey>& key) const {
    checkAttachmentKey("trace", attachment, key);
    CommitStateTracePrograms programs;
    // A statement of its own, because evaluateTraced must have filled programs before the next
    // line moves it away.
    auto optional = optionalDocument(*attachment, evaluateTraced(opcodeKey(*attachment, *key), programs));
    return CommitStateTrace::make(attachment, key, std::move(optional), std::move(programs));
}

float CommitState::cacheHitRate() const noexcept {
    // Without this test 0 / 0 would give NaN.
    if (cacheRequests_ == 0) {
        return 0.0F;
    }
    // Both sides are cast first, as integer division would turn 3 hits in 4 requests into 0
    // instead of 0.75.
    return static_cast<float>(cacheHits_) / static_cast<float>(cacheRequests_);
}

}  // namespace Zorun
