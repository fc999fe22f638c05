/*
 * Supplies fixed field values for packet tests, the encoding step that turns a packet into its
 * payload, and comparisons that look inside fields instead of at pointers. A PacketSample row ties
 * a packet class to functions that make a filled and an empty packet and to one that compares two
 * packets; a test encodes the made packet, decodes the bytes and hands both packets to that
 * comparison. The expectSameField overloads do the deep work and call each other for nested
 * values. Their order in the header matters, because each must be declared before the code that
 * relies on it.
 */
#pragma once

// Sample field values of the packet tests, the texts their descriptions must show
// (typed here, not produced by the code under test), and deep comparisons of fields.

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitSyncData.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_TransactionMode.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/packets/Zorun_RPCPacketKey.h"
#include "core/packets/Zorun_ServiceRemotePoolDescription.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorun::Testing {

// Twenty bytes that count up from 01 to 14 in hex, while the commit id below runs from c0 to d3.
// No byte repeats within or between the two, so a shifted, swapped or mixed-up id can't compare
// equal by accident.
inline const std::string BlobIdText = "0102030405060708090a0b0c0d0e0f1011121314";
inline const std::string CommitIdText = "c0c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3";
// Braced as descriptions show ids; uuidOf removes the braces where a UUId is needed.
inline const std::string UUIdText1 = "{11111111-1111-4111-8111-111111111111}";
inline const std::string UUIdText2 = "{22222222-2222-4222-8222-222222222222}";
inline const std::string UUIdText3 = "{33333333-3333-4333-8333-333333333333}";
inline const std::string UUIdText4 = "{44444444-4444-4444-8444-444444444444}";
inline const std::string KeyInstanceText = "{aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa}";
inline const std::string KeyConceptText = "{cccccccc-cccc-4ccc-8ccc-cccccccccccc}";

// Eight zero bytes, written out: an empty count or length after its token.
inline const std::string Zeros8 = "00 00 00 00 00 00 00 00";

// The packet's payload in the codec.
inline Blob encodedPacket(const RPCPacket& packet,
                          const std::shared_ptr<StreamCodecInstancing>& codec = StreamTokenBinaryCodec::instance()) {
    // The encoder is made for this one packet and ended after encode has written the fields, so
    // the blob holds a single payload. The packet id isn't part of it: the registry's decode takes
    // the id as a separate argument.
    const auto encoder = codec->createEncoder();
    packet.encode(encoder);
    return encoder->endEncoding();
}

// The UUId of a braced text.
inline UUId uuidOf(const std::string& braced) { return UUId(braced.substr(1, 36)); }

inline BlobId sampleBlobId() { return BlobId::parse(BlobIdText); }
inline CommitId sampleCommitId() { return CommitId::parse(CommitIdText); }
// Counts from 1, to match the names of the texts: sampleUUId(1) reads index 0. Valid numbers are 1
// to 4; with 0 the index wraps to a huge value and at throws, as it does for 5.
inline UUId sampleUUId(int n) {
    static const std::vector<std::string> texts{UUIdText1, UUIdText2, UUIdText3, UUIdText4};
    return uuidOf(texts.at(n - 1));
}
inline RPCPacketKey sampleKey() { return RPCPacketKey{uuidOf(KeyInstanceText), uuidOf(KeyConceptText)}; }

// Pairs a filled id with a default one, so the default value is tested as a set element too.
inline std::set<BlobId> sampleBlobIds() { return {sampleBlobId(), BlobId()}; }
inline std::set<CommitId> sampleCommitIds() { return {sampleCommitId(), CommitId()}; }
inline std::set<UUId> sampleUUIds() { return {sampleUUId(1), sampleUUId(2)}; }
// An empty string and one with a colon and a line break, which must come back unchanged.
inline std::vector<std::string> sampleStrings() { return {"", "a:b\n"}; }
inline std::vector<RPCPacketKey> sampleKeys() { return {sampleKey(), RPCPacketKey{}}; }

