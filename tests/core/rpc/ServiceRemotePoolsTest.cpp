// The client's image of a remote service's pools, and the pool errors.

#include "RPCTestSupport.h"

#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_ServiceErrors.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPool.h"
#include "core/rpc/Zorun_ServiceRemoteFunctionPool.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVoid.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using RPCTesting::failureOf;

// Shared by the error and pool tests below. The expected messages spell this uuid out in braces,
// so a change here has to be repeated in those strings.
const UUId SomePool("1d2c3b4a-5e6f-4a0b-9c8d-7e6f5a4b3c2d");

// A prototype built without a return type returns int64, which is why most expected texts below
// end in "-> int64" though their rows never mention it.
std::shared_ptr<FunctionPrototype> poolsTestPrototype(const std::string& name, FunctionPrototype::Parameters parameters,
                                                      std::shared_ptr<Type> returnType = TypeInt64::instance()) {
    return FunctionPrototype::make(name, std::move(parameters), std::move(returnType));
}

// Pins the exact membership of the protocol: a packet id added to it or taken out must be matched
// by a change in this list.
TEST(RemoteServiceProtocol, HoldsTheServiceExchangesAndTheCallbacksOnly) {
    const auto protocol = makeRemoteServiceProtocol();
    EXPECT_EQ(protocol->name(), "RemoteService");
    const UUId held[] = {
        RPCPacketThrowError::ID,
        RPCPacketCallService::ID,
        RPCPacketReturnService::ID,
        RPCPacketCallFunction::ID,
        RPCPacketReturnValue::ID,
        RPCPacketReturnBool::ID,
        RPCPacketReturnVoid::ID,
        RPCPacketCallAttachmentFunction::ID,
        RPCPacketCallAttachmentGettingGet::ID,
        RPCPacketCallAttachmentGettingHas::ID,
        RPCPacketCallAttachmentGettingKeys::ID,
        RPCPacketCallAttachmentMutatingDiff::ID,
        RPCPacketCallAttachmentMutatingInsertInXArray::ID,
        RPCPacketCallAttachmentMutatingRemoveInXArray::ID,
        RPCPacketCallAttachmentMutatingSet::ID,
        RPCPacketCallAttachmentMutatingSubtractInMap::ID,
        RPCPacketCallAttachmentMutatingSubtractInSet::ID,
        RPCPacketCallAttachmentMutatingUnionInMap::ID,
        RPCPacketCallAttachmentMutatingUnionInSet::ID,
        RPCPacketAttachmentMutatingUpdate::ID,
        RPCPacketCallAttachmentMutatingUpdateInMap::ID,
        RPCPacketCallAttachmentMutatingUpdateInXArray::ID,
    };
    // Size and membership work together. The has() checks alone would pass if the protocol held an
    // extra packet; the equal size of 22 rules that out.
    EXPECT_EQ(protocol->size(), std::size(held));
    for (const auto& id : held) EXPECT_TRUE(protocol->has(id)) << id.representation();
    // Naming some absent ids makes a failure print which one crept in, where the size check would
    // only show a wrong count.
    for (const auto& id : {RPCPacketReturnPong::ID, RPCPacketCallPing::ID, RPCPacketCallSetDatabase::ID,
                           RPCPacketCallGetInAttachment::ID, RPCPacketReturnString::ID})
        EXPECT_FALSE(protocol->has(id)) << id.representation();
    // A second add of the same id throws instead of replacing the decoder. The protocol's name
    // appears twice in the text, once in the message and once in the trailing brackets.
    EXPECT_EQ(failureOf([&] { protocol->add(RPCPacketThrowError::ID, &RPCPacketThrowError::decode); }),
              "Zorun.RPCProtocol|RPCErrors|0|packet ID {896e5f57-3c80-4778-b57b-d7e5b1347644} is already registered in "
              "protocol RemoteService [RemoteService].");
    // Compares pointers: each of the two calls made its own protocol object, not a shared
    // instance.
    EXPECT_NE(makeRemoteServiceProtocol(), protocol);
}

// Each row pairs a built error with its flattened text: component, domain, code and message,
// joined by bars. The component is the caller's own, passed through unchanged.
TEST(ServiceErrors, BuildersCarryTheirCodesAndMessages) {
    const std::string component = "Zorun.Test";
    const struct {
        Error error;
        std::string expected;
    } cases[] = {
        {ServiceErrors::uuidAlreadyRegistered(component, "pool", SomePool),
         "Zorun.Test|ServiceErrors|0|the uuid {1d2c3b4a-5e6f-4a0b-9c8d-7e6f5a4b3c2d} has already registered the name "
         "pool."},
        {ServiceErrors::nameAlreadyRegistered(component, SomePool, "pool"),
         "Zorun.Test|ServiceErrors|1|a pool named pool has already registered with the uuid "
         "{1d2c3b4a-5e6f-4a0b-9c8d-7e6f5a4b3c2d}."},
        {ServiceErrors::poolNameNotRegistered(component, "pool"),
         "Zorun.Test|ServiceErrors|2|the pool named pool is not registered."},
        {ServiceErrors::poolUUIdNotRegistered(component, SomePool),
         "Zorun.Test|ServiceErrors|3|the pool with uuid {1d2c3b4a-5e6f-4a0b-9c8d-7e6f5a4b3c2d} is not registered."},
        {ServiceErrors::invalidPoolName(component, "a b"),
         "Zorun.Test|ServiceErrors|2|invalid pool name a b use letter, number and underscore."},
        {ServiceErrors::mutationRefused(component, "peek", "CallAttachmentMutatingSet"),
         "Zorun.Test|ServiceErrors|4|the attachment getting function peek may not change documents "
         "(CallAttachmentMutatingSet)."},
    };
    // The builders only return an Error, so each one is thrown here to let failureOf turn it into
    // text.
    for (const auto& c : cases) EXPECT_EQ(failureOf([&] { throw c.error; }), c.expected);
}

