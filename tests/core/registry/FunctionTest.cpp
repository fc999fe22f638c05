// Function prototypes (text, the checks of arguments and results, matching), calls
// through a function's prototype, and function pools.

#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPool.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVoid.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

const std::string Prototype = "Zorun.FunctionPrototype";

std::shared_ptr<FunctionPrototype> sum() {
    return FunctionPrototype::make("sum", {{"a", TypeInt32::instance()}, {"b", TypeInt32::instance()}},
                                   TypeInt64::instance());
}

TEST(FunctionPrototype, WritesItsSignature) {
    EXPECT_EQ(sum()->representation(), "sum(a: int32, b: int32) -> int64");
    EXPECT_EQ(FunctionPrototype::make("now", {}, TypeUInt64::instance())->representation(), "now() -> uint64");
    const auto lambda = FunctionPrototype::make(
        {TypeBool::instance(), TypeString::instance(), TypeDouble::instance()}, TypeVoid::instance());
    EXPECT_EQ(lambda->representation(), "lambda(p0: bool, p1: string, p2: double) -> void");
    EXPECT_EQ(lambda->name(), "lambda");
    EXPECT_EQ(lambda->parameters().at(2).first, "p2");
    EXPECT_EQ(FunctionPrototype::make("v", {{"xs", TypeVector::make(TypeInt8::instance())}}, TypeVoid::instance())
                  ->representation(),
              "v(xs: vector<int8>) -> void");
}

TEST(FunctionPrototype, ChecksTheCountThenEachArgumentsOwnType) {
    const auto f = FunctionPrototype::make("f", {{"x", TypeInt64::instance()}, {"y", TypeInt64::instance()}},
                                           TypeVoid::instance());
    EXPECT_NO_THROW(f->checkArguments({ValueInt64::make(1), ValueInt64::make(2)}));
    EXPECT_ZORUN_ERROR(f->checkArguments({ValueInt64::make(1), ValueInt64::make(2), ValueInt64::make(3)}), Prototype,
                       "FunctionErrors", 10, "call of f, expects 2 argument(s), got 3.");
    // Only the first of two wrong arguments is reported.
    EXPECT_ZORUN_ERROR(f->checkArguments({ValueInt32::make(1), ValueString::make("2")}), Prototype, "TypeErrors", 110,
                       "expected int64, got int32 [checkArguments.f.x].");
    EXPECT_ZORUN_ERROR(f->checkArguments({ValueInt64::make(1), ValueString::make("2")}), Prototype, "TypeErrors", 110,
                       "expected int64, got string [checkArguments.f.y].");
    const auto none = FunctionPrototype::make("none", {}, TypeVoid::instance());
    EXPECT_NO_THROW(none->checkArguments({}));
    EXPECT_ZORUN_ERROR(none->checkArguments({ValueVoid::make()}), Prototype, "FunctionErrors", 10,
                       "call of none, expects 0 argument(s), got 1.");
    // any is no wildcard for the arguments of a call.
    const auto g = FunctionPrototype::make("g", {{"v", TypeAny::instance()}}, TypeVoid::instance());
    EXPECT_ZORUN_ERROR(g->checkArguments({ValueInt32::make(1)}), Prototype, "TypeErrors", 110,
                       "expected any, got int32 [checkArguments.g.v].");
    EXPECT_NO_THROW(g->checkArguments({ValueAny::make(ValueInt32::make(1))}));
    EXPECT_ZORUN_ERROR(g->checkArguments({nullptr}), Prototype, "ContainerErrors", 0,
                       "Unexpected null value [checkArguments.g.v].");
}

TEST(FunctionPrototype, ChecksTheResult) {
    const auto result = ValueInt64::make(3);
    EXPECT_EQ(sum()->checkResult(result), result);
    EXPECT_ZORUN_ERROR(sum()->checkResult(ValueInt32::make(3)), Prototype, "TypeErrors", 110,
                       "expected int64, got int32 [checkResult.sum].");
    EXPECT_ZORUN_ERROR(sum()->checkVoidResult(), Prototype, "TypeErrors", 110,
                       "expected int64, got void [checkResult.sum].");
    EXPECT_EQ(FunctionPrototype::make("p", {}, TypeVoid::instance())->checkVoidResult(), ValueVoid::make());
}

