// Attachment functions (their texts, the checks around a call, what reaches the body)
// and the pools that collect them by name.

#include "MemoryStore.h"
#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVoid.h"
#include "registry/RegistryTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::MemoryStore;

// Component names expected in the errors. Failed checks of arguments and results are reported
// under the prototype, even though the call is made on the attachment function.
const std::string PrototypeComponent = "Zorun.FunctionPrototype";
const std::string PoolComponent = "Zorun.AttachmentFunctionPool";

using Arguments = std::vector<std::shared_ptr<Value>>;

// A function of either kind whose body is given as a callable; it counts its runs and
// keeps what it was handed.
template <typename Base, typename Interface>
class TestFunction final : public Base {
public:
    using Body = std::function<std::shared_ptr<Value>(const std::shared_ptr<Interface>&, const Arguments&)>;

    // The body may be null, which gives an empty std::function. That suits tests that only read
    // the texts or register the function; running such a function would throw
    // std::bad_function_call.
    TestFunction(std::shared_ptr<FunctionPrototype> prototype, Body body)
        : Base(std::move(prototype), "Test function."), body_(std::move(body)) {}

    // Records first and runs the body last, so runs and the seen values are set even when the body
    // throws. The tests rely on runs to tell a call refused before the body from one that fails
    // after it.
    std::shared_ptr<Value> implementation(const std::shared_ptr<Interface>& store,
                                          const Arguments& arguments) override {
        ++runs;
        seenStore = store;
        seenArguments = arguments;
        return body_(store, arguments);
    }

    int runs = 0;
    // Keeps a reference to the store beyond the call, so a test can compare it with the store it
    // passed in.
    std::shared_ptr<Interface> seenStore;
    Arguments seenArguments;

private:
    const Body body_;
};

using GettingFunction = TestFunction<AttachmentGettingFunction, AttachmentGetting>;
using MutatingFunction = TestFunction<AttachmentMutatingFunction, AttachmentMutating>;

std::shared_ptr<FunctionPrototype> prototype(const std::string& name, FunctionPrototype::Parameters parameters,
                                             std::shared_ptr<Type> returnType) {
    return FunctionPrototype::make(name, std::move(parameters), std::move(returnType));
}

// Fits the body signature of a GettingFunction only; a MutatingFunction is handed another
// interface and needs a lambda of its own.
std::shared_ptr<Value> returnsVoid(const std::shared_ptr<AttachmentGetting>&, const Arguments&) {
    return ValueVoid::make();
}

// GoogleTest builds a new fixture for each test, so keys and values that one test writes into the
// store are not seen by the next.
class AttachmentFunctionTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialized in the order of declaration, and the
    // ones below are created from these definitions.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> post = definitions->createConcept(Blog, "Post", "");
    const std::shared_ptr<TypeStructure> note = definitions->createStructure(
        Blog, Testing::structureDescriptor("Note", {{"text", TypeString::instance()}}));
    // Maps keys of the concept Post to plain strings, which is why the bodies below write either a
    // ValueString or a string argument.
    const std::shared_ptr<Attachment> notes =
        definitions->createAttachment(Blog, "notes", post, TypeString::instance(), "");
    // One store serves both kinds of function, since it can be passed as AttachmentGetting and as
    // AttachmentMutating.
    const std::shared_ptr<MemoryStore> store = MemoryStore::make(definitions);
};

// The first parameter in the text is not part of the prototype: it is added according to the kind
// of function. The bodies are null because nothing is called here.
TEST_F(AttachmentFunctionTest, RepresentationPutsTheInterfaceAheadOfTheParameters) {
    const auto uint32 = TypeUInt32::instance();
    const auto uint64 = TypeUInt64::instance();
    EXPECT_EQ(GettingFunction(prototype("count_comments", {{"limit", uint32}}, uint64), nullptr).representation(),
              "count_comments(attachment_getting: AttachmentGetting, limit: uint32) -> uint64");
    // Without parameters the interface stands alone, with no trailing comma.
    EXPECT_EQ(GettingFunction(prototype("count_comments", {}, uint64), nullptr).representation(),
              "count_comments(attachment_getting: AttachmentGetting) -> uint64");
    const MutatingFunction annotate(
        prototype("annotate", {{"note", note}, {"text", TypeString::instance()}}, TypeVoid::instance()), nullptr);
    // A structure appears with its namespace, Blog::Note, while the primitive types appear under
    // their bare names.
    EXPECT_EQ(annotate.representation(),
              "annotate(attachment_mutating: AttachmentMutating, note: Blog::Note, text: string) -> void");
    EXPECT_EQ(annotate.prototype()->name(), "annotate");
    EXPECT_EQ(annotate.documentation(), "Test function.");
}

