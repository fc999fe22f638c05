/*
 * Checks which blob ids are found in types, values, paths, opcodes and programs. useBlobId answers
 * from a type alone whether its values could hold a blob id, and collectBlobIds walks actual data
 * and returns the ids as a set. The tests build up from single values to containers, then to
 * paths, and last to opcodes, which combine a path with a value. Ids are written as one repeated
 * digit, so an expected result can be given as a short list of characters. Data that merely looks
 * like an id must not be collected, and neither must an id that is not valid.
 */
#include "../paths/OpcodeTestValues.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueDigestId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::i64;
using Testing::sequenceId;
using Testing::str;

// The id whose 40 digits are the one digit repeated.
BlobId idOf(char digit) { return BlobId::parse(std::string(40, digit)); }
// Wraps the id as a value, the form in which containers, paths and opcodes take it.
std::shared_ptr<Value> idValue(char digit) { return ValueBlobId::make(idOf(digit)); }

std::shared_ptr<TypeVector> blobIdVectorType() { return TypeVector::make(TypeBlobId::instance()); }

// The packSized flag is passed on so that the same ids can be tried in both forms of the vector;
// the result of the collection must not depend on it.
std::shared_ptr<Value> blobIdVector(const std::vector<char>& digits, bool packSized) {
    const auto vector = ValueVector::make(blobIdVectorType(), packSized, StreamBinaryCodec::instance());
    for (const char digit : digits) {
        vector->append(idValue(digit));
    }
    return vector;
}

// The entries are pairs of values, so a test can place an id in the key, in the element or in
// both. Entries are set one by one, and a repeated key goes through set again.
std::shared_ptr<Value> mapOf(const std::shared_ptr<Type>& keyType, const std::shared_ptr<Type>& elementType,
                             const std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>>& entries) {
    const auto map = ValueMap::make(TypeMap::make(keyType, elementType));
    for (const auto& [key, value] : entries) {
        map->set(key, value);
    }
    return map;
}

// Supplies a structure that can hold blob ids, one that cannot, and an enumeration. GoogleTest
// constructs the fixture anew for each test, so the tests do not share definitions.
class BlobIdCollection : public ::testing::Test {
protected:
    BlobIdCollection() {
        const auto holders = TypeStructureDescriptor::make("Holder", "");
        holders->addField("name", TypeString::instance(), "");
        holders->addField("id", TypeBlobId::instance(), "");
        // A second way for an id to be inside a Holder, one level deeper: the collection has to
        // look at what the variant currently holds. Left at its default, this field gives no id.
        holders->addField("either", TypeVariant::make({TypeInt64::instance(), TypeBlobId::instance()}), "");
        holder = definitions->createStructure(Testing::Geo, holders);
        // Plain has just a string field, which shows that a structure is judged by its fields and
        // not accepted for being a structure.
        const auto plains = TypeStructureDescriptor::make("Plain", "");
        plains->addField("name", TypeString::instance(), "");
        plain = definitions->createStructure(Testing::Geo, plains);
        const auto colors = TypeEnumerationDescriptor::make("Color", "");
        colors->addCase("red", "");
        color = definitions->createEnumeration(Testing::Geo, colors);
    }

    // The other fields keep their defaults and add no id, so the result holds exactly the id of
    // the given digit.
    std::shared_ptr<ValueStructure> holderOf(char digit) const {
        const auto value = ValueStructure::make(holder);
        value->set("id", idValue(digit));
        return value;
    }

    // The initializer runs before the constructor's body, which already needs the definitions to
    // create the types.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeStructure> holder;
    std::shared_ptr<TypeStructure> plain;
    std::shared_ptr<TypeEnumeration> color;
};

TEST_F(BlobIdCollection, TypesThatCanHoldBlobIds) {
    const auto blobId = TypeBlobId::instance();
    const auto string = TypeString::instance();
    // An any is accepted because its type says nothing about its content. For the containers one
    // suitable part is enough: a map qualifies by its key or by its element, and the search goes
    // through nested types, such as a tuple with an optional any.
    const std::vector<std::shared_ptr<Type>> yes = {
        blobId,
        TypeAny::instance(),
        TypeOptional::make(blobId),
        TypeSet::make(blobId),
        TypeXArray::make(blobId),
        TypeMap::make(blobId, string),
        TypeMap::make(string, TypeVector::make(blobId)),
        TypeTuple::make({string, TypeOptional::make(TypeAny::instance())}),
        TypeVariant::make({TypeInt64::instance(), blobId}),
        holder,
    };
    // Types that resemble a blob id without being one: a blob, the other id types, and a vector of
    // 20 bytes, the same size as an id of 40 hexadecimal digits. An empty tuple has no part that
    // could qualify.
    const std::vector<std::shared_ptr<Type>> no = {
        TypeBlob::instance(),
        string,
        TypeCommitId::instance(),
        TypeUUId::instance(),
        TypeUInt64::instance(),
        TypeVec::make(TypeUInt8::instance(), 20),
        TypeMat::make(TypeDouble::instance(), 2, 2),
        TypeVector::make(TypeInt64::instance()),
        TypeMap::make(string, TypeInt64::instance()),
        TypeTuple::make({}),
        TypeVariant::make({TypeInt64::instance(), TypeBlob::instance()}),
        TypeKey::make(TypeAnyConcept::instance()),
        color,
        plain,
    };
    for (const auto& type : yes) {
        EXPECT_TRUE(useBlobId(type)) << type->representation();
    }
    for (const auto& type : no) {
        EXPECT_FALSE(useBlobId(type)) << type->representation();
    }
}

