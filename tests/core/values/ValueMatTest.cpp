// Matrix values: the identity at make, column-major element access by pair and by
// flat index with its error order, matrices without rows (no division by zero),
// copy, the vector view and identity by type.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Zorun::ValueMatTests {
namespace {

// The component expected in errors that the matrix raises under its own name. checkType is the
// exception in these tests: it reports the component its caller passes in.
const std::string MatComponent = "Zorun.ValueMat";

// Columns come before rows, as in the type text: matOf(int32, 2, 3) has the type mat<int32, 2, 3>,
// with two columns of three numbers each.
std::shared_ptr<ValueMat> matOf(const std::shared_ptr<Type>& element, std::uint64_t columns, std::uint64_t rows) {
    return ValueMat::make(TypeMat::make(element, columns, rows));
}

TEST(ValueMat, MakeHoldsTheIdentityColumnByColumn) {
    struct Case {
        std::shared_ptr<Type> element;
        std::uint64_t columns;
        std::uint64_t rows;
        std::string text;
    };
    // Each inner tuple of the text is one column. With 3 columns and 2 rows the third column has
    // no diagonal cell, so it is all zeros. No columns gives "[]", while no rows still prints an
    // empty "()" for each column.
    const std::vector<Case> cases = {
        {TypeInt32::instance(), 2, 2, "[(1, 0), (0, 1)]"},
        {TypeUInt8::instance(), 1, 3, "[(1, 0, 0)]"},
        {TypeDouble::instance(), 2, 2, "[(1.0, 0.0), (0.0, 1.0)]"},
        {TypeFloat::instance(), 3, 2, "[(1.0, 0.0), (0.0, 1.0), (0.0, 0.0)]"},
        {TypeInt32::instance(), 2, 3, "[(1, 0, 0), (0, 1, 0)]"},
        {TypeUInt64::instance(), 1, 1, "[(1)]"},
        {TypeInt8::instance(), 0, 2, "[]"},
        {TypeInt8::instance(), 2, 0, "[(), ()]"},
    };
    for (const Case& c : cases) {
        const auto mat = matOf(c.element, c.columns, c.rows);
        EXPECT_EQ(mat->representation(), c.text) << mat->typeMat()->representation();
        EXPECT_EQ(mat->size(), c.columns * c.rows);
        EXPECT_EQ(mat->numericArray()->size("t"), c.columns * c.rows);
        EXPECT_EQ(mat->elementTypeCode(), c.element->typeCode());
    }
    // The description is the representation, a colon and the type text. Passing a default
    // namespace leaves it unchanged.
    EXPECT_EQ(matOf(TypeInt32::instance(), 2, 2)->description(), "[(1, 0), (0, 1)]:mat<int32, 2, 2>");
    EXPECT_EQ(matOf(TypeInt32::instance(), 2, 2)->description(NameSpace()), "[(1, 0), (0, 1)]:mat<int32, 2, 2>");
    // The diagonal holds the shared one; a double zero is +0.0.
    const auto doubles = matOf(TypeDouble::instance(), 2, 2);
    // Comparing shared pointers compares addresses, so this demands the shared object itself and
    // not merely an equal 1.0.
    EXPECT_EQ(doubles->at(1, 1), ValueDouble::one());
    // Flat index 1 is column 0, row 1, an off-diagonal cell. The sign bit has to be read because
    // -0.0 == 0.0 holds in C++.
    EXPECT_FALSE(std::signbit(doubles->numericArray()->doubles("t")[1]));
}

// A matrix without rows holds nothing, whatever its columns, so its text alone could
// outgrow memory: it is refused past the longest text the stores keep.
TEST(ValueMat, TheTextOfAMatrixWithoutRowsIsBounded) {
    // Each column takes "()" and, except for the last, ", "; the two outer brackets make up for
    // the missing separator, so n columns take exactly 4n bytes. The division gives 536870911
    // columns, or 2147483644 bytes; one more column would need 2147483648.
    const std::uint64_t longest = 2147483645 / 4;  // columns whose text is 4 bytes each
    EXPECT_EQ(matOf(TypeFloat::instance(), 1, 0)->representation(), "[()]");
    // Only the size is read at the limit, since building that text would take about 2 GB.
    EXPECT_EQ(matOf(TypeFloat::instance(), longest, 0)->numericArray()->size("t"), 0u);
    // Making such a matrix succeeds even with the largest 64-bit column count, because it stores
    // no numbers. The refusal comes only when the text is requested.
    for (const std::uint64_t columns : {longest + 1, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
        const auto mat = matOf(TypeFloat::instance(), columns, 0);
        EXPECT_ZORUN_ERROR(mat->representation(), MatComponent, "GeneralErrors", 0,
                           "the text of a matrix of " + std::to_string(columns) +
                               " columns without rows is too long [representation].");
        EXPECT_THROW(mat->description(), Error);
    }
}

// A matrix without columns holds nothing either, however many rows its type names.
TEST(ValueMat, TheTextOfAMatrixWithoutColumnsIsEmpty) {
    // The element count is 0 times the rows, so even the largest row count stores nothing. With no
    // column to print, the text stays at two bytes and needs no limit.
    for (const std::uint64_t rows : {std::uint64_t{3}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
        EXPECT_EQ(matOf(TypeUInt8::instance(), 0, rows)->representation(), "[]");
    }
}

TEST(ValueMat, PairAndFlatIndexNameTheSameNumber) {
    const auto mat = matOf(TypeInt32::instance(), 3, 2);
    // The flat index is column * rows + row, here 2 * 2 + 1 = 5, which is where the raw array
    // shows the 9.
    mat->set(2, 1, ValueInt32::make(9));
    EXPECT_EQ(mat->numericArray()->int32s("t")[5], 9);
    EXPECT_EQ(ValueInt32::cast(mat->at(5))->value(), 9);
    mat->set(3, ValueInt32::make(4));  // column 1, row 1
    EXPECT_EQ(ValueInt32::cast(mat->at(1, 1))->value(), 4);
    // The 4 has replaced the 1 on the diagonal and the 9 a zero in the last column; the other
    // cells keep their identity numbers.
    EXPECT_EQ(mat->representation(), "[(1, 0), (0, 4), (0, 9)]");

    std::uint64_t column = 0;
    std::uint64_t row = 0;
    // The inverse of flatIndex, written to the two reference arguments: 5 / 2 gives column 2 and 5
    // % 2 gives row 1.
    mat->columnRow(5, column, row);
    EXPECT_EQ(column, 2u);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(mat->flatIndex(2, 1), 5u);
    // On success checkIndex returns the flat index, 1 * 2 + 0 = 2; the first argument only matters
    // for the error text.
    EXPECT_EQ(mat->checkIndex("ctx", 1, 0), 2u);
    EXPECT_TRUE(mat->isAValidIndex(5));
    EXPECT_FALSE(mat->isAValidIndex(6));
    EXPECT_TRUE(mat->isAValidIndex(2, 1));
    // Row 2 does not exist, yet 1 * 2 + 2 = 4 lies within the six numbers. The row must therefore
    // be checked by itself and not through the flat index.
    EXPECT_FALSE(mat->isAValidIndex(1, 2));
}

TEST(ValueMat, OutOfRangeNamesThePairGivenOrComputed) {
    const auto mat = matOf(TypeInt32::instance(), 3, 2);
    // A bad flat index is reported as the pair it works out to: 6 / 2 = 3 and 6 % 2 = 0. The text
    // is then the same as for the pair (3, 0) given directly.
    EXPECT_ZORUN_ERROR(mat->at(6), MatComponent, "ContainerErrors", -2, "Index (3, 0) is out of range [at].");
    EXPECT_ZORUN_ERROR(mat->at(3, 0), MatComponent, "ContainerErrors", -2, "Index (3, 0) is out of range [at].");
    // A pair given by the caller is reported as it stands. Folding it into a flat index first
    // would turn (0, 2) into the valid cell (1, 0).
    EXPECT_ZORUN_ERROR(mat->at(0, 2), MatComponent, "ContainerErrors", -2, "Index (0, 2) is out of range [at].");
    EXPECT_ZORUN_ERROR(mat->set(7, ValueInt32::make(1)), MatComponent, "ContainerErrors", -2,
                       "Index (3, 1) is out of range [set].");
    // The name passed as context takes the place of the method name in the brackets.
    EXPECT_ZORUN_ERROR(mat->checkIndex("readMat", 0, 5), MatComponent, "ContainerErrors", -2,
                       "Index (0, 5) is out of range [readMat].");
}

TEST(ValueMat, SetChecksNullThenTypeThenRangeAndChangesNothingOnFailure) {
    const auto mat = matOf(TypeInt32::instance(), 2, 2);
    EXPECT_ZORUN_ERROR(mat->set(0, 0, nullptr), MatComponent, "ContainerErrors", 0, "Unexpected null value [set].");
    EXPECT_ZORUN_ERROR(mat->set(0, 0, ValueInt64::make(3)), MatComponent, "TypeErrors", 110,
                       "expected int32, got int64 [set].");
    // The pair (5, 5) is out of range too, but the wrong type is reported, which pins the type
    // check before the range check.
    EXPECT_ZORUN_ERROR(mat->set(5, 5, ValueInt64::make(3)), MatComponent, "TypeErrors", 110,
                       "expected int32, got int64 [set].");
    // Index 9 is also out of range, so this pins the null check first for the flat form as well.
    EXPECT_ZORUN_ERROR(mat->set(9, nullptr), MatComponent, "ContainerErrors", 0, "Unexpected null value [set].");
    EXPECT_EQ(mat->representation(), "[(1, 0), (0, 1)]");
}

TEST(ValueMat, MatrixWithoutRowsReportsEveryFlatIndexOutOfRange) {
    // No rows, so no column to compute from a flat index: the pair (index, 0) is
    // reported instead of a division by zero.
    const auto mat = matOf(TypeInt32::instance(), 2, 0);
    EXPECT_EQ(mat->size(), 0u);
    EXPECT_ZORUN_ERROR(mat->at(0), MatComponent, "ContainerErrors", -2, "Index (0, 0) is out of range [at].");
    EXPECT_ZORUN_ERROR(mat->at(5), MatComponent, "ContainerErrors", -2, "Index (5, 0) is out of range [at].");
    EXPECT_ZORUN_ERROR(mat->set(1, ValueInt32::make(1)), MatComponent, "ContainerErrors", -2,
                       "Index (1, 0) is out of range [set].");
    EXPECT_ZORUN_ERROR(mat->set(1, nullptr), MatComponent, "ContainerErrors", 0, "Unexpected null value [set].");
    EXPECT_FALSE(mat->isAValidIndex(0));
    EXPECT_FALSE(mat->isAValidIndex(std::uint64_t{7}));
    // Both start at 1 so that the 0 written to the row can be told from a variable left untouched.
    std::uint64_t column = 1;
    std::uint64_t row = 1;
    mat->columnRow(7, column, row);
    EXPECT_EQ(column, 7u);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(mat->toVector()->size(), 0u);
    // However many columns a matrix without rows names, it lists no number at once.
    EXPECT_EQ(matOf(TypeInt32::instance(), std::uint64_t{1} << 62, 0)->toVector()->size(), 0u);

    // No columns: every index is out of range as well.
    const auto noColumns = matOf(TypeInt32::instance(), 0, 3);
    // Here the rows are not zero, so the pair is computed normally: 0 / 3 and 0 % 3 give (0, 0),
    // which fails because column 0 does not exist.
    EXPECT_FALSE(noColumns->isAValidIndex(0));
    EXPECT_ZORUN_ERROR(noColumns->at(0), MatComponent, "ContainerErrors", -2, "Index (0, 0) is out of range [at].");
}

TEST(ValueMat, CheckElementTypeNamesTheExpectedCodeFirst) {
    const auto mat = matOf(TypeInt32::instance(), 1, 1);
    // A matching code returns without an error. The argument is the expected type, and the
    // matrix's own element type is the one reported as "got".
    mat->checkElementType("readMat", TypeCode::Int32);
    EXPECT_ZORUN_ERROR(mat->checkElementType("readMat", TypeCode::Int64), MatComponent, "TypeErrors", 51,
                       "expected element type int64, got int32 for readMat.");
}

TEST(ValueMat, CopyOwnsItsNumbers) {
    const auto mat = matOf(TypeInt16::instance(), 2, 2);
    const auto copied = mat->copy();
    EXPECT_TRUE(copied->equal(mat));
    EXPECT_EQ(copied->hash(), mat->hash());
    // The type object is shared between the two matrices; only the numbers are duplicated.
    EXPECT_EQ(copied->typeMat(), mat->typeMat());
    copied->set(0, 1, ValueInt16::make(8));
    EXPECT_EQ(mat->representation(), "[(1, 0), (0, 1)]");
    EXPECT_EQ(copied->representation(), "[(1, 8), (0, 1)]");
    EXPECT_FALSE(copied->equal(mat));
    // The results of compare are 0 for less, 1 for equal and 2 for greater. The first difference
    // is at flat index 1, where 0 stands against 8, so the original orders first.
    EXPECT_EQ(mat->compare(copied), 0);
    EXPECT_EQ(copied->compare(mat), 2);
}

TEST(ValueMat, ToVectorListsTheNumbersColumnMajor) {
    const auto identity = matOf(TypeInt16::instance(), 2, 2)->toVector();
    EXPECT_EQ(identity->typeVector()->representation(), "vector<int16>");
    ASSERT_EQ(identity->size(), 4u);
    const std::vector<std::int16_t> expected = {1, 0, 0, 1};
    for (std::uint64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ValueInt16::cast(identity->at(i))->value(), expected[i]);
    }
    const auto mat = matOf(TypeInt32::instance(), 2, 3);
    // Column 1, row 2 lands at 1 * 3 + 2 = 5. The diagonal 1 of the same column is at 1 * 3 + 1 =
    // 4, which the last check reads.
    mat->set(1, 2, ValueInt32::make(7));
    const auto list = mat->toVector();
    ASSERT_EQ(list->size(), 6u);
    EXPECT_EQ(ValueInt32::cast(list->at(5))->value(), 7);
    EXPECT_EQ(ValueInt32::cast(list->at(4))->value(), 1);
}

TEST(ValueMat, MatricesOfOtherShapesDifferAndOtherKindsOrderByCode) {
    // Both shapes hold six floats, so the element count cannot tell them apart. Equality has to
    // look at the type, and the order follows the runtime ids of the two types.
    const auto wide = matOf(TypeFloat::instance(), 2, 3);
    const auto tall = matOf(TypeFloat::instance(), 3, 2);
    EXPECT_FALSE(wide->equal(tall));
    EXPECT_EQ(wide->compare(tall), wide->typeMat()->runtimeId().compare(tall->typeMat()->runtimeId()));
    EXPECT_NE(wide->compare(tall), 1);
    EXPECT_TRUE(wide->equal(matOf(TypeFloat::instance(), 2, 3)));

    // Across kinds the contents play no part: a matrix orders after a uint8 and before a tuple.
    EXPECT_EQ(wide->compare(ValueUInt8::make(1)), 2);
    EXPECT_EQ(wide->compare(ValueTuple::make({ValueUInt8::make(1)})), 0);
    EXPECT_FALSE(wide->equal(ValueUInt8::make(1)));
    EXPECT_EQ(wide->compare(wide), 1);
}

TEST(ValueMat, NullOthersCastsAndTypeChecksFail) {
    const auto mat = matOf(TypeInt32::instance(), 2, 2);
    EXPECT_ZORUN_ERROR(mat->equal(nullptr), MatComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(mat->compare(nullptr), MatComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(ValueMat::cast(std::shared_ptr<Value>(ValueInt32::make(1))), MatComponent, "TypeErrors", 110,
                       "expected mat, got int32 [cast].");
    const std::shared_ptr<Value> asValue = mat;
    // A successful cast returns the same object under the derived pointer type.
    EXPECT_EQ(ValueMat::cast(asValue), mat);
    mat->checkType("Zorun.Caller", "op", mat->typeMat().get());
    const auto other = TypeMat::make(TypeInt32::instance(), 2, 3);
    // The element type matches and only the row count differs, so the whole matrix type is
    // compared, not just its kind. The error carries the component and operation of the caller.
    EXPECT_ZORUN_ERROR(mat->checkType("Zorun.Caller", "op", other.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected mat<int32, 2, 3>, got mat<int32, 2, 2> [op].");
    EXPECT_ZORUN_ERROR(mat->checkType("Zorun.Caller", "op", TypeInt32::instance().get()), "Zorun.Caller",
                       "TypeErrors", 110, "expected int32, got mat<int32, 2, 2> [op].");
}

}  // namespace
}  // namespace Zorun::ValueMatTests