// Equality of shared pointers compares addresses, so these checks show that the very same objects
// go in and come out, not equal copies.
TEST_F(AttachmentFunctionTest, CallHandsTheStoreAndTheArgumentsToTheBodyAndReturnsItsResult) {
    const auto result = ValueUInt64::make(7);
    GettingFunction count(prototype("count", {{"limit", TypeUInt32::instance()}}, TypeUInt64::instance()),
                          [&](const std::shared_ptr<AttachmentGetting>&, const Arguments&) { return result; });
    const auto limit = ValueUInt32::make(3);
    EXPECT_EQ(count.call(store, {limit}), result);
    EXPECT_EQ(count.runs, 1);
    EXPECT_EQ(count.seenStore, store);
    // An assertion and not an expectation, because the next line indexes the vector and must not
    // run when it is empty.
    ASSERT_EQ(count.seenArguments.size(), 1u);
    EXPECT_EQ(count.seenArguments[0], limit);

    GettingFunction none(prototype("none", {}, TypeVoid::instance()), returnsVoid);
    // Two results of ValueVoid::make() are compared by address here, so the check also depends on
    // make() returning one shared instance.
    EXPECT_EQ(none.call(store, {}), ValueVoid::make());
    EXPECT_EQ(none.runs, 1);
}

// Covers too many arguments, a wrong type and too few. In each case the run counter stays at 0,
// which shows that the checks come ahead of the body.
TEST_F(AttachmentFunctionTest, ArgumentErrorsStopTheCallBeforeTheBodyRuns) {
    GettingFunction none(prototype("none", {}, TypeVoid::instance()), returnsVoid);
    EXPECT_ZORUN_ERROR(none.call(store, {ValueVoid::make()}), PrototypeComponent, "FunctionErrors", 10,
                       "call of none, expects 0 argument(s), got 1.");
    MutatingFunction rename(prototype("rename", {{"title", TypeString::instance()}}, TypeVoid::instance()),
                            [&](const std::shared_ptr<AttachmentMutating>& target, const Arguments& arguments) {
                                // The body would leave a key in the store if it ran, so the empty
                                // key set at the end is a second proof besides the counter.
                                target->set(notes, notes->createKey(), arguments[0]);
                                return ValueVoid::make();
                            });
    // The count is right here, one of one, so the type check is reached. The path in brackets
    // names the check, the function and the parameter: checkArguments.rename.title.
    EXPECT_ZORUN_ERROR(rename.call(store, {ValueUInt32::make(1)}), PrototypeComponent, "TypeErrors", 110,
                       "expected string, got uint32 [checkArguments.rename.title].");
    EXPECT_ZORUN_ERROR(rename.call(store, {}), PrototypeComponent, "FunctionErrors", 10,
                       "call of rename, expects 1 argument(s), got 0.");
    EXPECT_EQ(none.runs, 0);
    EXPECT_EQ(rename.runs, 0);
    EXPECT_TRUE(store->keys(notes)->empty());
}

// The result can be checked only once the body has run, and a failed check does not roll anything
// back. Callers must not take an error from call() as a sign that the store is unchanged.
TEST_F(AttachmentFunctionTest, AResultOfTheWrongTypeFailsAfterTheBodyAndItsChangesStay) {
    // Created outside the body so that the test can look up the same key after the failed call.
    const auto key = notes->createKey();
    MutatingFunction write(prototype("write", {}, TypeVoid::instance()),
                           [&](const std::shared_ptr<AttachmentMutating>& target, const Arguments&) {
                               target->set(notes, key, ValueString::make("kept"));
                               // A uint8 where the prototype declares void: this mismatch is what
                               // raises the error, after the set above has taken effect.
                               return ValueUInt8::make(1);
                           });
    EXPECT_ZORUN_ERROR(write.call(store, {}), PrototypeComponent, "TypeErrors", 110,
                       "expected void, got uint8 [checkResult.write].");
    EXPECT_EQ(write.runs, 1);
    // The quotes belong to the representation of a string value, so the text kept is written as
    // 'kept'.
    EXPECT_EQ(store->get(notes, key)->unwrap()->representation(), "'kept'");
}