TEST_F(BlobIdCollection, ValuesGiveTheIdsTheyHold) {
    const auto blobId = TypeBlobId::instance();
    const auto string = TypeString::instance();
    const auto fullOptional = ValueOptional::make(TypeOptional::make(blobId), idValue('a'));
    // The id 'a' sits in an optional inside the tuple, so the walk has to go down two levels to
    // find it beside 'b'.
    const auto pair = ValueTuple::make({str("x"), idValue('b'), fullOptional});
    const auto idVariant = TypeVariant::make({TypeInt64::instance(), blobId});
    const auto anyVector = ValueVector::make(TypeVector::make(TypeAny::instance()), false, nullptr);
    anyVector->append(ValueAny::make(idValue('c')));
    anyVector->append(ValueAny::make(str("d")));
    const auto strings = ValueSet::make(TypeSet::make(blobId));
    strings->add(idValue('e'));
    // This id is put into the set but is missing from the expected result, as in the map values
    // below: being stored in a container is not enough for an id to be collected.
    strings->add(idValue('0'));
    const auto nested = ValueStructure::make(holder);
    // The id field is left unset, so the sole id found comes from inside the variant.
    nested->set("either", ValueVariant::make(idVariant, idValue('f')));

    struct Case {
        std::string name;
        std::shared_ptr<Value> value;
        std::vector<char> ids;
    };
    // The kind of the value decides, not its content: a blob of twenty 0xaa bytes and a string of
    // forty 'a' characters both match the id 'a' digit for digit, and both give nothing. Repeats
    // are merged, so the vector b, a, b gives a and b.
    const std::vector<Case> cases = {
        {"blob", ValueBlob::make(Blob(20, 0xaa)), {}},
        {"vec", ValueVec::make(TypeVec::make(TypeUInt8::instance(), 20)), {}},
        {"string like an id", str(std::string(40, 'a')), {}},
        {"invalid id", ValueBlobId::make(), {}},
        {"structure of defaults", ValueStructure::make(holder), {}},
        {"structure", holderOf('9'), {'9'}},
        {"variant in a structure", nested, {'f'}},
        {"vector with a repeat", blobIdVector({'b', 'a', 'b'}, false), {'a', 'b'}},
        {"pack-sized vector", blobIdVector({'c', '1', 'c'}, true), {'1', 'c'}},
        {"map keys", mapOf(blobId, string, {{idValue('a'), str("x")}, {idValue('b'), str("y")}}), {'a', 'b'}},
        {"map values", mapOf(string, blobId, {{str("x"), idValue('c')}, {str("y"), idValue('0')}}), {'c'}},
        {"map both", mapOf(blobId, blobId, {{idValue('d'), idValue('e')}}), {'d', 'e'}},
        {"empty optional", ValueOptional::make(TypeOptional::make(blobId)), {}},
        {"tuple", pair, {'a', 'b'}},
        {"any of nothing", ValueAny::make(nullptr), {}},
        {"any of a string", ValueAny::make(str("x")), {}},
        {"any of an id", ValueAny::make(idValue('7')), {'7'}},
        {"vector of anys", anyVector, {'c'}},
        {"set", strings, {'e'}},
        {"variant of an id", ValueVariant::make(idVariant, idValue('8')), {'8'}},
        {"variant of a number", ValueVariant::make(idVariant, i64(8)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built as the same set type that the collection returns, so the order of the digits in a
        // row has no influence. A row without digits expects an empty set.
        BlobIds expected;
        for (const char digit : c.ids) {
            expected.insert(idOf(digit));
        }
        EXPECT_EQ(collectBlobIds(std::shared_ptr<const Value>(c.value)), expected);
    }
}

TEST_F(BlobIdCollection, XArraysGiveOnlyTheirVisibleIds) {
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeBlobId::instance()));
    const UUId end = UUId::nil();
    // The insert calls are given the nil id as their place and return the id of the new position.
    // The first result is not needed because 'a' stays untouched.
    xarray->insert(end, idValue('a'), sequenceId(1));
    const UUId removed = xarray->insert(end, idValue('b'), sequenceId(2));
    const UUId disabled = xarray->insert(end, idValue('c'), sequenceId(3));
    xarray->remove(removed);
    // The position is disabled before it gets its new value; in the other order the test would not
    // show that a later set leaves it hidden.
    xarray->disablePosition(disabled);
    // A value given to a disabled position stays hidden.
    xarray->set(disabled, idValue('d'));
    // 'b' was removed, 'c' was replaced, and 'd' is stored at a disabled position, which leaves
    // 'a'.
    EXPECT_EQ(collectBlobIds(xarray), (BlobIds{idOf('a')}));
}

