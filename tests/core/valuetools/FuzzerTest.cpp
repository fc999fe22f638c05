// Random values: the candidate types, values valid for their type and readable back
// from their binary form over a table of types and many draws, the ranges and sizes
// of what is drawn, keys, blob ids, and the refusals. The values are random, so the
// tests assert properties that every draw must have.

#include "../values/ValueFixtures.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/valuetools/Zorun_Fuzzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zorun {
namespace {

// Exercises a Fuzzer by drawing many random values and checking properties that hold whatever
// comes out. Two registries feed it: an empty one, which leaves just the built-in types, and the
// shared value fixture, extended here with a club that has a member and a structure with telling
// defaults. Helpers turn types into texts, widen integers to one comparable type, and send a value
// through the binary encoder and decoder. Options such as sizes, blob id and seed live in the
// fuzzer and are set before the draws they shape. The last test reseeds it and compares whole
// outputs instead of properties.
const std::string FuzzerTestComponent = "Zorun.Fuzzer";
// The base number of draws, which the tests scale to their needs: 600 where each possible outcome
// must turn up, 100 for the choice of a concept, 30 where one draw already builds several
// containers. Lowering it raises the chance that a coverage check misses an outcome and fails at
// random.
constexpr int FuzzerTestDraws = 300;

// The registry of the value tests (Vehicle and its child Car, the club Fleet without
// members, Color, Point), with the club Garage of Car and a structure whose fields
// declare defaults that no draw can give.
struct FuzzerRegistry : Testing::ValueRegistry {
    // The body runs after the base class and the member initialisers, so the definitions, the car
    // concept and the garage club all exist by the time the membership joins them.
    FuzzerRegistry() { definitions->createMembership(garage, car); }

