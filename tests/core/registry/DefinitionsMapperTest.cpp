// The mapper between two registries whose types have the same texts but other runtime
// ids (their name spaces share names, not uuids): matching, the errors of make, and
// types, values and attachments carried over.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsMapper.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Zorun {
namespace {

// Both name spaces are called "Geo" but carry different uuids. A type made in either one therefore
// has the same text, such as Geo::Car, while its runtime id differs. The mapper tests depend on
// both halves of this.
const NameSpace SourceGeo(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
const NameSpace TargetGeo(UUId("99999999-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");

// Vehicle, Car (parent Vehicle), Fleet (member Car), Color, Point {x: double, c:
// Color}, Trip {...} and the attachment notes<Car, Point>, in the name space given.
struct Side {
    // Creation follows dependency: Car needs Vehicle, the membership needs Fleet and Car, Point
    // needs Color, and Trip and notes build on these. The colors argument lets a target keep the
    // text Geo::Color while its cases differ in name or number.
    explicit Side(const NameSpace& nameSpace, std::initializer_list<const char*> colors = {"red", "green", "blue"})
        : geo(nameSpace) {
        vehicle = definitions->createConcept(geo, "Vehicle", "");
        car = definitions->createConcept(geo, "Car", vehicle, "");
        fleet = definitions->createClub(geo, "Fleet", "");
        definitions->createMembership(fleet, car);
        color = definitions->createEnumeration(geo, Testing::enumerationDescriptor("Color", colors));
        point = definitions->createStructure(
            geo, Testing::structureDescriptor("Point", {{"x", TypeDouble::instance()}, {"c", color}}));
        // The fields nest user types at several depths, for example Color inside a set inside a
        // map, next to plain ones such as "log" and "where". Carrying a Trip over therefore makes
        // the mapper descend through many kinds of container.
        trip = definitions->createStructure(
            geo, Testing::structureDescriptor(
                     "Trip", {{"driver", TypeKey::make(car)},
                              {"stops", TypeVector::make(point)},
                              {"byName", TypeMap::make(TypeString::instance(), TypeSet::make(color))},
                              {"maybe", TypeOptional::make(point)},
                              {"log", TypeXArray::make(TypeInt32::instance())},
                              {"either", TypeVariant::make({TypeString::instance(), point})},
                              {"extra", TypeAny::instance()},
                              {"pair", TypeTuple::make({TypeBool::instance(), TypeKey::make(fleet)})},
                              {"where", TypeVec::make(TypeFloat::instance(), 2)},
                              {"turn", TypeMat::make(TypeDouble::instance(), 2, 2)},
                              {"blob", TypeBlob::instance()},
                              {"nobody", TypeKey::make(vehicle)}}));
        notes = definitions->createAttachment(geo, "notes", car, point, "");
    }

    NameSpace geo;
    // This initializer runs before the constructor body, so the registry already exists when the
    // body makes its first createConcept call.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> vehicle;
    std::shared_ptr<TypeConcept> car;
    std::shared_ptr<TypeClub> fleet;
    std::shared_ptr<TypeEnumeration> color;
    std::shared_ptr<TypeStructure> point;
    std::shared_ptr<TypeStructure> trip;
    std::shared_ptr<Attachment> notes;
};

// The color is a case position, not a name: with the default cases, 2 means "blue". The value is
// built on the side's own types, so it belongs to that side's registry.
std::shared_ptr<ValueStructure> aPoint(const Side& side, double x, std::uint8_t color) {
    auto point = ValueStructure::make(side.point);
    point->set("x", ValueDouble::make(x));
    point->set("c", ValueEnumeration::make(side.color, color));
    return point;
}

std::shared_ptr<ValueStructure> aTrip(const Side& side) {
    auto trip = ValueStructure::make(side.trip);
    // A fixed instance id lets the mapping test check that the id arrives unchanged.
    trip->set("driver", ValueKey::make(TypeKey::make(side.car), side.car, UUId("01010101-0202-4303-8404-050505050505")));
    auto stops = ValueVector::make(TypeVector::make(side.point), false, nullptr);
    stops->append(aPoint(side, 1.5, 2));
    stops->append(aPoint(side, -3, 0));
    trip->set("stops", stops);
    auto colors = ValueSet::make(TypeSet::make(side.color));
    colors->add(ValueEnumeration::make(side.color, std::uint8_t{1}));
    auto byName = ValueMap::make(TypeMap::make(TypeString::instance(), TypeSet::make(side.color)));
    byName->set(ValueString::make("home"), colors);
    trip->set("byName", byName);
    trip->set("maybe", ValueOptional::make(TypeOptional::make(side.point), aPoint(side, 7, 1)));
    auto log = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    log->append(ValueInt32::make(5));
    log->append(ValueInt32::make(6));
    trip->set("log", log);
    // The variant holds its second alternative, a Point, so a structure of a user type has to be
    // carried through the variant.
    trip->set("either", ValueVariant::make(TypeVariant::make({TypeString::instance(), side.point}), aPoint(side, 2, 2)));
    trip->set("extra", ValueAny::make(ValueInt32::make(9)));
    // The key's type names the club Fleet while its concept is Car, a member of that club, so both
    // need a counterpart. Its instance id is random: two calls of aTrip give different values, and
    // a comparison has to reuse one trip object.
    trip->set("pair", ValueTuple::make(TypeTuple::make({TypeBool::instance(), TypeKey::make(side.fleet)}),
                                       {ValueBool::make(true), ValueKey::make(TypeKey::make(side.fleet), side.car,
                                                                              UUId::create())}));
    // Only component 1 is set; component 0 keeps its default.
    auto where = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    where->set(1, ValueFloat::make(0.25f));
    trip->set("where", where);
    return trip;  // "turn", "blob" and "nobody" keep their defaults; nobody names no concept
}

TEST(DefinitionsMapper, MatchesTypesByTextAndCarriesValuesOver) {
    const Side source(SourceGeo);
    const Side target(TargetGeo);
    // This guards the premise. With equal runtime ids, a mapper that merely returned its argument
    // could satisfy the id comparisons below.
    ASSERT_NE(source.car->runtimeId(), target.car->runtimeId());
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);
    EXPECT_EQ(mapper->source(), source.definitions);
    EXPECT_EQ(mapper->target(), target.definitions);
    // These comparisons are between pointers: a user type maps to the very object registered in
    // the target, not to an equal copy.
    EXPECT_EQ(mapper->type(source.car), target.car);
    EXPECT_EQ(mapper->type(source.fleet), target.fleet);
    EXPECT_EQ(mapper->type(source.color), target.color);
    EXPECT_EQ(mapper->type(source.trip), target.trip);
    // A container type around a user type is built anew, so it is compared by runtime id and not
    // by pointer.
    EXPECT_EQ(mapper->type(TypeVector::make(source.point))->runtimeId(), TypeVector::make(target.point)->runtimeId());
    EXPECT_EQ(mapper->type(TypeMap::make(TypeKey::make(source.car), TypeTuple::make({source.color})))->runtimeId(),
              TypeMap::make(TypeKey::make(target.car), TypeTuple::make({target.color}))->runtimeId());
    EXPECT_EQ(mapper->attachment(source.notes), target.notes);

    const auto trip = aTrip(source);
    const auto mapped = mapper->value(trip);
    EXPECT_EQ(mapped->type(), target.trip);
    // The descriptions can match because both sides use the same type, field and case texts,
    // though the types behind them differ.
    EXPECT_EQ(mapped->description(), trip->description());
    const auto driver = ValueKey::cast(ValueStructure::cast(mapped)->at("driver"));
    // The key's concept is swapped for the target's Car, while the instance id passes through
    // untouched.
    EXPECT_EQ(driver->typeConcept(), target.car);
    EXPECT_EQ(driver->instanceId(), UUId("01010101-0202-4303-8404-050505050505"));
}

TEST(DefinitionsMapper, MapsARegistryOntoItselfIdentically) {
    const Side side(SourceGeo);
    // A registry's copy shares its objects except the clubs, so Point is expected to map to the
    // same pointer.
    const auto mapper = DefinitionsMapper::make(side.definitions, side.definitions->copy());
    EXPECT_EQ(mapper->type(side.point), side.point);
    const auto vector = TypeVector::make(side.point);
    const auto mappedVector = mapper->type(vector);
    // Even here the vector type is rebuilt because it contains a user type. Only the runtime id
    // stays equal, so callers must not compare mapped containers by pointer.
    EXPECT_NE(mappedVector, vector);
    EXPECT_EQ(mappedVector->runtimeId(), vector->runtimeId());
    const auto trip = aTrip(side);
    EXPECT_TRUE(mapper->value(trip)->equal(trip));
    EXPECT_EQ(mapper->value(ValueVoid::make()), ValueVoid::make());
}

TEST(DefinitionsMapper, TypesWithoutUserTypesAreTheirOwnMapping) {
    const Side side(SourceGeo);
    const auto mapper = DefinitionsMapper::make(side.definitions, Side(TargetGeo).definitions);
    for (const std::shared_ptr<Type> type :
         std::vector<std::shared_ptr<Type>>{TypeInt16::instance(), TypeVec::make(TypeFloat::instance(), 3),
                                            TypeMat::make(TypeDouble::instance(), 4, 4), TypeAny::instance(),
                                            TypeAnyConcept::instance()}) {
        // Pointer equality shows that a type with no user type inside is returned as it is, not
        // rebuilt. The representation tells which type of the loop failed.
        EXPECT_EQ(mapper->type(type), type) << type->representation();
    }
}

TEST(DefinitionsMapper, AnEnumerationValueTravelsByItsCasePosition) {
    const Side source(SourceGeo);
    // The text is still Geo::Color, so the enumerations match although no case name agrees.
    const Side target(TargetGeo, {"cyan", "magenta", "yellow"});
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);
    // Position 2 is "blue" in the source and "yellow" in the target. The position is kept and the
    // name is not consulted.
    const auto mapped = ValueEnumeration::cast(mapper->value(ValueEnumeration::make(source.color, std::uint8_t{2})));
    EXPECT_EQ(mapped->typeEnumeration(), target.color);
    EXPECT_EQ(mapped->enumerationCase()->name(), "yellow");
    // A case position the target lacks is the decoder's error.
    const Side shorter(TargetGeo, {"one"});
    // The target enumeration has only position 0, so position 2 has nothing to land on. Making the
    // mapper does not compare cases; the mismatch shows up only when such a value is mapped.
    EXPECT_THROW(DefinitionsMapper::make(source.definitions, shorter.definitions)
                     ->value(ValueEnumeration::make(source.color, std::uint8_t{2})),
                 Error);
}

TEST(DefinitionsMapper, WhatTheSourceLacksIsOutOfRange) {
    const Side source(SourceGeo);
    const Side target(TargetGeo);
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);
    // The stranger has the same texts under a third uuid. Texts pair the registries when the
    // mapper is made, but later look-ups go by the source's own types, so a matching text does not
    // help here.
    const Side stranger(NameSpace(UUId("12121212-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo"));
    EXPECT_THROW(mapper->type(stranger.point), std::out_of_range);
    // The unknown type sits inside an optional, so the error has to come up from the element while
    // the container is being mapped.
    EXPECT_THROW(mapper->type(TypeOptional::make(stranger.color)), std::out_of_range);
    EXPECT_THROW(mapper->attachment(stranger.notes), std::out_of_range);
    EXPECT_THROW(mapper->value(ValueKey::make(TypeKey::make(stranger.car), stranger.car, UUId::create())),
                 std::out_of_range);
    // The placeholder concept of default keys is every registry's.
    const auto defaultKey = ValueKey::make(TypeKey::make(source.vehicle));
    // A key made without a concept holds the placeholder. The value keeps that placeholder, while
    // the key's type is still mapped, from the source's Vehicle to the target's.
    const auto mappedKey = ValueKey::cast(mapper->value(defaultKey));
    EXPECT_EQ(mappedKey->typeConcept(), TypeConcept::invalidConcept());
    EXPECT_EQ(mappedKey->typeKey()->elementType(), target.vehicle);
}

TEST(DefinitionsMapper, MakeNeedsACounterpartForEverySourceTypeAndAttachment) {
    const Side source(SourceGeo);
    // The check runs in one direction only: the target may hold types the source lacks, such as
    // Extra.
    auto extra = Side(TargetGeo).definitions;
    extra->createConcept(TargetGeo, "Extra", "");
    EXPECT_NO_THROW(DefinitionsMapper::make(source.definitions, extra));

    // Fills an empty target, then expects make to fail with exactly this text. If make succeeds,
    // ADD_FAILURE records it; an exception not derived from std::logic_error leaves the lambda
    // uncaught.
    const auto failsWith = [&source](const std::function<void(Definitions&)>& fill, const std::string& text) {
        auto target = Definitions::make();
        fill(*target);
        try {
            DefinitionsMapper::make(source.definitions, target);
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), text);
        }
    };
    // Vehicle is missing too, yet Car is the one reported. The first missing type is therefore not
    // the first one created, and the expected text depends on the order in which make visits the
    // concepts.
    failsWith([](Definitions&) {}, "concept not found Geo::Car");
    // Each of these fillers calls the one before it and adds one more kind, so the failure moves
    // from concepts to clubs, enumerations, structures and finally attachments. Changing the order
    // of the checks in make would change these messages.
    const auto concepts = [](Definitions& target) {
        const auto vehicle = target.createConcept(TargetGeo, "Vehicle", "");
        target.createConcept(TargetGeo, "Car", vehicle, "");
    };
    failsWith(concepts, "club not found Geo::Fleet");
    const auto clubs = [&concepts](Definitions& target) {
        concepts(target);
        target.createClub(TargetGeo, "Fleet", "");
    };
    failsWith(clubs, "enumeration not found Geo::Color");
    const auto enumerations = [&clubs](Definitions& target) {
        clubs(target);
        // One case is enough, though the source has three: make looks for the text only.
        target.createEnumeration(TargetGeo, Testing::enumerationDescriptor("Color", {"red"}));
    };
    failsWith(enumerations, "structure not found Geo::Point");
    failsWith(
        [&enumerations](Definitions& target) {
            // Both structures have other fields than their source twins, and make still moves on
            // to the missing attachment, so fields are not compared either.
            enumerations(target);
            const auto c = target.queryTypes("Color").at(0);
            target.createStructure(TargetGeo, Testing::structureDescriptor("Point", {{"c", c}}));
            target.createStructure(TargetGeo, Testing::structureDescriptor("Trip", {{"c", c}}));
        },
        "attachment with Geo::Car.notes not found");
}