TEST_F(BlobIdCollection, PathsGiveTheIdsOfTheirKeysAndEntries) {
    const auto path = Path::fromField("files");
    // The result of the chain is dropped and path itself is examined afterwards, so these calls
    // must extend the path in place. The field, the index, the text key and the position are steps
    // that carry no blob id.
    path->key(idValue('a'))->index(3)->entry(idValue('b'))->key("text")->position(sequenceId(1));
    EXPECT_EQ(collectBlobIds(path), (BlobIds{idOf('a'), idOf('b')}));
    // A key that is a blob id by type but holds no valid id gives nothing, just as it does for a
    // plain value.
    EXPECT_TRUE(collectBlobIds(Path::fromKey(ValueBlobId::make())).empty());
    EXPECT_TRUE(collectBlobIds(Path::make()).empty());
}

TEST_F(BlobIdCollection, OpcodesGiveTheIdsOfTheirPathsAndValues) {
    const ValueOpcodeKey key = Testing::testOpcodeKey();
    // The opcodes with a path use the digits 1 to 9 for it and letters for their values, so a
    // failure shows whether the path or the value was missed.
    const auto pathOf = [](char digit) { return Path::fromKey(idValue(digit)); };
    const auto idSet = ValueSet::make(TypeSet::make(TypeBlobId::instance()));
    idSet->add(idValue('c'));
    // The key is a string, so what a map opcode adds must come from the element.
    const auto idMap = ValueMap::make(TypeMap::make(TypeString::instance(), TypeBlobId::instance()));
    idMap->set(str("k"), idValue('d'));
    struct Case {
        std::string name;
        std::shared_ptr<ValueOpcode> opcode;
        std::vector<char> ids;
    };
    // DocumentSet has no path and gives the ids of its structure. XArrayInsert and XArrayRemove
    // carry positions but no value, so just the path's id is expected. MapSubtract takes a set of
    // keys, which is why it uses idSet.
    const std::vector<Case> cases = {
        {"DocumentSet", ValueOpcodeDocumentSet::make(key, holderOf('a')), {'a'}},
        {"DocumentUpdate", ValueOpcodeDocumentUpdate::make(key, pathOf('1'), idValue('b')), {'1', 'b'}},
        {"SetUnion", ValueOpcodeSetUnion::make(key, pathOf('2'), idSet), {'2', 'c'}},
        {"SetSubtract", ValueOpcodeSetSubtract::make(key, pathOf('3'), idSet), {'3', 'c'}},
        {"MapUnion", ValueOpcodeMapUnion::make(key, pathOf('4'), idMap), {'4', 'd'}},
        {"MapSubtract", ValueOpcodeMapSubtract::make(key, pathOf('5'), idSet), {'5', 'c'}},
        {"MapUpdate", ValueOpcodeMapUpdate::make(key, pathOf('6'), idMap), {'6', 'd'}},
        {"XArrayInsert", ValueOpcodeXArrayInsert::make(key, pathOf('7'), sequenceId(1), sequenceId(2)), {'7'}},
        {"XArrayUpdate", ValueOpcodeXArrayUpdate::make(key, pathOf('8'), sequenceId(1), idValue('e')), {'8', 'e'}},
        {"XArrayRemove", ValueOpcodeXArrayRemove::make(key, pathOf('9'), sequenceId(1)), {'9'}},
    };
    BlobIds all;
    ValueOpcodes opcodes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlobIds expected;
        for (const char digit : c.ids) {
            expected.insert(idOf(digit));
        }
        // The opcode is collected alone first, so an id missed here cannot be hidden by another
        // opcode that has the same one.
        EXPECT_EQ(collectBlobIds(ValueOpcodes{c.opcode}), expected);
        // A union, not a sum: 'c' comes from three opcodes and 'd' from two, and both count once.
        // The ten opcodes give 14 ids, the digits 1 to 9 and the letters a to e.
        all.insert(expected.begin(), expected.end());
        opcodes.push_back(c.opcode);
    }
    EXPECT_EQ(collectBlobIds(opcodes), all);
    // A program made of the opcodes must give the same ids as the plain list.
    EXPECT_EQ(collectBlobIds(ValueProgram::make(opcodes)), all);
    EXPECT_TRUE(collectBlobIds(ValueProgram::make()).empty());
    EXPECT_TRUE(collectBlobIds(ValueOpcodes{ValueOpcodeDocumentSet::make(key, ValueStructure::make(holder))}).empty());
}

}  // namespace
}  // namespace Zorun