    std::shared_ptr<TypeClub> garage = definitions->createClub(Testing::Garden, "Garage", "");
    // The default 100 lies outside the integer range -10 to 10, and "DEFAULT" is upper case and
    // seven letters long where a drawn string has three lower-case ones. A field the fuzzer forgot
    // to fill is therefore recognisable from its value alone.
    std::shared_ptr<TypeStructure> counter = definitions->createStructure(Testing::Garden, [] {
        const auto descriptor = TypeStructureDescriptor::make("Counter", "");
        descriptor->addField("count", TypeInt32::instance(), ValueInt32::make(100), "");
        descriptor->addField("name", TypeString::instance(), ValueString::make("DEFAULT"), "");
        return descriptor;
    }());
};

// Keeps the order of the types, because the candidate test compares the joined texts and so checks
// the order as well as the contents.
std::vector<std::string> fuzzerTypeTexts(const std::vector<std::shared_ptr<Type>>& types) {
    std::vector<std::string> texts;
    for (const auto& type : types) {
        texts.push_back(type->representation());
    }
    return texts;
}

// The value has the type and reads back equal from its binary form.
void expectValidValue(const std::shared_ptr<Value>& value, const std::shared_ptr<Type>& type,
                      const DefinitionsConst& definitions) {
    // A fatal assertion leaves this helper but not the calling test, so a null value is reported
    // here instead of being dereferenced below, and the caller goes on with its next draw.
    ASSERT_TRUE(value);
    EXPECT_NO_THROW(value->checkType("Zorun.FuzzerTest", "check", type.get())) << value->description();
    const auto codec = StreamBinaryCodec::instance();
    const Blob bytes = ValueEncoder::encode(value, codec);
    // The decoder is given the expected type and the registry. The comparison that follows thus
    // covers the encoder and the decoder together: a value that either of them alters shows up as
    // unequal.
    const auto back = ValueDecoder::decode(bytes, codec, type, definitions, false);
    EXPECT_TRUE(back->equal(value)) << value->description() << " read back as " << back->description();
}

// An empty text passes, as all_of holds over an empty range. Callers check the length separately,
// and the draws of size 0 rely on this result.
bool isLowerCaseWord(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Widens each integer kind to std::int64_t so that one range check serves all eight types. The
// uint64 case fits because the values under test are at most 10; one above the int64 maximum would
// not keep its value. Any type code not listed is treated as int64, so pass integer values only.
std::int64_t fuzzerIntegerOf(const std::shared_ptr<Value>& value) {
    switch (value->typeCode()) {
        case TypeCode::UInt8: return ValueUInt8::cast(value)->value();
        case TypeCode::UInt16: return ValueUInt16::cast(value)->value();
        case TypeCode::UInt32: return ValueUInt32::cast(value)->value();
        case TypeCode::UInt64: return static_cast<std::int64_t>(ValueUInt64::cast(value)->value());
        case TypeCode::Int8: return ValueInt8::cast(value)->value();
        case TypeCode::Int16: return ValueInt16::cast(value)->value();
        case TypeCode::Int32: return ValueInt32::cast(value)->value();
        default: return ValueInt64::cast(value)->value();
    }
}

TEST(Fuzzer, CandidatesArePrimitivesThenTheRegistrysTypesThenKeyOfAnyConcept) {
    // With nothing registered the list holds 15 primitives followed by key<any_concept>, 16 types
    // in all.
    const auto empty = Fuzzer::make(Definitions::make());
    EXPECT_EQ(join(fuzzerTypeTexts(empty->types()), " "),
              "bool uint8 uint16 uint32 uint64 int8 int16 int32 int64 float double uuid blob_id string blob "
              "key<any_concept>");
    // Compares shared pointers, hence identity: the last candidate must be the very object that
    // keyType() returns, not just a type with the same text.
    EXPECT_EQ(empty->types().back(), TypeAnyConcept::keyType());

    const Testing::ValueRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    const std::vector<std::string> texts = fuzzerTypeTexts(fuzzer->types());
    // Fatal on purpose, since the next statement steps 15 places into the vector and would run
    // past the end of a shorter one. The 21 are the 15 primitives, two registered value types,
    // three element keys and key<any_concept>.
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(join(std::vector<std::string>(texts.begin() + 15, texts.end()), " "),
              "Garden::Color Garden::Point key<Garden::Vehicle> key<Garden::Car> key<Garden::Fleet> key<any_concept>");
    // Types registered later are not candidates.
    registry.definitions->createConcept(Testing::Garden, "Bicycle", "");
    // The fuzzer was made before the new concept was registered, so an unchanged list shows that
    // the candidates were settled when it was made.
    EXPECT_EQ(fuzzerTypeTexts(fuzzer->types()), texts);
}

// Goes beyond the candidate list, which has no void, commit id, containers or variants. Some
// entries are there for their edge cases: the empty tuple, the optional inside an optional, where
// an absent outer value must stay distinct from an absent inner one, and set<bool>, where three
// draws from two values must repeat one.
std::vector<std::shared_ptr<Type>> fuzzerTypeTable(const FuzzerRegistry& registry) {
    return {
        TypeVoid::instance(),
        TypeBool::instance(),
        TypeUInt8::instance(),
        TypeUInt16::instance(),
        TypeUInt32::instance(),
        TypeUInt64::instance(),
        TypeInt8::instance(),
        TypeInt16::instance(),
        TypeInt32::instance(),
        TypeInt64::instance(),
        TypeFloat::instance(),
        TypeDouble::instance(),
        TypeBlobId::instance(),
        TypeCommitId::instance(),
        TypeUUId::instance(),
        TypeString::instance(),
        TypeBlob::instance(),
        TypeVec::make(TypeFloat::instance(), 3),
        TypeMat::make(TypeInt16::instance(), 2, 3),
        TypeTuple::make({TypeInt8::instance(), TypeString::instance()}),
        TypeTuple::make({}),
        TypeOptional::make(TypeInt32::instance()),
        TypeOptional::make(TypeOptional::make(TypeInt8::instance())),
        TypeVector::make(TypeString::instance()),
        TypeVector::make(TypeOptional::make(TypeAny::instance())),
        TypeSet::make(TypeBool::instance()),
        TypeSet::make(TypeKey::make(registry.car)),
        TypeMap::make(TypeUInt8::instance(), TypeDouble::instance()),
        TypeMap::make(TypeString::instance(), TypeTuple::make({TypeUUId::instance(), TypeBlob::instance()})),
        TypeXArray::make(TypeInt32::instance()),
        TypeXArray::make(registry.point),
        TypeAny::instance(),
        TypeVariant::make({TypeInt32::instance(), TypeString::instance()}),
        registry.color,
        registry.point,
        registry.counter,
        TypeKey::make(registry.vehicle),
        TypeKey::make(registry.fleet),
        TypeKey::make(registry.garage),
        TypeAnyConcept::keyType(),
    };
}

// Runs 300 draws for each of the 40 types in the table, 12000 round trips in all. One fuzzer
// serves them all, so its state carries over from type to type.
TEST(Fuzzer, EveryValueHasItsTypeAndReadsBackFromItsBinaryForm) {
    const FuzzerRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    for (const auto& type : fuzzerTypeTable(registry)) {
        // Failures are reported from inside expectValidValue, where the source line is the same
        // for all types; the trace adds which type was being drawn.
        SCOPED_TRACE(type->representation());
        for (int draw = 0; draw < FuzzerTestDraws; ++draw) {
            expectValidValue(fuzzer->fuzzType(type), type, registry.definitions);
        }
    }
}

TEST(Fuzzer, NumbersLieInTheirRangesAndCoverThem) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    const struct {
        std::shared_ptr<Type> type;
        std::int64_t least;
        std::int64_t greatest;
    } integerCases[] = {
        {TypeUInt8::instance(), 1, 10},  {TypeUInt16::instance(), 1, 10}, {TypeUInt32::instance(), 1, 10},
        {TypeUInt64::instance(), 1, 10}, {TypeInt8::instance(), -10, 10}, {TypeInt16::instance(), -10, 10},
        {TypeInt32::instance(), -10, 10}, {TypeInt64::instance(), -10, 10},
    };
    for (const auto& item : integerCases) {
        SCOPED_TRACE(item.type->representation());
        std::set<std::int64_t> seen;
        // For 21 equally likely values, the chance that 600 draws miss a given one is (20/21)^600,
        // about 2 in 10^13, so the coverage check below does not fail by bad luck in practice.
        for (int draw = 0; draw < 2 * FuzzerTestDraws; ++draw) {
            const std::int64_t number = fuzzerIntegerOf(fuzzer->fuzzType(item.type));
            ASSERT_GE(number, item.least);
            ASSERT_LE(number, item.greatest);
            seen.insert(number);
        }
        // Both ends belong to the range, hence the + 1: -10 to 10 makes 21 distinct values and 1
        // to 10 makes 10. As the assertions above keep each number in range, a matching count
        // means that none was missed.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(item.greatest - item.least + 1));
    }
    // The extremes start at the opposite ends of the range, so the first draws replace them.
    // Passing -5 and 5 later shows that the draws spread into both outer quarters.
    double least = 10;
    double greatest = -10;
    for (int draw = 0; draw < 2 * FuzzerTestDraws; ++draw) {
        const float single = ValueFloat::cast(fuzzer->fuzzFloat())->value();
        const double number = ValueDouble::cast(fuzzer->fuzzDouble())->value();
        ASSERT_GE(single, -10.0f);
        ASSERT_LT(single, 10.0f);
        ASSERT_GE(number, -10.0);
        ASSERT_LT(number, 10.0);
        // The float is widened to double, which is exact, because std::min over an initializer
        // list needs elements of one type.
        least = std::min({least, number, double{single}});
        greatest = std::max({greatest, number, double{single}});
    }
    EXPECT_LT(least, -5.0);
    EXPECT_GT(greatest, 5.0);
}

TEST(Fuzzer, PicksReachEveryChoiceAndOptionalsAreHalfPresent) {
    const FuzzerRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    std::set<std::string> seen;
    int present = 0;
    // With a probability of one half, 1000 draws give 500 present values on average and a standard
    // deviation of sqrt(1000 * 0.25), about 15.8. The limits 400 and 600 are thus some 6.3
    // deviations away.
    const int optionalDraws = 1000;
    for (int draw = 0; draw < optionalDraws; ++draw) {
        seen.insert(fuzzer->fuzzBool()->representation());
        // Records the type of the held value rather than its content. That keeps the entries of
        // the three sources distinct, so a single set can collect booleans, variant alternatives
        // and enumeration cases.
        seen.insert(ValueVariant::cast(fuzzer->fuzzType(variantType))->unwrap()->type()->representation());
        seen.insert(fuzzer->fuzzType(registry.color)->representation());
        present += ValueOptional::cast(fuzzer->fuzzType(optionalType))->isNil() ? 0 : 1;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"true", "false", "int32", "string", ".Red", ".Green", ".Blue"}));
    // Six standard deviations either side of one half.
    EXPECT_GT(present, 400);
    EXPECT_LT(present, 600);
}