TEST(DefinitionsMapper, TheFirstOfTwoSourceTypesOfOneTextIsMapped) {
    auto source = Definitions::make();
    const NameSpace otherGeo(UUId("77777777-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
    const auto first =
        source->createStructure(SourceGeo, Testing::structureDescriptor("Point", {{"x", TypeInt8::instance()}}));
    // Both structures read Geo::Point, but their name-space uuids differ, so the source holds two
    // types with two runtime ids and one text.
    const auto second =
        source->createStructure(otherGeo, Testing::structureDescriptor("Point", {{"x", TypeInt8::instance()}}));
    auto target = Definitions::make();
    const auto point =
        target->createStructure(TargetGeo, Testing::structureDescriptor("Point", {{"x", TypeInt8::instance()}}));
    const auto mapper = DefinitionsMapper::make(source, target);
    // The first one means first in the order of structures(), which need not be creation order.
    // The test reads that order instead of assuming it.
    const auto listedFirst = source->structures().front();
    const auto listedSecond = listedFirst == first ? second : first;
    EXPECT_EQ(mapper->type(listedFirst), point);
    // Making the mapper succeeds despite the duplicate. The later type simply has no mapping and
    // fails like a type the source never had.
    EXPECT_THROW(mapper->type(listedSecond), std::out_of_range);
}

}  // namespace
}  // namespace Zorun