TEST(FunctionPrototype, MatchingLetsAnyOnItsOwnSideStandForEveryType) {
    const auto general = FunctionPrototype::make("a", {{"x", TypeAny::instance()}}, TypeVoid::instance());
    const auto specific = FunctionPrototype::make("b", {{"y", TypeString::instance()}}, TypeVoid::instance());
    EXPECT_TRUE(general->matches(specific));
    EXPECT_FALSE(specific->matches(general));
    EXPECT_TRUE(specific->matches(FunctionPrototype::make("c", {{"z", TypeString::instance()}}, TypeVoid::instance())));
    EXPECT_FALSE(specific->matches(FunctionPrototype::make("c", {{"z", TypeString::instance()}}, TypeBool::instance())));
    EXPECT_FALSE(general->matches(FunctionPrototype::make("d", {}, TypeVoid::instance())));
    // Parameterised types are the same by runtime id, not by object.
    const auto vectors = FunctionPrototype::make("e", {{"v", TypeVector::make(TypeInt8::instance())}},
                                                 TypeVector::make(TypeInt8::instance()));
    EXPECT_TRUE(vectors->matches(FunctionPrototype::make("f", {{"w", TypeVector::make(TypeInt8::instance())}},
                                                         TypeVector::make(TypeInt8::instance()))));
}

// Adds its two arguments, or returns what it was told to.
class Sum final : public Function {
public:
    explicit Sum(std::shared_ptr<Value> fixedResult = nullptr)
        : Function(sum(), "Adds."), fixedResult_(std::move(fixedResult)) {}

    std::shared_ptr<Value> implementation(const std::vector<std::shared_ptr<Value>>& arguments) override {
        ++calls;
        if (fixedResult_) {
            return fixedResult_;
        }
        return ValueInt64::make(std::int64_t{ValueInt32::cast(arguments[0])->value()} +
                                ValueInt32::cast(arguments[1])->value());
    }

    int calls = 0;

private:
    std::shared_ptr<Value> fixedResult_;
};

TEST(Function, ACallIsCheckedBeforeAndAfterTheBody) {
    Sum function;
    EXPECT_EQ(function.representation(), "sum(a: int32, b: int32) -> int64");
    EXPECT_EQ(function.documentation(), "Adds.");
    EXPECT_TRUE(function.call({ValueInt32::make(2), ValueInt32::make(40)})->equal(ValueInt64::make(42)));
    EXPECT_ZORUN_ERROR(function.call({ValueInt32::make(2)}), Prototype, "FunctionErrors", 10,
                       "call of sum, expects 2 argument(s), got 1.");
    EXPECT_EQ(function.calls, 1);  // the body did not run
    Sum wrong(ValueString::make("x"));
    EXPECT_ZORUN_ERROR(wrong.call({ValueInt32::make(2), ValueInt32::make(40)}), Prototype, "TypeErrors", 110,
                       "expected int64, got string [checkResult.sum].");
}

TEST(FunctionPool, KeepsOneFunctionPerName) {
    const UUId uuid = UUId::create();
    const auto pool = FunctionPool::make(uuid, "maths", "Numbers.");
    EXPECT_EQ(pool->uuid(), uuid);
    EXPECT_EQ(pool->name(), "maths");
    EXPECT_EQ(pool->documentation(), "Numbers.");
    EXPECT_TRUE(pool->functions().empty());
    const auto first = std::make_shared<Sum>();
    pool->add(first);
    EXPECT_ZORUN_ERROR(pool->add(std::make_shared<Sum>()), "Zorun.FunctionPool", "FunctionErrors", 0,
                       "function sum is already registered.");
    EXPECT_EQ(pool->check("sum"), first);
    EXPECT_EQ(pool->functions(), std::vector<std::shared_ptr<Function>>{first});
    EXPECT_EQ(pool->query("product"), nullptr);
    EXPECT_ZORUN_ERROR(pool->check("product"), "Zorun.FunctionPool", "FunctionErrors", 1,
                       "unregistered function product.");
}

}  // namespace
}  // namespace Zorun