TEST(Fuzzer, SizesStartAtThreeAndShapeStringsBlobsAndContainers) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    EXPECT_EQ(fuzzer->vectorSize(), 3u);
    EXPECT_EQ(fuzzer->setSize(), 3u);
    EXPECT_EQ(fuzzer->mapSize(), 3u);
    EXPECT_EQ(fuzzer->xarraySize(), 3u);
    EXPECT_EQ(fuzzer->stringSize(), 3u);
    EXPECT_EQ(fuzzer->blobSize(), 3u);
    const auto vectorType = TypeVector::make(TypeInt32::instance());
    const auto xarrayType = TypeXArray::make(TypeInt32::instance());
    const auto setType = TypeSet::make(TypeInt64::instance());
    const auto boolSetType = TypeSet::make(TypeBool::instance());
    const auto mapType = TypeMap::make(TypeInt8::instance(), TypeString::instance());
    const auto boolMapType = TypeMap::make(TypeBool::instance(), TypeString::instance());
    // Starts with the default 3 and then moves both down and up on the same fuzzer, so a size left
    // over from an earlier round would be noticed. Size 0 checks that all the containers can come
    // out empty.
    for (const std::uint64_t size : {std::uint64_t{3}, std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}}) {
        SCOPED_TRACE(size);
        fuzzer->setVectorSize(size);
        fuzzer->setSetSize(size);
        fuzzer->setMapSize(size);
        fuzzer->setXArraySize(size);
        fuzzer->setStringSize(size);
        fuzzer->setBlobSize(size);
        for (int draw = 0; draw < FuzzerTestDraws / 10; ++draw) {
            const std::string text = ValueString::cast(fuzzer->fuzzString())->text();
            EXPECT_EQ(text.size(), size);
            EXPECT_TRUE(isLowerCaseWord(text)) << text;
            EXPECT_EQ(ValueBlob::cast(fuzzer->fuzzBlob())->blob().size(), size);
            EXPECT_EQ(ValueVector::cast(fuzzer->fuzzType(vectorType))->size(), size);
            EXPECT_EQ(ValueXArray::cast(fuzzer->fuzzType(xarrayType))->size(), size);
            // A drawn member or key equal to an earlier one does not add an entry.
            const auto set = ValueSet::cast(fuzzer->fuzzType(setType));
            // Only an upper limit can be asserted: seven draws from the 21 values between -10 and
            // 10 may well repeat. The first draw has nothing to collide with, so a size above 0
            // gives at least one member.
            EXPECT_LE(set->size(), size);
            EXPECT_EQ(set->empty(), size == 0);
            // A bool has two values, so at size 7 the set still holds at most 2. The draw must
            // therefore end after a fixed number of attempts; one that insisted on 7 distinct
            // members would not finish.
            EXPECT_LE(ValueSet::cast(fuzzer->fuzzType(boolSetType))->size(), std::min<std::uint64_t>(size, 2));
            const auto map = ValueMap::cast(fuzzer->fuzzType(mapType));
            EXPECT_LE(map->size(), size);
            EXPECT_EQ(map->empty(), size == 0);
            EXPECT_LE(ValueMap::cast(fuzzer->fuzzType(boolMapType))->size(), std::min<std::uint64_t>(size, 2));
        }
    }
}

