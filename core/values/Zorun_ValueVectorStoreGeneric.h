#pragma once

#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <memory>
#include <vector>

namespace Zorun {

// The store that keeps every element of a vector as a shared value. The numbers of a
// vector read element by element stay in their runs, without a pointer each, until the
// store is first changed; they are the same objects either way. A store made to keep
// its numbers in runs adds each number appended to them, until another change.
class ValueVectorStoreGeneric final : public ValueVectorStoring {
    struct Token {};
    // Which builds a vector and its store in one allocation.
    friend class ValueVector;

public:
    // Called by make and copy only.
    ValueVectorStoreGeneric(Token, std::shared_ptr<TypeVector> typeVector) noexcept
        : typeVector_(std::move(typeVector)) {}

    // A new empty store for the vector type (taken over).
    static std::shared_ptr<ValueVectorStoreGeneric> make(std::shared_ptr<TypeVector> typeVector);

    // Appends the values in order, taken over in one step: the value reader's batch of
    // elements, which it made of the element type (nothing is checked).
    void appendAll(std::vector<std::shared_ptr<Value>>&& values);
    // Takes the numbers as the elements of this empty store: the value reader's elements
    // of a vector of numbers, made of the element type (nothing is checked).
    void assignNumbers(ValueNumberRuns&& numbers) noexcept;
    // This empty store keeps the numbers appended to it in runs of the code (a numeric
    // one, the element type's), as if read, until a change other than an append.
    void keepNumbersInRuns(TypeCode code) noexcept;
    // Appends the number when the store keeps its numbers in runs of the code, as
    // append of its value does; false, having done nothing, otherwise.
    template <TypeCode Code>
    bool appendNumber(NumberOf<Code> number) {
        if (numbers_.code() != Code) {
            return false;
        }
        numbers_.append<Code>(number);
        return true;
    }

    std::shared_ptr<ValueVectorStoring> copy() const override;
    void set(std::uint64_t index, std::shared_ptr<Value> value) override;
    std::shared_ptr<Value> at(std::uint64_t index) const override;
    // The element list, or null while the numbers are in runs (the list is then empty).
    const std::vector<std::shared_ptr<Value>>* sharedElements() const noexcept override {
        return inRuns() ? nullptr : &elements_;
    }
    const ValueNumberRuns* numberRuns() const noexcept override { return inRuns() ? &numbers_ : nullptr; }
    void append(std::shared_ptr<Value> value) override;
    void insert(std::uint64_t index, std::shared_ptr<Value> value) override;
    void extend(const ValueVectorStoring& other) override;
    std::shared_ptr<Value> pop(std::uint64_t index) override;
    void clear() override;
    void resize(std::uint64_t size) override;
    std::optional<std::uint64_t> index(const std::shared_ptr<Value>& value) const override;
    bool empty() const override;
    std::uint64_t size() const override;
    void reserve(std::uint64_t count) override;
    std::uint64_t capacity() const override;
    void shrinkToFit() override;
    void exchange(std::uint64_t index1, std::uint64_t index2) override;

private:
    // Whether the elements are the numbers in runs (runs of no code hold none).
    bool inRuns() const noexcept { return numbers_.code() != TypeCode::Void; }
    // Before a change: the numbers held in runs become shared elements.
    void shareNumbers();

    const std::shared_ptr<TypeVector> typeVector_;
    // The elements while they are numbers in runs, of a numeric code (elements_ is then
    // empty); otherwise empty runs of no code. Before the list, near the store's start,
    // which a walk reads first.
    ValueNumberRuns numbers_;
    std::vector<std::shared_ptr<Value>> elements_;
};

}  // namespace Zorun
