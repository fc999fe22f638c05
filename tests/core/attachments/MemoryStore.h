/*
 * Keeps documents in a two-level map, by attachment runtime id and then by key, and serves them
 * through the attachment interface. The calls has and get write their log entry first and then go
 * through one lookup, which checks the attachment and the key before it searches. Listing keys
 * makes its own check of the attachment, and set is checked but not logged. A missing document is
 * no error: the lookup yields null, which has turns into false and get passes on to the optional
 * it makes. Reads append to one log in call order, and a test may clear it between steps.
 */
#pragma once

// A document store in memory behind the attachment interfaces, for the tests of what is
// built on them. It keeps one document per (attachment, key), refuses unregistered
// attachments and keys with a nil instance id as the real stores do, and logs each read.
// Of the mutations only set is kept; the others are refused.

#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueLess.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {

class MemoryStore final : public AttachmentMutating {
public:
    // The registry is shared with the test and asked again at each call, so an attachment
    // registered after the store was made is accepted too.
    explicit MemoryStore(std::shared_ptr<Definitions> definitions) : definitions_(std::move(definitions)) {}

    static std::shared_ptr<MemoryStore> make(std::shared_ptr<Definitions> definitions) {
        return std::make_shared<MemoryStore>(std::move(definitions));
    }

    // The reads so far, such as "keys comments" and "get comments <instance id>".
    std::vector<std::string>& log() const { return log_; }

    DefinitionsConst definitions() const override { return definitions_; }

    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override {
        // The check stands before the log entry, so a refused listing leaves no trace in the log,
        // unlike a refused has or get.
        definitions_->checkAttachmentRuntimeId(Component, "keys", attachment->runtimeId());
        log_.push_back("keys " + attachment->typeName().name());
        // The set takes its type from the attachment, so it is typed correctly even when no
        // document is stored.
        const std::shared_ptr<ValueSet> keys = ValueSet::make(attachment->keysType());
        // A plain find, because operator[] would insert an empty inner map and cannot be called in
        // a const method.
        const auto documents = documents_.find(attachment->runtimeId());
        if (documents != documents_.end()) {
            for (const auto& entry : documents->second) {
                keys->add(entry.first);
            }
        }
        return keys;
    }

    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override {
        // Logged before the lookup checks anything, so a read that is then refused still appears
        // in the log.
        log_.push_back(entry("has", attachment, key));
        return find(attachment, key, "has") != nullptr;
    }

    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override {
        log_.push_back(entry("get", attachment, key));
        return ValueOptional::make(attachment->optionalDocumentType(), find(attachment, key, "get"));
    }

    void set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value) override {
        // Checking first means that a refused set leaves the map as it was, without an empty entry
        // for the attachment.
        check(attachment, key, "set");
        // A second set under an equal key replaces the document. The pointer is kept, not a copy,
        // so a later change to the value by the caller shows in the store.
        documents_[attachment->runtimeId()][key] = value;
    }

    // This and the mutations below throw at once and leave the documents untouched.
    void diff(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Value>&,
              bool) override {
        refuse("diff");
    }
    void update(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&, const std::shared_ptr<Path>&,
                const std::shared_ptr<Value>&) override {
        refuse("update");
    }
    void unionInSet(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                    const std::shared_ptr<Path>&, const std::shared_ptr<Value>&) override {
        refuse("unionInSet");
    }
    void subtractInSet(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                       const std::shared_ptr<Path>&, const std::shared_ptr<Value>&) override {
        refuse("subtractInSet");
    }
    void unionInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                    const std::shared_ptr<Path>&, const std::shared_ptr<Value>&) override {
        refuse("unionInMap");
    }
    void subtractInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                       const std::shared_ptr<Path>&, const std::shared_ptr<Value>&) override {
        refuse("subtractInMap");
    }
    void updateInMap(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                     const std::shared_ptr<Path>&, const std::shared_ptr<Value>&) override {
        refuse("updateInMap");
    }
    void insertInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId&, const UUId&,
                        const std::shared_ptr<Value>&) override {
        refuse("insertInXArray");
    }
    void updateInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId&, const std::shared_ptr<Value>&) override {
        refuse("updateInXArray");
    }
    void removeInXArray(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&,
                        const std::shared_ptr<Path>&, const UUId&) override {
        refuse("removeInXArray");
    }

    // Public so that tests can name it as the expected component of an error; inline so that the
    // header can define it for several test sources.
    inline static const std::string Component = "Zorun.MemoryStore";

private:
    // Gives lines such as "has bravo " followed by the key's text. Tests compare these strings
    // exactly, so a change of format breaks them.
    static std::string entry(const std::string& operation, const std::shared_ptr<Attachment>& attachment,
                             const std::shared_ptr<ValueKey>& key) {
        return operation + " " + attachment->typeName().name() + " " + key->representation();
    }

    // The attachment is checked before the key, so an unregistered attachment is reported even if
    // the key is nil as well. The operation name ends up in the error text, as in [get] or [has].
    void check(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
               const std::string& operation) const {
        definitions_->checkAttachmentRuntimeId(Component, operation, attachment->runtimeId());
        // A default UUId is the nil id.
        if (key->instanceId() == UUId()) {
            throw KeyErrors::invalidInstanceId(Component, operation);
        }
    }

    std::shared_ptr<Value> find(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                const std::string& operation) const {
        check(attachment, key, operation);
        // Null covers both kinds of absence: no document was ever set under the attachment, or
        // none under this key.
        const auto documents = documents_.find(attachment->runtimeId());
        if (documents == documents_.end()) {
            return nullptr;
        }
        const auto document = documents->second.find(key);
        return document == documents->second.end() ? nullptr : document->second;
    }

    [[noreturn]] static void refuse(const std::string& operation) {
        throw GeneralErrors::error(Component, operation + " is not kept by the test store");
    }

    const std::shared_ptr<Definitions> definitions_;
    // ValueLess compares the keys as values. With the default order of shared pointers, a key
    // built anew for the same instance would not find its document.
    std::map<UUId, std::map<std::shared_ptr<Value>, std::shared_ptr<Value>, ValueLess>> documents_;
    // Mutable because the logged reads are const methods.
    mutable std::vector<std::string> log_;
};

}  // namespace Zorun::Testing