TEST(Fuzzer, BlobIdIsTheOptionAndCommitIdIsInvalid) {
    BlobId::Bytes bytes{};
    bytes[0] = 0x5a;
    const BlobId id(bytes);
    const auto fuzzer = Fuzzer::make(Definitions::make());
    EXPECT_FALSE(fuzzer->blobId().has_value());
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzType(TypeBlobId::instance()))->id(), BlobId::invalid());
    fuzzer->setBlobId(id);
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzType(TypeBlobId::instance()))->id(), id);
    // Clearing the option must bring back the invalid id, not keep the last one set. The check
    // that follows calls fuzzBlobId directly, while the earlier ones go through fuzzType.
    fuzzer->setBlobId(std::nullopt);
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzBlobId())->id(), BlobId::invalid());
    EXPECT_EQ(ValueCommitId::cast(fuzzer->fuzzType(TypeCommitId::instance()))->id(), CommitId::invalid());

    // The static call takes the blob id as an argument and uses the default sizes, hence three
    // elements. Checking each of them shows that the id reaches values nested in a container too.
    const auto ids = ValueVector::cast(Fuzzer::fuzz(TypeVector::make(TypeBlobId::instance()), Definitions::make(), id));
    ASSERT_EQ(ids->size(), 3u);
    for (std::uint64_t i = 0; i < ids->size(); ++i) {
        EXPECT_EQ(ValueBlobId::cast(ids->at(i))->id(), id);
    }
    EXPECT_EQ(ValueBlobId::cast(Fuzzer::fuzz(TypeBlobId::instance(), Definitions::make(), std::nullopt))->id(),
              BlobId::invalid());
}