inline std::shared_ptr<BlobInfo> sampleBlobInfo() {
    // Size 12 fits three four-byte floats, and the negative row id shows whether the sign survives
    // the encoding.
    return BlobInfo::make(sampleBlobId(), BlobLayout(BlobLayout::Float, 3), 12, true, -9);
}
// Consistent as two blobs of 10 and 20 bytes with a total of 30. The four numbers differ, so two
// swapped fields would be noticed.
inline std::shared_ptr<BlobStatistics> sampleBlobStatistics() { return BlobStatistics::make(2, 30, 10, 20); }
inline std::vector<std::shared_ptr<BlobInfo>> sampleBlobInfos() {
    // The null sits between two set elements, so dropping it would change both the size and the
    // positions that the vector comparison checks.
    return {sampleBlobInfo(), nullptr, BlobInfo::make(BlobId(), BlobLayout(200, 0), 0, false, 0)};
}
inline std::vector<std::shared_ptr<BlobData>> sampleBlobDatas() {
    return {BlobData::make(sampleBlobId(), BlobLayout(BlobLayout::Double, 2), Blob(16, 7)), nullptr,
            BlobData::make(BlobId(), BlobLayout(), Blob())};
}
inline std::shared_ptr<CommitHeader> sampleCommitHeader() {
    // The timestamp's fraction is one eighth, which a double holds exactly, so the comparison can
    // ask for strict equality. The label holds a comma and parentheses, which could be taken for
    // separators.
    return CommitHeader::make(sampleCommitId(), CommitId::parse(std::string(40, 'e')), "x, (y)", 3, CommitId(),
                              1700000000.125);
}
inline std::shared_ptr<CommitData> sampleCommitData() { return CommitData::make(sampleCommitHeader(), Blob{1, 2}); }
inline std::vector<std::shared_ptr<CommitData>> sampleCommitDatas() {
    // The last element is set but has a null header, which leads the comparison through a null
    // nested inside a record.
    return {sampleCommitData(), nullptr, CommitData::make(nullptr, Blob{9})};
}
inline std::shared_ptr<CommitSyncData> sampleCommitSyncData() {
    return CommitSyncData::make("StreamBinary", std::string(40, 'f'), sampleCommitDatas());
}

