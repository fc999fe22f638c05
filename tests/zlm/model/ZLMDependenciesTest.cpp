/*
 * Checks the three orderings that put definitions after what they use: concepts by parent, types
 * by the types they refer to, and name spaces by the name spaces their types mention. Concept and
 * name space dependencies are taken from the definitions at construction, while type dependencies
 * grow through addType. In all three the order is worked out on request, so a missing definition
 * can surface as late as that. The tests also fix how ties are ordered and what dump prints.
 */
#include "ZLMModelFixtures.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMConceptDependencies.h"
#include "zlm/model/Zorun_ZLMNameSpaceDependencies.h"
#include "zlm/model/Zorun_ZLMTypeDependencies.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Zorun::ZLMModelTest {
namespace {

// Runs the ordering on a list of concepts alone and returns names, so that a test can compare
// plain strings. Input order is kept in the definitions.
std::vector<std::string> conceptOrderNames(const std::vector<std::shared_ptr<ZLMConcept>>& concepts) {
    auto definitions = ZLMDefinitions::make();
    definitions->concepts = concepts;
    std::vector<std::string> names;
    for (const auto& conceptItem : ZLMConceptDependencies(definitions).orderedConcepts()) {
        names.push_back(conceptItem->representation());
    }
    return names;
}

std::vector<std::string> typeNameTextsOf(const std::vector<TypeName>& typeNames) {
    std::vector<std::string> texts;
    for (const TypeName& typeName : typeNames) {
        texts.push_back(typeName.representation());
    }
    return texts;
}

std::shared_ptr<ZLMTypeReference> conceptReference(const TypeName& typeName) {
    return referenceTo(typeName, ZLMTypeReferenceDomain::Concept);
}

// Apart from the rule that parents come first, the exact lists also fix the order of unrelated
// concepts: A, B, C comes out as C, B, A, and the two children of P as Y, X. Code that relies on a
// stable output order depends on this.
TEST(ZLMConceptDependencies, ParentsComeBeforeTheirChildren) {
    const TypeName a("A"), b("B"), c("C"), p("P"), x("X"), y("Y");
    EXPECT_TRUE(conceptOrderNames({}).empty());
    EXPECT_EQ(conceptOrderNames({conceptOf(a), conceptOf(b), conceptOf(c)}), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(conceptOrderNames({conceptOf(c, b), conceptOf(b, a), conceptOf(a)}),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(conceptOrderNames({conceptOf(p), conceptOf(x, p), conceptOf(y, p)}),
              (std::vector<std::string>{"P", "Y", "X"}));
    // C has no tie to the others and comes first; B would come next but has to wait for its parent
    // A.
    EXPECT_EQ(conceptOrderNames({conceptOf(a), conceptOf(b, a), conceptOf(c)}),
              (std::vector<std::string>{"C", "A", "B"}));
    // With A and B as each other's parent no order is right, so only the end of the walk and the
    // count of two are checked.
    EXPECT_EQ(conceptOrderNames({conceptOf(a, b), conceptOf(b, a)}).size(), 2u);
}

// Construction accepts a parent that is not in the list and records its name. Only the ordering
// needs the concept itself, so the error appears there.
TEST(ZLMConceptDependencies, ParentOutsideTheListIsAnOutOfRangeLookup) {
    auto definitions = ZLMDefinitions::make();
    definitions->concepts = {conceptOf(TypeName("A"), TypeName("Missing"))};
    const ZLMConceptDependencies dependencies(definitions);
    EXPECT_EQ(dependencies.dependencies(TypeName("A")), (std::set<TypeName>{TypeName("Missing")}));
    // Asking about a name with no concept gives an empty set and does not throw.
    EXPECT_TRUE(dependencies.dependencies(TypeName("Missing")).empty());
    try {
        dependencies.orderedConcepts();
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        // This is the text libstdc++ gives for a failed std::map::at; other standard libraries
        // word it differently.
        EXPECT_STREQ(error.what(), "map::at");
    }
    // Dump prints the order too, so it meets the same failed lookup.
    EXPECT_THROW(capturedStandardOutput([&] { dependencies.dump(); }), std::out_of_range);
}

// Of the two concepts named A, the first has no parent and the second has B. The first one decides
// the dependencies, so A has none.
TEST(ZLMConceptDependencies, DuplicateNameStandsThroughTheFirstConcept) {
    auto definitions = ZLMDefinitions::make();
    const auto first = conceptOf(TypeName("A"));
    definitions->concepts = {first, conceptOf(TypeName("A"), TypeName("B")), conceptOf(TypeName("B"))};
    const ZLMConceptDependencies dependencies(definitions);
    EXPECT_TRUE(dependencies.dependencies(TypeName("A")).empty());
    const auto ordered = dependencies.orderedConcepts();
    ASSERT_EQ(ordered.size(), 3u);
    // The list keeps its length of three, but both entries for A are resolved by name and give the
    // first concept; the second never appears.
    EXPECT_EQ(std::count(ordered.begin(), ordered.end(), first), 2);
}

TEST(ZLMConceptDependencies, DumpWritesTheParentsAndTheOrder) {
    auto definitions = ZLMDefinitions::make();
    definitions->concepts = {conceptOf(TypeName(GeoNameSpace, "Child"), TypeName(GeoNameSpace, "Base")),
                             conceptOf(TypeName(GeoNameSpace, "Base"))};
    // Child is stored first, yet the dependency lines are sorted by name, so Base is printed
    // before it.
    EXPECT_EQ(capturedStandardOutput([&] { ZLMConceptDependencies(definitions).dump(); }),
              "Dependencies:\ngeo::Base <- {}\ngeo::Child <- {geo::Base}\nOrdered concepts: geo::Base, geo::Child\n");
    EXPECT_EQ(capturedStandardOutput([] { ZLMConceptDependencies(ZLMDefinitions::make()).dump(); }),
              "Dependencies:\nOrdered concepts: \n");
}

// Types E < S < T of geo: the structure S has fields of the enumeration E and of the
// structure T, whose fields are primitive. Beside them a concept K (parent J) and a club
// L of K, reached only through a key.
std::shared_ptr<ZLMDefinitions> typeOrderDefinitions() {
    auto definitions = ZLMDefinitions::make();
    const TypeName e(GeoNameSpace, "E"), s(GeoNameSpace, "S"), t(GeoNameSpace, "T");
    // J is stored after its child K, so a correct order cannot come from storage order.
    definitions->concepts = {conceptOf(TypeName(GeoNameSpace, "K"), TypeName(GeoNameSpace, "J")),
                             conceptOf(TypeName(GeoNameSpace, "J"))};
    definitions->clubs = {
        ZLMClub::make(TypeName(GeoNameSpace, "L"), {conceptReference(TypeName(GeoNameSpace, "K"))}, "", UUId::nil())};
    definitions->enumerations = {ZLMEnumeration::make(e, {}, "", UUId::nil())};
    // S reaches T through a vector, which makes the walk look inside a container and not only at
    // direct references.
    definitions->structures = {
        structureOf(s, {referenceTo(e, ZLMTypeReferenceDomain::Enumeration),
                        ZLMTypeVector::make(structureReference(t))}),
        structureOf(t, {ZLMTypeReference::primitiveInt32()})};
    return definitions;
}

// Adding S alone must bring in everything it uses, and a later addType must extend the same set
// instead of starting again.
TEST(ZLMTypeDependencies, CollectsTheClosureAndOrdersItByUse) {
    ZLMTypeDependencies dependencies(ZLMDefinitionsInspector::make(typeOrderDefinitions()));
    EXPECT_TRUE(dependencies.orderedTypes().empty());
    dependencies.addType(structureReference(TypeName(GeoNameSpace, "S")));
    // types() is sorted by name, whereas orderedTypes() below puts S last because it uses both T
    // and E.
    EXPECT_EQ(typeNameTextsOf({dependencies.types().begin(), dependencies.types().end()}),
              (std::vector<std::string>{"geo::E", "geo::S", "geo::T"}));
    EXPECT_EQ(typeNameTextsOf(dependencies.orderedTypes()), (std::vector<std::string>{"geo::T", "geo::E", "geo::S"}));

    // The walk goes from the tuple to the key, the club L, its member K and K's parent J. That
    // adds three names to the three already there, hence six.
    dependencies.addType(ZLMTypeTuple::make({ZLMTypeKey::make(referenceTo(TypeName(GeoNameSpace, "L"),
                                                                          ZLMTypeReferenceDomain::Club))}));
    EXPECT_EQ(dependencies.types().size(), 6u);
    const std::vector<std::string> order = typeNameTextsOf(dependencies.orderedTypes());
    const auto position = [&](const std::string& text) { return std::find(order.begin(), order.end(), text); };
    // An exact size must hold before positions are compared, since find returns end() for a name
    // that is not in the list.
    ASSERT_EQ(order.size(), 6u);
    // Only the relations that use demands are checked here; the exact sequence of the six is left
    // open.
    EXPECT_LT(position("geo::J"), position("geo::K"));
    EXPECT_LT(position("geo::K"), position("geo::L"));
    EXPECT_LT(position("geo::T"), position("geo::S"));
}

// The vec and the mat are given the structure S as element, and still S is not collected: these
// two containers are not searched. A null type is accepted and adds nothing.
TEST(ZLMTypeDependencies, KeywordsVecsAndMatsAddNothing) {
    ZLMTypeDependencies dependencies(ZLMDefinitionsInspector::make(typeOrderDefinitions()));
    const auto s = structureReference(TypeName(GeoNameSpace, "S"));
    for (const std::shared_ptr<ZLMType>& type : std::vector<std::shared_ptr<ZLMType>>{
             nullptr, ZLMTypeReference::primitiveInt32(), ZLMTypeReference::primitiveAny(),
             ZLMTypeReference::primitiveAnyConcept(), ZLMTypeVec::make(s, 3), ZLMTypeMat::make(s, 2, 2),
             ZLMTypeKey::make(ZLMTypeReference::primitiveAnyConcept())}) {
        dependencies.addType(type);
    }
    EXPECT_TRUE(dependencies.types().empty());
}

TEST(ZLMTypeDependencies, CyclicDefinitionsEndTheWalk) {
    // Stored definitions are not checked: a concept that is its own grandparent and a
    // structure that holds itself must not make the walk run forever.
    auto definitions = ZLMDefinitions::make();
    const TypeName a("A"), b("B"), self("Self");
    definitions->concepts = {conceptOf(a, b), conceptOf(b, a)};
    definitions->structures = {structureOf(self, {ZLMTypeOptional::make(structureReference(self))})};
    ZLMTypeDependencies dependencies(ZLMDefinitionsInspector::make(definitions));
    dependencies.addType(conceptReference(a));
    dependencies.addType(structureReference(self));
    EXPECT_EQ(dependencies.types(), (std::set<TypeName>{a, b, self}));
    // A cycle has no valid order, so only the count is fixed: each of the three names comes out
    // once or not at all twice over, and the walk ends.
    EXPECT_EQ(dependencies.orderedTypes().size(), 3u);
}

// Two missing definitions fail at different moments: a concept when it is added, an enumeration
// only when the types are ordered.
TEST(ZLMTypeDependencies, MissingDefinitionsFailTheirLookups) {
    auto definitions = ZLMDefinitions::make();
    const TypeName s("S"), missing("Missing");
    definitions->structures = {structureOf(s, {referenceTo(missing, ZLMTypeReferenceDomain::Enumeration)})};
    ZLMTypeDependencies dependencies(ZLMDefinitionsInspector::make(definitions));
    try {
        dependencies.addType(conceptReference(missing));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 90);
        EXPECT_EQ(error.message(), "Unknown type name id Missing [checkConcept].");
    }
    // The name is recorded before its concept is looked up, so it stays in the set after the
    // throw. The object is not rolled back, which is why the next case uses a new one.
    EXPECT_TRUE(dependencies.types().contains(missing));

    ZLMTypeDependencies enumerationMissing(ZLMDefinitionsInspector::make(definitions));
    // Adding S succeeds although its enumeration does not exist; the name is merely collected
    // until orderedTypes looks it up.
    enumerationMissing.addType(structureReference(s));
    EXPECT_THROW(enumerationMissing.orderedTypes(), std::out_of_range);
}

// Dump writes the recorded dependencies first and works out the order afterwards. The first call
// therefore shows no dependency lines, and the second shows those left by the first.
TEST(ZLMTypeDependencies, DumpShowsWhatTheLastOrderRecorded) {
    ZLMTypeDependencies dependencies(ZLMDefinitionsInspector::make(typeOrderDefinitions()));
    dependencies.addType(structureReference(TypeName(GeoNameSpace, "S")));
    EXPECT_EQ(capturedStandardOutput([&] { dependencies.dump(); }),
              "Dependencies:\nOrdered types: geo::T, geo::E, geo::S\n");
    EXPECT_EQ(capturedStandardOutput([&] { dependencies.dump(); }),
              "Dependencies:\ngeo::E <- {}\ngeo::S <- {geo::E, geo::T}\ngeo::T <- {}\n"
              "Ordered types: geo::T, geo::E, geo::S\n");
}

// Name spaces 1 to 4: 1 uses 3 through a club member, 2 uses 1 through a concept
// parent and 3 through a structure field, 4 uses only itself and the global space.
std::shared_ptr<ZLMDefinitions> nameSpaceOrderDefinitions() {
    // The ids matter as well as the names: dump lists the name spaces by id, and the ordering uses
    // ids to settle ties.
    const NameSpace one = nameSpaceWithId(1, "one"), two = nameSpaceWithId(2, "two"),
                    three = nameSpaceWithId(3, "three"), four = nameSpaceWithId(4, "four");
    auto definitions = ZLMDefinitions::make();
    // Own and its parent Own2 share name space four, so this link must not count as a dependency.
    definitions->concepts = {conceptOf(TypeName(three, "Base")), conceptOf(TypeName(one, "Root")),
                             conceptOf(TypeName(two, "Child"), TypeName(one, "Root")),
                             conceptOf(TypeName(four, "Own"), TypeName(four, "Own2")),
                             conceptOf(TypeName(four, "Own2"))};
    definitions->clubs = {ZLMClub::make(TypeName(one, "Group"), {conceptReference(TypeName(three, "Base"))}, "",
                                        UUId::nil())};
    // S also mentions four through a vec, but the expected dump lists only one and three for two,
    // since a vec's element is not followed.
    definitions->structures = {
        structureOf(TypeName(two, "S"),
                    {ZLMTypeOptional::make(ZLMTypeKey::make(conceptReference(TypeName(three, "Base")))),
                     ZLMTypeVec::make(structureReference(TypeName(four, "X")), 2)}),
        structureOf(TypeName(four, "X"),
                    {structureReference(TypeName("Global")), ZLMTypeReference::primitiveString()})};
    return definitions;
}

TEST(ZLMNameSpaceDependencies, NameSpacesComeAfterThoseTheyUse) {
    const ZLMNameSpaceDependencies dependencies(ZLMDefinitionsInspector::make(nameSpaceOrderDefinitions()));
    std::vector<std::string> names;
    for (const NameSpace& nameSpace : dependencies.orderedNameSpaces()) {
        names.push_back(nameSpace.name());
    }
    // Four and three need nothing and come first, the higher id leading. One needs three, and two
    // needs both one and three, so two comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"four", "three", "one", "two"}));
    EXPECT_EQ(capturedStandardOutput([&] { dependencies.dump(); }),
              "Namespace dependencies:\none <-- {three}\ntwo <-- {one, three}\nthree <-- {}\nfour <-- {}\n");
}

TEST(ZLMNameSpaceDependencies, UnrelatedNameSpacesComeInDescendingUUIdOrder) {
    auto definitions = ZLMDefinitions::make();
    for (std::uint8_t id = 1; id <= 3; ++id) {
        const NameSpace nameSpace = nameSpaceWithId(id, "n" + std::to_string(id));
        // Each structure refers only to itself, which keeps the name spaces free of one another
        // and leaves the id as the only thing that orders them.
        definitions->structures.push_back(
            structureOf(TypeName(nameSpace, "S"), {structureReference(TypeName(nameSpace, "S"))}));
    }
    std::vector<std::string> names;
    for (const NameSpace& nameSpace :
         ZLMNameSpaceDependencies(ZLMDefinitionsInspector::make(definitions)).orderedNameSpaces()) {
        names.push_back(nameSpace.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"n3", "n2", "n1"}));
    const ZLMNameSpaceDependencies none(ZLMDefinitionsInspector::make(ZLMDefinitions::make()));
    EXPECT_TRUE(none.orderedNameSpaces().empty());
}

// OtherNameSpace is used by a field but defines no type of its own. Construction accepts this, and
// the lookup fails only when the order is asked for.
TEST(ZLMNameSpaceDependencies, UsedNameSpaceWithoutTypesIsAnOutOfRangeLookup) {
    auto definitions = ZLMDefinitions::make();
    definitions->structures = {
        structureOf(TypeName(GeoNameSpace, "S"), {structureReference(TypeName(OtherNameSpace, "T"))})};
    const ZLMNameSpaceDependencies dependencies(ZLMDefinitionsInspector::make(definitions));
    EXPECT_THROW(dependencies.orderedNameSpaces(), std::out_of_range);
}

}  // namespace
}  // namespace Zorun::ZLMModelTest