TEST(Fuzzer, StructuresVecsAndMatsHoldNoDefaultLeftOver) {
    const FuzzerRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    // Unsigned elements are used because their draws start at 1, so a leftover 0 fails the check.
    // In a signed vec 0 is a valid draw and would prove nothing.
    const auto vecType = TypeVec::make(TypeUInt8::instance(), 4);
    const auto matType = TypeMat::make(TypeUInt16::instance(), 3, 3);
    for (int draw = 0; draw < FuzzerTestDraws / 10; ++draw) {
        const auto counter = ValueStructure::cast(fuzzer->fuzzType(registry.counter));
        const std::int32_t count = ValueInt32::cast(counter->at("count"))->value();
        EXPECT_GE(count, -10);
        EXPECT_LE(count, 10);
        const std::string name = ValueString::cast(counter->at("name"))->text();
        EXPECT_EQ(name.size(), 3u);
        EXPECT_TRUE(isLowerCaseWord(name)) << name;
        // The zeros of a new vec and the identity of a new mat are all replaced.
        const auto vec = ValueVec::cast(fuzzer->fuzzType(vecType));
        for (std::uint64_t i = 0; i < vec->size(); ++i) {
            EXPECT_GE(fuzzerIntegerOf(vec->at(i)), 1);
        }
        const auto mat = ValueMat::cast(fuzzer->fuzzType(matType));
        for (std::uint64_t i = 0; i < mat->size(); ++i) {
            EXPECT_GE(fuzzerIntegerOf(mat->at(i)), 1);
        }
    }
}

