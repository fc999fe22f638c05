/*
 * Tests for concept and club types: how they print, which concepts count as members, how concepts
 * are ordered and what a cast accepts. Concepts are built with fixed runtime ids, because
 * membership, the listing of a club and the order of roots and siblings depend on those ids.
 * Ordered results pass through namesOf, so the expectations read as lists of names. Refused casts
 * are checked down to the component, the error code and the message.
 */
#include "TestErrors.h"
#include "TestNameSpaces.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

// A concept with a chosen runtime id, so that orders by runtime id are under test.
std::shared_ptr<TypeConcept> conceptWithId(const std::string& name, const char* id,
                                           const std::shared_ptr<TypeConcept>& parent = nullptr) {
    // Two calls with the same id give concepts with equal runtime ids whatever their names; the
    // twin and duplicate cases below rely on this.
    return TypeConcept::make(TypeName(Geo, name), UUId(id), parent, "");
}

// The ids differ in their first digit, so A sorts below B and B below C. The expected orders below
// depend on that.
const char* const ConceptIdA = "10000000-0000-0000-0000-000000000000";
const char* const ConceptIdB = "20000000-0000-0000-0000-000000000000";
const char* const ConceptIdC = "30000000-0000-0000-0000-000000000000";

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<TypeConcept>>& concepts) {
    std::vector<std::string> names;
    for (const auto& conceptType : concepts) {
        names.push_back(conceptType->typeName().name());
    }
    return names;
}

TEST(TypeConcept, PrintsItsNameRelativeToTheNameSpace) {
    const auto area = conceptWithId("Area", ConceptIdA);
    EXPECT_EQ(area->typeCode(), TypeCode::Concept);
    EXPECT_EQ(area->representation(Geo), "Area");
    // The namespace carries Geo's uuid under another name and the prefix is still dropped, so
    // namespaces are matched by uuid, not by name.
    EXPECT_EQ(area->representation(NameSpace(Geo.uuid(), "Renamed")), "Area");
    EXPECT_EQ(area->representation(), "Geo::Area");
    EXPECT_EQ(area->description(), "Geo::Area");
    EXPECT_EQ(area->description(Geo), "Area");
    EXPECT_EQ(area->representation(NameSpace(UUId(ConceptIdB), "Other")), "Geo::Area");
    // A TypeName without a namespace prints bare everywhere, even relative to a foreign namespace.
    const auto global = TypeConcept::make(TypeName("Thing"), UUId(ConceptIdB), nullptr, "doc");
    EXPECT_EQ(global->representation(Geo), "Thing");
    EXPECT_EQ(global->documentation(), "doc");
}

TEST(TypeConcept, IsAMemberOfItselfAndOfItsAncestorsOnly) {
    const auto a = conceptWithId("A", ConceptIdA);
    const auto b = conceptWithId("B", ConceptIdB, a);
    const auto c = conceptWithId("C", ConceptIdC, b);
    EXPECT_TRUE(a->isMember(a));
    EXPECT_FALSE(a->isMember(b));
    // Membership follows the parent links upwards: c reaches a through b, while a does not reach
    // its descendant c.
    EXPECT_TRUE(c->isMember(a));
    EXPECT_TRUE(c->isMember(b));
    EXPECT_FALSE(a->isMember(c));
    // Twin has another name but the id of a, and membership holds both ways, so concepts are
    // compared by runtime id and not by object.
    const auto twin = conceptWithId("Twin", ConceptIdA);
    EXPECT_TRUE(twin->isMember(a));
    EXPECT_TRUE(a->isMember(twin));
}

TEST(TypeConcept, PlaceholderIsOneSharedInvalidConcept) {
    const auto invalid = TypeConcept::invalidConcept();
    // This compares pointers: repeated calls must hand out the same object.
    EXPECT_EQ(TypeConcept::invalidConcept(), invalid);
    EXPECT_EQ(invalid->representation(), "Invalid");
    EXPECT_EQ(invalid->runtimeId(), UUId::nil());
    EXPECT_EQ(invalid->parent(), nullptr);
    EXPECT_EQ(invalid->documentation(), "The invalid concept for default initialization.");
    EXPECT_EQ(invalid->documentation().size(), 47u);
}