// A registry with a concept, a structure and an attachment, the same on every call.
inline std::shared_ptr<Definitions> sampleDefinitions() {
    // The name space has a fixed UUId, so repeated calls describe the same content and can be
    // compared by digest. The steps depend on each other: the point descriptor gets its field
    // before the structure is created from it, and the attachment needs both the concept and the
    // structure type.
    auto definitions = Definitions::make();
    const NameSpace geo(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
    const auto car = definitions->createConcept(geo, "Car", "");
    const auto point = TypeStructureDescriptor::make("Point", "");
    point->addField("x", TypeDouble::instance(), "");
    const auto pointType = definitions->createStructure(geo, point);
    definitions->createAttachment(geo, "where", car, pointType, "");
    return definitions;
}
inline std::shared_ptr<Type> samplePointType(const DefinitionsConst& definitions) {
    // Index 0 is the Point structure, the only one sampleDefinitions creates. A registry without
    // structures makes at throw.
    return definitions->structures().at(0);
}

inline DefinitionsExtendInfo sampleExtendInfo() {
    DefinitionsExtendInfo info;
    info.concepts = {sampleUUId(1)};
    info.clubs = {sampleUUId(2), sampleUUId(3)};
    // One club with two members and one with none, so an empty inner set is covered. The
    // enumerations are left empty.
    info.memberships = {{sampleUUId(2), {sampleUUId(1), sampleUUId(4)}}, {sampleUUId(3), {}}};
    info.structures = {sampleUUId(4)};
    info.attachments = {UUId()};
    return info;
}

inline Error sampleError() { return Error("host", "proc", "Zorun.Test", "TestErrors", -2, "a: b\nc"); }

inline std::vector<ServiceRemoteFunctionPoolDescription> sampleFunctionPools() {
    const auto definitions = sampleDefinitions();
    const auto point = samplePointType(definitions);
    ServiceRemoteFunctionPoolDescription pool{sampleUUId(1), "geometry", "pool doc", {}};
    pool.functions.push_back(
        {FunctionPrototype::make("norm", {{"p", point}, {"scale", TypeDouble::instance()}}, TypeDouble::instance()),
         "the norm"});
    // Two functions share the name "origin" and differ in return type and documentation, so a
    // codec that keyed functions by name would lose one and fail the size check.
    pool.functions.push_back({FunctionPrototype::make("origin", {}, point), ""});
    pool.functions.push_back({FunctionPrototype::make("origin", {}, TypeVoid::instance()), "again"});
    // Has the same UUId as the first pool but empty texts and no functions: pools are a plain
    // list, in which a repeated id has to survive.
    ServiceRemoteFunctionPoolDescription empty{sampleUUId(1), "", "", {}};
    return {pool, empty};
}

inline std::vector<ServiceRemoteAttachmentFunctionPoolDescription> sampleAttachmentFunctionPools() {
    ServiceRemoteAttachmentFunctionPoolDescription pool{sampleUUId(2), "edits", "", {}};
    // One mutating and one non-mutating function, so a flag that is lost or fixed to one value
    // shows up.
    pool.functions.push_back(
        {true, FunctionPrototype::make("shift", {{"dx", TypeDouble::instance()}}, TypeVoid::instance()), "moves"});
    pool.functions.push_back({false, FunctionPrototype::make("count", {}, TypeUInt64::instance()), ""});
    return {pool};
}

// One generated row of the round-trip table.
struct PacketSample {
    const char* className;
    UUId id;
    std::function<std::shared_ptr<RPCPacket>()> makeSample;
    std::function<std::shared_ptr<RPCPacket>()> makeEmpty;
    // Takes base class references so that rows for different packet classes fit in one table. Both
    // arguments must be of the row's own class.
    std::function<void(const RPCPacket&, const RPCPacket&)> expectSameFields;
    std::string expectedDescription;
};

// Fallback for types with a usable ==. A shared pointer type without an overload of its own would
// land here and be compared by address, so a decoded copy would fail even with equal content. A
// failure shows the field's name but not the two values.
template <typename Value>
void expectSameField(const Value& left, const Value& right, const char* name) {
    EXPECT_TRUE(left == right) << name;
}

inline void expectSameField(const Error& left, const Error& right, const char* name) {
    EXPECT_EQ(left.hostname(), right.hostname()) << name;
    EXPECT_EQ(left.processName(), right.processName()) << name;
    EXPECT_EQ(left.component(), right.component()) << name;
    EXPECT_EQ(left.domain(), right.domain()) << name;
    EXPECT_EQ(left.code(), right.code()) << name;
    EXPECT_EQ(left.message(), right.message()) << name;
    EXPECT_STREQ(left.what(), right.what()) << name;
}

// Both null, or both set and equal in every field.
template <typename Record, typename Compare>
void expectSameRecord(const std::shared_ptr<Record>& left, const std::shared_ptr<Record>& right, const char* name,
                      Compare compare) {
    // Fails when just one side is null. The assertion returns from this helper only, so the caller
    // goes on with its next field; it also keeps the dereference below from meeting a null. Two
    // nulls count as equal.
    ASSERT_EQ(left == nullptr, right == nullptr) << name;
    if (left) {
        compare(*left, *right);
    }
}

inline void expectSameField(const std::shared_ptr<BlobInfo>& left, const std::shared_ptr<BlobInfo>& right,
                            const char* name) {
    expectSameRecord(left, right, name, [&](const BlobInfo& a, const BlobInfo& b) {
        EXPECT_EQ(a.blobId(), b.blobId()) << name;
        EXPECT_EQ(a.blobLayout(), b.blobLayout()) << name;
        EXPECT_EQ(a.size(), b.size()) << name;
        EXPECT_EQ(a.chunked(), b.chunked()) << name;
        EXPECT_EQ(a.rowId(), b.rowId()) << name;
    });
}

inline void expectSameField(const std::shared_ptr<BlobStatistics>& left,
                            const std::shared_ptr<BlobStatistics>& right, const char* name) {
    expectSameRecord(left, right, name, [&](const BlobStatistics& a, const BlobStatistics& b) {
        EXPECT_EQ(a.count(), b.count()) << name;
        EXPECT_EQ(a.totalSize(), b.totalSize()) << name;
        EXPECT_EQ(a.minSize(), b.minSize()) << name;
        EXPECT_EQ(a.maxSize(), b.maxSize()) << name;
    });
}

inline void expectSameField(const std::shared_ptr<BlobData>& left, const std::shared_ptr<BlobData>& right,
                            const char* name) {
    expectSameRecord(left, right, name, [&](const BlobData& a, const BlobData& b) {
        EXPECT_EQ(a.blobId(), b.blobId()) << name;
        EXPECT_EQ(a.blobLayout(), b.blobLayout()) << name;
        EXPECT_EQ(a.blob(), b.blob()) << name;
    });
}

inline void expectSameField(const std::shared_ptr<CommitHeader>& left, const std::shared_ptr<CommitHeader>& right,
                            const char* name) {
    expectSameRecord(left, right, name, [&](const CommitHeader& a, const CommitHeader& b) {
        EXPECT_EQ(a.commit_id, b.commit_id) << name;
        EXPECT_EQ(a.parent_commit_id, b.parent_commit_id) << name;
        EXPECT_EQ(a.timestamp, b.timestamp) << name;
        EXPECT_EQ(a.label, b.label) << name;
        EXPECT_EQ(a.commit_type, b.commit_type) << name;
        EXPECT_EQ(a.target_commit_id, b.target_commit_id) << name;
    });
}

inline void expectSameField(const std::shared_ptr<CommitData>& left, const std::shared_ptr<CommitData>& right,
                            const char* name) {
    expectSameRecord(left, right, name, [&](const CommitData& a, const CommitData& b) {
        // Goes to the CommitHeader overload declared above, which accepts null headers. Declared
        // later, it would be passed over for the generic template, which compares addresses.
        expectSameField(a.header, b.header, name);
        EXPECT_EQ(a.data, b.data) << name;
    });
}

inline void expectSameField(const DefinitionsConst& left, const DefinitionsConst& right, const char* name) {
    expectSameRecord(left, right, name, [&](const Definitions& a, const Definitions& b) {
        // The digest stands in for a walk through all definitions; the objects themselves are
        // different after decoding.
        EXPECT_EQ(a.hexdigest(), b.hexdigest()) << name;
        EXPECT_EQ(a.attachments().size(), b.attachments().size()) << name;
    });
}

inline void expectSameField(const DefinitionsExtendInfo& left, const DefinitionsExtendInfo& right,
                            const char* name) {
    EXPECT_EQ(left.concepts, right.concepts) << name;
    EXPECT_EQ(left.clubs, right.clubs) << name;
    EXPECT_EQ(left.memberships, right.memberships) << name;
    EXPECT_EQ(left.enumerations, right.enumerations) << name;
    EXPECT_EQ(left.structures, right.structures) << name;
    EXPECT_EQ(left.attachments, right.attachments) << name;
}

inline void expectSameType(const std::shared_ptr<Type>& left, const std::shared_ptr<Type>& right, const char* name) {
    // Unlike records, a null type is a failure even when both sides are null. A function without a
    // result has TypeVoid, not a null return type.
    ASSERT_TRUE(left && right) << name;
    EXPECT_EQ(left->typeCode(), right->typeCode()) << name;
    EXPECT_EQ(left->runtimeId(), right->runtimeId()) << name;
}

inline void expectSamePrototype(const FunctionPrototype& left, const FunctionPrototype& right, const char* name) {
    EXPECT_EQ(left.name(), right.name()) << name;
    // Sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(left.parameters().size(), right.parameters().size()) << name;
    for (std::size_t i = 0; i < left.parameters().size(); ++i) {
        EXPECT_EQ(left.parameters()[i].first, right.parameters()[i].first) << name;
        expectSameType(left.parameters()[i].second, right.parameters()[i].second, name);
    }
    expectSameType(left.returnType(), right.returnType(), name);
}

inline void expectSameFunction(const ServiceRemoteFunctionDescription& left,
                               const ServiceRemoteFunctionDescription& right, const char* name) {
    EXPECT_EQ(left.documentation, right.documentation) << name;
    expectSamePrototype(*left.prototype, *right.prototype, name);
}

inline void expectSameFunction(const ServiceRemoteAttachmentFunctionDescription& left,
                               const ServiceRemoteAttachmentFunctionDescription& right, const char* name) {
    EXPECT_EQ(left.isMutating, right.isMutating) << name;
    EXPECT_EQ(left.documentation, right.documentation) << name;
    expectSamePrototype(*left.prototype, *right.prototype, name);
}

template <typename Function>
void expectSameField(const ServiceRemotePoolDescription<Function>& left,
                     const ServiceRemotePoolDescription<Function>& right, const char* name) {
    EXPECT_EQ(left.uuid, right.uuid) << name;
    EXPECT_EQ(left.name, right.name) << name;
    EXPECT_EQ(left.documentation, right.documentation) << name;
    ASSERT_EQ(left.functions.size(), right.functions.size()) << name;
    for (std::size_t i = 0; i < left.functions.size(); ++i) {
        expectSameFunction(left.functions[i], right.functions[i], name);
    }
}

// Compares by position and picks the overload for each element. The overloads for record and pool
// elements must stand above this template: their types belong to Zorun, so argument-dependent
// lookup doesn't search Zorun::Testing for later ones.
template <typename Element>
void expectSameField(const std::vector<Element>& left, const std::vector<Element>& right, const char* name) {
    ASSERT_EQ(left.size(), right.size()) << name;
    for (std::size_t i = 0; i < left.size(); ++i) {
        expectSameField(left[i], right[i], name);
    }
}

inline void expectSameField(const std::shared_ptr<CommitSyncData>& left,
                            const std::shared_ptr<CommitSyncData>& right, const char* name) {
    expectSameRecord(left, right, name, [&](const CommitSyncData& a, const CommitSyncData& b) {
        EXPECT_EQ(a.codec_name(), b.codec_name()) << name;
        EXPECT_EQ(a.definitions_hexdigest(), b.definitions_hexdigest()) << name;
        // Runs from the vector overload to the CommitData one and on to the header, so this
        // function has to follow them all.
        expectSameField(a.commit_datas(), b.commit_datas(), name);
    });
}

}  // namespace Zorun::Testing