TEST(Fuzzer, KeysNameInstancesOfTheirElement) {
    const FuzzerRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    const auto vehicleKey = ValueKey::cast(fuzzer->fuzzType(TypeKey::make(registry.vehicle)));
    // Vehicle has a child, Car, but a key drawn for key<Vehicle> names Vehicle itself.
    EXPECT_EQ(vehicleKey->typeConcept(), registry.vehicle);
    EXPECT_TRUE(vehicleKey->instanceId().isValid());
    // Draws again with the type of the first key: each key gets a fresh instance id, so two draws
    // for one type differ.
    EXPECT_NE(ValueKey::cast(fuzzer->fuzzType(vehicleKey->type()))->instanceId(), vehicleKey->instanceId());

    const auto garageKey = ValueKey::cast(fuzzer->fuzzType(TypeKey::make(registry.garage)));
    // A club is not a concept, so the key names a member of it. Car is the sole member of this
    // club, which makes the result predictable.
    EXPECT_EQ(garageKey->typeConcept(), registry.car);
    EXPECT_TRUE(garageKey->instanceId().isValid());

    // A club without members gives the default key of its type.
    const auto fleetType = TypeKey::make(registry.fleet);
    EXPECT_TRUE(fuzzer->fuzzType(fleetType)->equal(ValueKey::make(fleetType)));

    std::set<std::shared_ptr<TypeConcept>> concepts;
    // With two concepts to choose from, 100 even draws miss one of them with a chance of about 2
    // in 2^100. The set compares pointers, so it ends up with one entry per concept object.
    for (int draw = 0; draw < FuzzerTestDraws / 3; ++draw) {
        const auto key = ValueKey::cast(fuzzer->fuzzType(TypeAnyConcept::keyType()));
        EXPECT_TRUE(key->instanceId().isValid());
        concepts.insert(key->typeConcept());
    }
    EXPECT_EQ(concepts, (std::set<std::shared_ptr<TypeConcept>>{registry.vehicle, registry.car}));

    // Over a registry without concepts, key<any_concept> names the invalid concept.
    const auto lonely = ValueKey::cast(Fuzzer::make(Definitions::make())->fuzzType(TypeAnyConcept::keyType()));
    EXPECT_EQ(lonely->typeConcept(), TypeConcept::invalidConcept());
    EXPECT_TRUE(lonely->instanceId().isValid());
}

TEST(Fuzzer, AnyHoldsAValueOfACandidateType) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    const std::vector<std::string> candidates = fuzzerTypeTexts(fuzzer->types());
    std::set<std::string> held;
    // Each round adds two picks, one unwrapped from an any and one from fuzzRandom, 1200 in all.
    // With 16 candidates the chance of missing a given one is (15/16)^1200, which is negligible.
    for (int draw = 0; draw < FuzzerTestDraws * 2; ++draw) {
        const auto any = ValueAny::cast(fuzzer->fuzzType(TypeAny::instance()));
        ASSERT_FALSE(any->isNil());
        held.insert(any->unwrap()->type()->representation());
        const auto random = fuzzer->fuzzRandom();
        // fuzzRandom hands out the drawn value itself, not an any wrapped around it.
        EXPECT_NE(random->typeCode(), TypeCode::Any);
        held.insert(random->type()->representation());
    }
    // Equality works in both directions: no candidate was left out, and nothing outside the list
    // was drawn.
    EXPECT_EQ(held, std::set<std::string>(candidates.begin(), candidates.end()));
}