TEST(TypeConcept, OrderPutsParentsFirstAndRootsInDescendingRuntimeIds) {
    EXPECT_TRUE(orderConceptsByParent({}).empty());
    const auto r1 = conceptWithId("R1", ConceptIdA);
    const auto r2 = conceptWithId("R2", ConceptIdB);
    // Both are roots, so only the ids decide: R2 (2...) comes before R1 (1...).
    EXPECT_EQ(namesOf(orderConceptsByParent({{r1->runtimeId(), r1}, {r2->runtimeId(), r2}})),
              (std::vector<std::string>{"R2", "R1"}));

    const auto x = conceptWithId("X", ConceptIdA);
    const auto y = conceptWithId("Y", ConceptIdB);
    const auto p = conceptWithId("P", ConceptIdC);
    const auto px = conceptWithId("X", ConceptIdA, p);
    const auto py = conceptWithId("Y", ConceptIdB, p);
    // Siblings also come in descending ids: after their parent P, Y (2...) precedes X (1...).
    EXPECT_EQ(namesOf(orderConceptsByParent({{px->runtimeId(), px}, {py->runtimeId(), py}, {p->runtimeId(), p}})),
              (std::vector<std::string>{"P", "Y", "X"}));

    // Here the ids run against the hierarchy: root C has the lowest and grandchild A the highest.
    // The result C, B, A shows that the parent rule outranks the descending ids.
    const auto c = conceptWithId("C", ConceptIdA, nullptr);
    const auto b = conceptWithId("B", ConceptIdB, c);
    const auto a = conceptWithId("A", ConceptIdC, b);
    EXPECT_EQ(namesOf(orderConceptsByParent({{a->runtimeId(), a}, {b->runtimeId(), b}, {c->runtimeId(), c}})),
              (std::vector<std::string>{"C", "B", "A"}));
    // The map must also hold the parent of each concept in it. A names B as its parent, B is
    // absent, and the lookup ends in std::out_of_range rather than a Zorun error.
    EXPECT_THROW(orderConceptsByParent({{a->runtimeId(), a}}), std::out_of_range);
}

TEST(TypeConcept, CastRefusesOtherKinds) {
    const std::shared_ptr<Type> asType = conceptWithId("A", ConceptIdA);
    EXPECT_EQ(TypeConcept::cast(asType), asType);
    // The club has the same runtime id as the concept above, so the refusal rests on the kind of
    // type and not on its id.
    const std::shared_ptr<Type> club = TypeClub::make(TypeName(Geo, "Fleet"), UUId(ConceptIdA), "");
    EXPECT_ZORUN_ERROR(TypeConcept::cast(club), "Zorun.TypeConcept", "TypeErrors", 110,
                       "expected concept, got Geo::Fleet [cast].");
}

TEST(TypeClub, MembersAreAddedOnceByRuntimeIdAndListedInOrder) {
    const auto club = TypeClub::make(TypeName(Geo, "Fleet"), UUId(ConceptIdA), "cars");
    EXPECT_EQ(club->typeCode(), TypeCode::Club);
    EXPECT_EQ(club->documentation(), "cars");
    const auto a = conceptWithId("A", ConceptIdA);
    const auto b = conceptWithId("B", ConceptIdB);
    const auto child = conceptWithId("Child", ConceptIdC, b);
    EXPECT_TRUE(club->members().empty());
    EXPECT_FALSE(club->isMember(a));
    // B goes in before A, yet the list reads A, B: members come in ascending runtime ids, the
    // reverse of the root order in orderConceptsByParent.
    club->addMember(b);
    club->addMember(a);
    EXPECT_EQ(namesOf(club->members()), (std::vector<std::string>{"A", "B"}));
    // SecondB shares its id with B, so adding it changes nothing and the first concept stays
    // listed.
    club->addMember(conceptWithId("SecondB", ConceptIdB));
    EXPECT_EQ(namesOf(club->members()), (std::vector<std::string>{"A", "B"}));
    // A club does not take in the children of its members: child is refused although its parent b
    // belongs, until it is added itself.
    EXPECT_FALSE(club->isMember(child));
    club->addMember(child);
    EXPECT_TRUE(club->isMember(child));
}

TEST(TypeClub, CopyKeepsIdentityAndMembersButGrowsApart) {
    const auto club = TypeClub::make(TypeName(Geo, "Fleet"), UUId(ConceptIdA), "doc");
    const auto a = conceptWithId("A", ConceptIdA);
    const auto b = conceptWithId("B", ConceptIdB);
    const auto c = conceptWithId("C", ConceptIdC);
    club->addMember(a);
    const auto copy = club->copy();
    EXPECT_NE(copy, club);
    EXPECT_EQ(copy->runtimeId(), club->runtimeId());
    EXPECT_EQ(copy->typeName(), club->typeName());
    EXPECT_EQ(copy->documentation(), "doc");
    EXPECT_TRUE(copy->isMember(a));
    // The copy is shallow: it has its own member collection, but the entries point to the same
    // concept objects.
    EXPECT_EQ(copy->members().front(), a);
    // Adding to each side in turn shows that neither the copy nor the original sees later
    // additions to the other.
    copy->addMember(b);
    club->addMember(c);
    EXPECT_FALSE(club->isMember(b));
    EXPECT_FALSE(copy->isMember(c));
}

TEST(TypeClub, PrintsItsNameRelativeToTheNameSpaceAndCastRefusesOtherKinds) {
    const auto club = TypeClub::make(TypeName(Geo, "Fleet"), UUId(ConceptIdA), "");
    EXPECT_EQ(club->representation(Geo), "Fleet");
    EXPECT_EQ(club->representation(), "Geo::Fleet");
    EXPECT_EQ(club->description(), "Geo::Fleet");
    const std::shared_ptr<Type> asType = club;
    EXPECT_EQ(TypeClub::cast(asType), club);
    EXPECT_ZORUN_ERROR(TypeClub::cast(conceptWithId("Car", ConceptIdA)), "Zorun.TypeClub", "TypeErrors", 110,
                       "expected club, got Geo::Car [cast].");
}

}  // namespace
}  // namespace Zorun
