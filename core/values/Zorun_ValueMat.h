#pragma once

#include "core/types/Zorun_TypeMat.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class NumericArray;
class ValueVector;

// The value of mat<N, columns, rows> (code 18): columns × rows numbers of N in a
// numeric array, column-major: (column, row) is element column × rows + row. A new
// matrix is the identity (ones at (i, i) for i < min(columns, rows)). Errors carry
// the component "Zorun.ValueMat". A matrix without rows has no flat index: the flat
// operations then report every index out of range.
class ValueMat final : public Value {
    struct Token {};

public:
    // Stores the three fields; sets the diagonal to the element type's shared one when
    // identity is true. Called by make and copy only.
    ValueMat(Token, std::shared_ptr<TypeMat> typeMat, std::shared_ptr<NumericArray> numericArray, bool identity);

    // The identity matrix of the type (taken over).
    static std::shared_ptr<ValueMat> make(std::shared_ptr<TypeMat> typeMat);
    // The same object as a mat; TypeErrors code 110 "expected mat, got <type> [cast]."
    // (component "Zorun.ValueMat") for another code.
    static std::shared_ptr<ValueMat> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeMat>& typeMat() const noexcept { return typeMat_; }
    TypeCode elementTypeCode() const noexcept { return elementTypeCode_; }
    // The numbers, shared, so that a reader can fill them in place.
    const std::shared_ptr<NumericArray>& numericArray() const noexcept { return numericArray_; }

    // A new matrix of the same type object with its own copy of the numbers.
    std::shared_ptr<ValueMat> copy() const;
    // columns × rows.
    std::uint64_t size() const noexcept;
    // The number at (column, row) as a value (context "at"); ContainerErrors code -2
    // "Index (<column>, <row>) is out of range [at]." outside the matrix.
    std::shared_ptr<Value> at(std::uint64_t column, std::uint64_t row) const;
    // The same at the flat index; the pair error names the computed pair.
    std::shared_ptr<Value> at(std::uint64_t index) const;
    // Stores the value's number at (column, row) (context "set"): ContainerErrors code
    // 0 for null, the checkType error against N ("Zorun.ValueMat", "set"), then the
    // pair error; the matrix is unchanged on failure.
    void set(std::uint64_t column, std::uint64_t row, const std::shared_ptr<Value>& value);
    // The same at the flat index.
    void set(std::uint64_t index, const std::shared_ptr<Value>& value);
    // The column index / rows and row index % rows; no check (without rows: the index
    // and 0).
    void columnRow(std::uint64_t index, std::uint64_t& column, std::uint64_t& row) const noexcept;
    // column × rows + row; no check.
    std::uint64_t flatIndex(std::uint64_t column, std::uint64_t row) const noexcept;
    // Whether the flat index lies in the matrix (false for every index without rows).
    bool isAValidIndex(std::uint64_t index) const noexcept;
    // Whether column < columns and row < rows.
    bool isAValidIndex(std::uint64_t column, std::uint64_t row) const noexcept;
    // The flat index of (column, row) after the pair check with the context.
    std::uint64_t checkIndex(const std::string& context, std::uint64_t column, std::uint64_t row) const;
    // TypeErrors code 51 (expected the given code, got the element code) with the
    // context when they differ.
    void checkElementType(const std::string& context, TypeCode code) const;
    // A new vector<N> (elementsType, generic store, binary codec) of every number in
    // column-major order.
    std::shared_ptr<ValueVector> toVector() const;

    // 18; the mat type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 18 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "[" + one "(<rows of the column>)" group per column joined by ", " + "]", such as
    // [(1, 0), (0, 1)].
    std::string representation() const override;
    // The representation, ":" and the type; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The numeric array's hash.
    std::uint64_t hash() const override;
    // Same mat type runtime id and equal numbers; ContainerErrors code 0 ("equal") for
    // a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then mat type runtime id, then the numbers column-major;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeMat> typeMat_;
    const TypeCode elementTypeCode_;
    const std::shared_ptr<NumericArray> numericArray_;
};

}  // namespace Zorun