TEST(Fuzzer, RefusesKindsWithoutValuesAndNulls) {
    const Testing::ValueRegistry registry;
    const auto fuzzer = Fuzzer::make(registry.definitions);
    // A concept, a club and any_concept have no values of their own; only keys to them can be
    // drawn. The last entry is a type of a kind the fuzzer does not know, which must end in the
    // same error rather than in some default value.
    const std::vector<std::shared_ptr<Type>> refused{registry.vehicle, registry.fleet, TypeAnyConcept::instance(),
                                                     std::make_shared<Testing::UnknownKindType>()};
    for (const auto& type : refused) {
        EXPECT_ZORUN_ERROR(fuzzer->fuzzType(type), FuzzerTestComponent, "PanicErrors", 0,
                           "Panic: unhandled type " + type->representation() + " [fuzzType].");
    }
    EXPECT_ZORUN_ERROR(fuzzer->fuzzType(nullptr), FuzzerTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [fuzzType].");
    EXPECT_ZORUN_ERROR(Fuzzer::make(nullptr), FuzzerTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [make].");
}

TEST(Fuzzer, EnumerationWithoutCaseIsOutOfRange) {
    // The registry refuses such an enumeration, but the type itself can be made.
    const auto nothing = Testing::gardenEnumeration("Nothing", {});
    const auto fuzzer = Fuzzer::make(Definitions::make());
    // There is no case to pick, so the draw throws, just as
    // MinimalStandardGenerator::uniformIndex(0) does when asked to choose among nothing.
    EXPECT_THROW(fuzzer->fuzzType(nothing), std::out_of_range);
    // The default vector size of 3 makes the fuzzer draw an element, whose exception must come
    // through the container unchanged.
    EXPECT_THROW(fuzzer->fuzzType(TypeVector::make(nothing)), std::out_of_range);
}

TEST(Fuzzer, ImpossibleLengthsFailBeforeAnyDraw) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    // The setters accept any size; the refusal comes with the draw. It has to come up front,
    // because filling 2^63 elements one by one would exhaust memory or time long before the end.
    fuzzer->setBlobSize(std::uint64_t{1} << 63);
    fuzzer->setStringSize(std::uint64_t{1} << 63);
    EXPECT_THROW(fuzzer->fuzzBlob(), std::length_error);
    EXPECT_THROW(fuzzer->fuzzString(), std::length_error);
}

}  // namespace
}  // namespace Zorun

namespace Zorun {
namespace {

// A reseeded fuzzer draws everything from its seed: the same seed gives the same
// values (uuids, optional presence, any types included), another seed others.
TEST(Fuzzer, ReseededDrawsRepeatForTheSameSeed) {
    const Testing::ValueRegistry registry;
    // Mixes draws of different kinds: a choice of type, presence, uuids, a real number and
    // letters. A single one that took its randomness from elsewhere than the seed would break the
    // repetition.
    const auto type = TypeVector::make(TypeTuple::make(
        {TypeAny::instance(), TypeOptional::make(TypeUUId::instance()), TypeKey::make(registry.vehicle),
         TypeDouble::instance(), TypeString::instance()}));
    // Makes a new fuzzer for each call, so equal results can come only from the seed and not from
    // shared state. Drawing two vectors of 30 tuples also checks that the sequence stays
    // repeatable beyond the first value.
    const auto drawn = [&](std::uint32_t seed) {
        const std::shared_ptr<Fuzzer> fuzzer = Fuzzer::make(registry.definitions);
        EXPECT_FALSE(fuzzer->isSeeded());
        fuzzer->reseed(seed);
        EXPECT_TRUE(fuzzer->isSeeded());
        fuzzer->setVectorSize(30);
        return fuzzer->fuzzType(type)->representation() + fuzzer->fuzzType(type)->representation();
    };
    EXPECT_EQ(drawn(11), drawn(11));
    EXPECT_NE(drawn(11), drawn(12));
    const std::shared_ptr<Fuzzer> fuzzer = Fuzzer::make(registry.definitions);
    // Zero deserves its own check, since a purely multiplicative generator started at 0 would
    // yield nothing but zeros. MinimalStandardGenerator takes 1 in its place.
    fuzzer->reseed(0);
    const UUId id = ValueUUId::cast(fuzzer->fuzzType(TypeUUId::instance()))->id();
    EXPECT_TRUE(id.isValid());
    // A version 4 uuid has 4 in the upper half of byte 6 and the bits 10 at the top of byte 8. For
    // example, 0x4a >> 4 is 4 and 0xb3 >> 6 is 2. Seeded uuids must keep these marks although
    // their other bits come from the generator.
    EXPECT_EQ(id.bytes()[6] >> 4, 4);
    EXPECT_EQ(id.bytes()[8] >> 6, 2);
}

}  // namespace
}  // namespace Zorun