// Covers lookup when names repeat, differ only in case, or are missing, and when the pool has no
// functions.
TEST(ServiceRemotePools, IndexFindsTheFirstFunctionOfAnExactName) {
    // The two "twice" functions have equal prototypes, so only the identity of the object shows
    // which one a lookup picked.
    const auto first = ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("twice", {}), "first");
    const auto second = ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("twice", {}), "second");
    const auto other = ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("Other", {}), "");
    const auto pool = ServiceRemoteFunctionPool::make(SomePool, "pool", {first, second, other}, "doc");
    EXPECT_EQ(pool->uuid(), SomePool);
    EXPECT_EQ(pool->name(), "pool");
    EXPECT_EQ(pool->documentation(), "doc");
    // The pool keeps duplicates and the order it was given; the duplicate name matters only to
    // lookup.
    EXPECT_EQ(pool->functions(), (ServiceRemoteFunctionPool::Functions{first, second, other}));
    EXPECT_EQ(pool->query("twice"), first);
    EXPECT_EQ(pool->check("twice"), first);
    // The pool holds "Other", so this fails on case alone. For a miss query returns null, while
    // check throws.
    EXPECT_EQ(pool->query("other"), nullptr);
    EXPECT_EQ(failureOf([&] { pool->check("other"); }),
              "Zorun.ServiceRemoteFunctionPool|FunctionErrors|1|unregistered function other.");

    const auto empty = ServiceRemoteAttachmentFunctionPool::make(SomePool, "none", {}, "");
    EXPECT_TRUE(empty->functions().empty());
    EXPECT_EQ(empty->query("twice"), nullptr);
    // An empty name is looked up like another and fails the same way, leaving nothing between
    // "function" and the full stop.
    EXPECT_EQ(failureOf([&] { empty->check(""); }),
              "Zorun.ServiceRemoteAttachmentFunctionPool|FunctionErrors|1|unregistered function .");
}

// Functions of an attachment pool print one more leading parameter than their prototype holds. The
// flag given to make picks it: false gives attachmentGetting, true gives attachmentMutating.
TEST(ServiceRemotePools, FunctionsPrintTheirPrototypes) {
    const auto int64 = TypeInt64::instance();
    const auto string = TypeString::instance();
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("none", {}), "")->representation(),
         "none() -> int64"},
        {ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("two", {{"a", int64}, {"b", string}}, string), "")
             ->representation(),
         "two(a: int64, b: string) -> string"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(false, poolsTestPrototype("peek", {}), "")->representation(),
         "peek(attachmentGetting: attachmentGetting) -> int64"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(true, poolsTestPrototype("poke", {{"n", int64}}), "")
             ->representation(),
         "poke(attachmentMutating: attachmentMutating, n: int64) -> int64"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ServiceRemotePools, FunctionsCheckCallsAgainstTheirPrototypes) {
    // Although this function prints two parameters, its prototype has only n. Callers pass one
    // argument, as the count error below confirms.
    const auto function = ServiceRemoteAttachmentFunctionPoolFunction::make(
        true, poolsTestPrototype("poke", {{"n", TypeInt64::instance()}}), "doc");
    EXPECT_TRUE(function->isMutable());
    EXPECT_EQ(function->documentation(), "doc");
    const std::shared_ptr<Value> five = ValueInt64::make(5);
    EXPECT_NO_THROW(function->checkArguments({five}));
    EXPECT_EQ(failureOf([&] { function->checkArguments({five, five}); }),
              "Zorun.FunctionPrototype|FunctionErrors|10|call of poke, expects 1 argument(s), got 2.");
    // The brackets locate the mismatch: the check, the function, then the parameter. A result has
    // no parameter, so its error further down stops at the function name.
    EXPECT_EQ(failureOf([&] { function->checkArguments({ValueString::make("5")}); }),
              "Zorun.FunctionPrototype|TypeErrors|110|expected int64, got string [checkArguments.poke.n].");
    // The comparison is by pointer: a result of the right type comes back as the same object,
    // neither copied nor converted.
    EXPECT_EQ(function->checkResult(five), five);
    EXPECT_EQ(failureOf([&] { function->checkResult(ValueString::make("5")); }),
              "Zorun.FunctionPrototype|TypeErrors|110|expected int64, got string [checkResult.poke].");
    // The 38 characters kept are exactly the component, domain and code, so the wording of the
    // message is left open here.
    EXPECT_EQ(failureOf([&] { function->checkVoidResult(); }).substr(0, 38), "Zorun.FunctionPrototype|TypeErrors|110");
    const auto procedure =
        ServiceRemoteFunctionPoolFunction::make(poolsTestPrototype("run", {}, TypeVoid::instance()), "");
    // A procedure has no value to check, yet checkVoidResult still hands back a Void value, so
    // callers get a result object either way.
    EXPECT_EQ(procedure->checkVoidResult()->typeCode(), TypeCode::Void);
}

}  // namespace
}  // namespace Zorun
