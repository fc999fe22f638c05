#pragma once

#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_Value.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Zorun {

class TypeStructure;

// The value of a structure (code 28): one value per field of the structure type, in
// field order, always complete. Fields are read and set by name; the stored values are
// shared (at hands them out), only copy copies them. A structure and its field values'
// pointers take one allocation. A field's stored pointer owns its value, or owns
// nothing when the value lies in the room that the structure's owner of fields keeps
// (the structures read together): every field handed out owns its value or that room.
class ValueStructure final : public Value {
    struct Token {};
    friend class ValueStructureArena;

public:
    // What the structures of one allocation share: their type, the owner of the room
    // of the field values whose stored pointers own nothing (none if there are no such
    // values), and whether a stored pointer may own its value (once one is stored), so
    // that releasing the fields of pointers that own nothing may be left out.
    struct Shared {
        const std::shared_ptr<TypeStructure> typeStructure;
        const std::shared_ptr<const void> fieldsOwner;
        mutable std::atomic<bool> fieldsMayOwn{false};
    };

    // The field values in field order, each handed out owning its value (so it may
    // outlive the structure); entry i is the field whose index is i.
    class Values {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::shared_ptr<Value>;
            using difference_type = std::ptrdiff_t;
            using reference = std::shared_ptr<Value>;

            Iterator() noexcept = default;
            std::shared_ptr<Value> operator*() const { return values_->operator[](index_); }
            Iterator& operator++() noexcept {
                ++index_;
                return *this;
            }
            Iterator operator++(int) noexcept {
                Iterator before = *this;
                ++index_;
                return before;
            }
            friend bool operator==(const Iterator& left, const Iterator& right) noexcept {
                return left.index_ == right.index_;
            }

        private:
            friend class Values;
            Iterator(const Values& values, std::size_t index) noexcept : values_(&values), index_(index) {}

            const Values* values_ = nullptr;
            std::size_t index_ = 0;
        };

        std::size_t size() const noexcept { return stored_.size(); }
        bool empty() const noexcept { return stored_.empty(); }
        std::shared_ptr<Value> operator[](std::size_t index) const { return owning(stored_[index]); }
        Iterator begin() const noexcept { return {*this, 0}; }
        Iterator end() const noexcept { return {*this, stored_.size()}; }

    private:
        friend class ValueStructure;
        Values(const Shared& shared, std::span<const std::shared_ptr<Value>> stored) noexcept
            : shared_(&shared), stored_(stored) {}

        // The stored pointer, or one owning the room of the value it points to when it
        // owns nothing.
        std::shared_ptr<Value> owning(const std::shared_ptr<Value>& stored) const noexcept {
            if (ownsNothing(stored) && stored) {
                return {shared_->fieldsOwner, stored.get()};
            }
            return stored;
        }

        const Shared* shared_;
        std::span<const std::shared_ptr<Value>> stored_;
    };

    // Called by the makers only: what the structures share and the values (the room of
    // one pointer per field of the type) are kept by the maker's allocation, which
    // holds the structure.
    ValueStructure(Token, const Shared& shared, std::span<std::shared_ptr<Value>> values) noexcept
        : shared_(shared), values_(values.data()) {
        assert(values.size() == shared.typeStructure->fields().size());
    }

    // A new structure of the type (moved in) whose fields hold Value::copy of their
    // declared defaults, or Value::create of their types; those errors pass through.
    static std::shared_ptr<ValueStructure> make(std::shared_ptr<TypeStructure> typeStructure);
    // A new structure of the type (moved in) whose field i holds valueOf(i), asked once
    // per field in field order and taken as it comes: valueOf guarantees a non-null value
    // of the field's type (the value reader, which reads each value by that type). An
    // error from valueOf passes through, and the structure is dropped.
    template <typename ValueOf>
    static std::shared_ptr<ValueStructure> makeEach(std::shared_ptr<TypeStructure> typeStructure, ValueOf&& valueOf) {
        const std::shared_ptr<ValueStructure> structure = makeUnfilled(std::move(typeStructure));
        const std::span<std::shared_ptr<Value>> values = structure->valueSpan();
        for (std::size_t index = 0; index < values.size(); ++index) {
            values[index] = valueOf(index);
        }
        return structure;
    }
    // The same object as a structure; TypeErrors code 110 "expected struct, got <type>
    // [cast]." (component "Zorun.ValueStructure") for another code.
    static std::shared_ptr<ValueStructure> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeStructure>& typeStructure() const noexcept { return shared_.typeStructure; }
    // The field values in field order (entry i is the field whose index is i).
    Values values() const noexcept { return {shared_, valueSpan()}; }
    // Calls visit(const Value&) with each field value in field order, handing out no
    // owner: a reference is valid while the structure is held and the field not set.
    template <typename Visit>
    void forEachField(Visit&& visit) const {
        for (const std::shared_ptr<Value>& stored : valueSpan()) {
            visit(static_cast<const Value&>(*stored));
        }
    }

    // The stored value of the field, shared; TypeErrors code 41 (component
    // "Zorun.TypeStructure") for a name that is no field.
    std::shared_ptr<Value> at(const std::string& name) const;
    // Replaces the field's value. In order: ContainerErrors code 0 ("set") for null,
    // TypeErrors code 41 for a name that is no field, the value's checkType error
    // against the field type ("Zorun.ValueStructure", "set"); unchanged on failure. In
    // a structure of a block (read with others of one vector), a value that reaches a
    // structure of the same block is stored as its copy, so that no cycle of owners
    // keeps the block alive.
    void set(const std::string& name, std::shared_ptr<Value> value);
    // A new structure of the same type object holding Value::copy of every field.
    std::shared_ptr<ValueStructure> copy() const;

    // 28; the structure type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 28 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "{" + "<name>=<value representation>" per field joined by ", " + "}".
    std::string representation() const override;
    // "{" + "<name>=<value description>" per field + "}:" + the structure's
    // representation; without a name space the fields are seen from the structure's
    // own name space and the structure from the global one.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The fold of the field values' hashes in field order.
    std::uint64_t hash() const override;
    // Same structure runtime id and pairwise equal fields; ContainerErrors code 0
    // ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then structure runtime id, then the fields in order;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    // A structure and the room of its fields' values in one allocation.
    template <typename Fields>
    struct WithFields;
    template <typename Fields>
    static std::shared_ptr<ValueStructure> makeWith(std::shared_ptr<TypeStructure> typeStructure, std::size_t count);
    template <std::size_t Count>
    static std::shared_ptr<ValueStructure> makeWithFieldsInline(std::shared_ptr<TypeStructure> typeStructure);
    // A new structure of the type whose fields hold null until they are filled.
    static std::shared_ptr<ValueStructure> makeUnfilled(std::shared_ptr<TypeStructure> typeStructure);

    // One pointer per field of the type, as stored: not to be handed out.
    std::span<std::shared_ptr<Value>> valueSpan() const noexcept {
        return {values_, shared_.typeStructure->fields().size()};
    }
    // Whether the value is, or holds at any depth, a structure of what shared is.
    static bool reachesShared(const Value& value, const Shared& shared);
    // Whether the pointer shares ownership with none (told by the owner order, which
    // holds empty pointers equivalent).
    static bool ownsNothing(const std::shared_ptr<Value>& pointer) noexcept {
        const std::shared_ptr<Value> none;
        return !pointer.owner_before(none) && !none.owner_before(pointer);
    }

    // Held by the allocation holding this structure (for the structures of one block,
    // one for them all).
    const Shared& shared_;
    // The first of the fields' values; their count is the type's.
    std::shared_ptr<Value>* const values_;
};

}  // namespace Zorun