// The body calls an operation that the test store refuses. The error keeps the component, code and
// message of the store, so call() neither wraps nor renames it.
TEST_F(AttachmentFunctionTest, ErrorsOfTheBodyPassUnchanged) {
    MutatingFunction failing(prototype("failing", {}, TypeVoid::instance()),
                             [&](const std::shared_ptr<AttachmentMutating>& target, const Arguments&) {
                                 target->update(notes, notes->createKey(), nullptr, ValueVoid::make());
                                 return ValueVoid::make();
                             });
    EXPECT_ZORUN_ERROR(failing.call(store, {}), MemoryStore::Component, "GeneralErrors", 0,
                       "update is not kept by the test store");
}

// Also covers that one pool takes getting and mutating functions alike, as both are held as
// AttachmentFunction.
TEST(AttachmentFunctionPool, KeepsItsFieldsAndTheFunctionsInTheOrderOfAddition) {
    const UUId uuid("1e2d3c4b-5a69-4788-97a6-b5c4d3e2f100");
    const auto pool = AttachmentFunctionPool::make(uuid, "blog", "Blog tools.");
    EXPECT_EQ(pool->uuid(), uuid);
    EXPECT_EQ(pool->name(), "blog");
    EXPECT_EQ(pool->documentation(), "Blog tools.");
    EXPECT_TRUE(pool->functions().empty());

    // Names out of alphabetical order, so that the order of addition shows.
    const auto zeta = std::make_shared<GettingFunction>(prototype("zeta", {}, TypeVoid::instance()), returnsVoid);
    // Has no body, which is enough because the pool only looks at the name and holds the function.
    const auto alpha = std::make_shared<MutatingFunction>(prototype("alpha", {}, TypeVoid::instance()), nullptr);
    const auto mid = std::make_shared<GettingFunction>(prototype("mid", {}, TypeVoid::instance()), returnsVoid);
    pool->add(zeta);
    pool->add(alpha);
    pool->add(mid);
    // Compares element by element and by address, so it checks the order as well as that the pool
    // holds the functions added and not copies.
    EXPECT_EQ(pool->functions(), (std::vector<std::shared_ptr<AttachmentFunction>>{zeta, alpha, mid}));
    EXPECT_EQ(pool->query("alpha"), alpha);
    EXPECT_EQ(pool->check("mid"), mid);

    // The kinds are told apart by a checked downcast.
    EXPECT_NE(std::dynamic_pointer_cast<AttachmentMutatingFunction>(pool->check("alpha")), nullptr);
    // The pool returns the common base, so a caller has to cast; a cast to the wrong kind gives
    // null and not an error.
    EXPECT_EQ(std::dynamic_pointer_cast<AttachmentGettingFunction>(pool->check("alpha")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AttachmentGettingFunction>(pool->check("zeta")), nullptr);
}

// The name alone is the key of a pool. There is no overloading by parameters, return type or kind
// of function.
TEST(AttachmentFunctionPool, RefusesATakenNameAndReportsAnUnregisteredOne) {
    const auto pool = AttachmentFunctionPool::make(UUId::create(), "blog", "");
    // The declared uint64 does not match what returnsVoid gives back, but that has no effect here
    // because the function is not called.
    const auto first = std::make_shared<GettingFunction>(prototype("count", {}, TypeUInt64::instance()), returnsVoid);
    pool->add(first);
    // Another signature under the same name is refused as well, and nothing changes.
    const auto second = std::make_shared<MutatingFunction>(
        prototype("count", {{"limit", TypeUInt32::instance()}}, TypeVoid::instance()), nullptr);
    // Differs from the first in kind, parameters and return type, yet is refused because both are
    // called "count".
    EXPECT_ZORUN_ERROR(pool->add(second), PoolComponent, "AttachmentFunctionErrors", 0,
                       "function count is already registered.");
    // The refused function leaves no trace: the list still has one entry, and the name still leads
    // to the first function.
    EXPECT_EQ(pool->functions(), (std::vector<std::shared_ptr<AttachmentFunction>>{first}));
    EXPECT_EQ(pool->check("count"), first);

    // The two lookups differ only for a missing name: query returns null for callers that can go
    // on without the function, check throws with code 1, where a taken name gave code 0.
    EXPECT_EQ(pool->query("missing"), nullptr);
    EXPECT_ZORUN_ERROR(pool->check("missing"), PoolComponent, "AttachmentFunctionErrors", 1,
                       "unregistered function missing.");
}

}  // namespace
}  // namespace Zorun
