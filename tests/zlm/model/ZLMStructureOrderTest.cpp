/*
 * Checks which structures a structure depends on and the order in which structures must be written
 * so that used ones come first. ZLMStructureDependencies is built from the definitions and answers
 * by type name; ZLMStructure::orderedStructures then turns it into a list. The definitions
 * therefore have to be filled before the dependencies are built from them. The last test reads the
 * same information as printed text.
 */
#include "ZLMModelFixtures.h"

#include "zlm/model/Zorun_ZLMStructureDependencies.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"

#include <gtest/gtest.h>

namespace Zorun::ZLMModelTest {
namespace {

// Reduces the ordered structures to their text, so that a failing order is shown as readable names
// instead of pointers.
std::vector<std::string> orderedStructureNames(const std::shared_ptr<ZLMDefinitions>& definitions) {
    std::vector<std::string> names;
    for (const auto& structure : ZLMStructure::orderedStructures(ZLMStructureDependencies(definitions))) {
        names.push_back(structure->representation());
    }
    return names;
}

// Takes the vector by value and moves it in, so callers can pass a temporary or keep their own
// list.
std::shared_ptr<ZLMDefinitions> definitionsOfStructures(std::vector<std::shared_ptr<ZLMStructure>> structures) {
    auto definitions = ZLMDefinitions::make();
    definitions->structures = std::move(structures);
    return definitions;
}

// Independent structures come out last first: A, B, C give C, B, A. If B uses A, then A is placed
// right before B, which gives C, A, B. A structure that refers to itself through an optional is
// still listed once.
TEST(ZLMStructureOrder, StructuresComeAfterTheStructuresTheyUse) {
    const auto a = structureReference(TypeName("A"));
    const auto q = structureReference(TypeName("Q"));
    const auto self = structureReference(TypeName("Self"));
    struct Case {
        std::vector<std::shared_ptr<ZLMStructure>> structures;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{structureOf(TypeName("A"), {}), structureOf(TypeName("B"), {}), structureOf(TypeName("C"), {})},
         {"C", "B", "A"}},
        {{structureOf(TypeName("A"), {}), structureOf(TypeName("B"), {a}), structureOf(TypeName("C"), {})},
         {"C", "A", "B"}},
        {{structureOf(TypeName("P"), {ZLMTypeOptional::make(q)}), structureOf(TypeName("Q"), {})}, {"Q", "P"}},
        {{structureOf(TypeName("Self"), {ZLMTypeOptional::make(self)})}, {"Self"}},
        // A cycle is not detected, and each structure still comes out once.
        {{structureOf(TypeName("A"), {q}), structureOf(TypeName("Q"), {a})}, {"A", "Q"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderedStructureNames(definitionsOfStructures(c.structures)), c.order);
    }
}

// Puts each type in the single field of S and asks whether S then uses geo::Q. The search goes
// through maps, on both the key and the value side, and through vectors, tuples and variants, but
// not into key, vec or mat.
TEST(ZLMStructureOrder, ContainersLeadToStructuresButKeysVecsAndMatsDoNot) {
    const auto q = structureReference(TypeName(GeoNameSpace, "Q"));
    const auto str = ZLMTypeReference::primitiveString();
    const auto userConcept = referenceTo(TypeName("Concept"), ZLMTypeReferenceDomain::Concept);
    struct Case {
        std::shared_ptr<ZLMType> field;
        bool usesQ;
    };
    // A null field type counts as using nothing. A reference also has to name one of the
    // structures in the definitions: other::Q differs from geo::Q by its name space and is
    // therefore left out.
    const std::vector<Case> cases = {
        {ZLMTypeMap::make(str, ZLMTypeVector::make(q)), true},
        {ZLMTypeMap::make(q, str), true},
        {ZLMTypeTuple::make({ZLMTypeReference::primitiveInt32(), q}), true},
        {ZLMTypeVariant::make({q, str}), true},
        {nullptr, false},
        {ZLMTypeKey::make(q), false},
        {ZLMTypeKey::make(userConcept), false},
        {ZLMTypeVec::make(q, 3), false},
        {ZLMTypeMat::make(q, 4, 4), false},
        {userConcept, false},
        // Only the type name counts, not the domain of the reference.
        {referenceTo(TypeName(GeoNameSpace, "Q"), ZLMTypeReferenceDomain::Enumeration), true},
        {structureReference(TypeName(OtherNameSpace, "Q")), false},
    };
    for (const Case& c : cases) {
        const auto definitions = definitionsOfStructures(
            {structureOf(TypeName("S"), {c.field}), structureOf(TypeName(GeoNameSpace, "Q"), {})});
        const ZLMStructureDependencies dependencies(definitions);
        const std::set<TypeName> expected =
            c.usesQ ? std::set<TypeName>{TypeName(GeoNameSpace, "Q")} : std::set<TypeName>{};
        // The failure label tests the field first because one case has no type to write.
        EXPECT_EQ(dependencies.usedStructures(TypeName("S")), expected) << (c.field ? c.field->representation() : "");
    }
}

// Structures are looked up by name, and the first one with a name wins. The order still has one
// entry per definition, so two structures named A give the first one twice and the second one not
// at all.
TEST(ZLMStructureOrder, DuplicateNamesAreListedThroughTheFirstStructure) {
    const auto first = structureOf(TypeName("A"), {});
    const auto definitions =
        definitionsOfStructures({first, structureOf(TypeName("A"), {ZLMTypeReference::primitiveBool()})});
    const ZLMStructureDependencies dependencies(definitions);
    EXPECT_EQ(dependencies.structures.at(TypeName("A")), first);
    EXPECT_EQ(ZLMStructure::orderedStructures(dependencies),
              (std::vector<std::shared_ptr<ZLMStructure>>{first, first}));
    // Asking for an unknown name gives an empty set and does not throw.
    EXPECT_TRUE(dependencies.usedStructures(TypeName("Missing")).empty());
}

TEST(ZLMStructureOrder, DumpWritesTheSetsAndTheOrder) {
    const auto definitions = definitionsOfStructures({structureOf(TypeName("A"), {}),
                                                      structureOf(TypeName("B"), {structureReference(TypeName("A"))}),
                                                      structureOf(TypeName("C"), {})});
    // The arrow points from the used structures to their user: "B <- {A}" means that B uses A. The
    // text is captured by swapping the buffer of std::cout for the length of the call.
    EXPECT_EQ(capturedStandardOutput([&] { ZLMStructureDependencies(definitions).dump(); }),
              "Dependencies:\nA <- {}\nB <- {A}\nC <- {}\nOrdered structs: C, A, B\n");
    // Without definitions both headings are still written, the second with its trailing space.
    EXPECT_EQ(capturedStandardOutput([] { ZLMStructureDependencies(ZLMDefinitions::make()).dump(); }),
              "Dependencies:\nOrdered structs: \n");
}

}  // namespace
}  // namespace Zorun::ZLMModelTest
