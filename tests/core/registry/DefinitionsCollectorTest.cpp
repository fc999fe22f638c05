// The collector: what each kind adds to the sets, the walk through ancestors, members
// and fields, any and any_concept, the errors and what stays collected after one; and
// the collection of prototypes and functions.

#include "RegistryTestSupport.h"
#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

// Feeds types, prototypes, functions and attachments to a collector taken from a small registry,
// then compares its id sets and flags with the ids expected. The fixture holds a concept chain, a
// club, an enumeration and two nested structures, so one collected type pulls in others.
// GoogleTest builds a new fixture for each test, so nothing collected carries over. Error cases
// use types of a second registry, which the first does not know. The last two tests build
// registries of their own, to load the walk with many paths and with great depth.
const std::string Collector = "Zorun.DefinitionsCollector";

// Turns types into a set of their runtime ids, the form in which the collector reports them. The
// order of the arguments and repeats in them do not count, so the tests compare what was collected
// and not the order of the walk.
std::set<UUId> idsOf(std::initializer_list<std::shared_ptr<Type>> types) {
    std::set<UUId> ids;
    for (const auto& type : types) {
        ids.insert(type->runtimeId());
    }
    return ids;
}

// Members are initialized in the order they are declared, and most use earlier ones: definitions
// has to come first, a before b before c, and inner before outer. All types are registered before
// a test body runs, and the collector starts with nothing in it.
class DefinitionsCollectorTest : public ::testing::Test {
protected:
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> a = definitions->createConcept(Geo, "A", "");
    // The third argument is the parent. With c below made from b, the chain is c, b, a, and
    // collecting c has to bring all three.
    const std::shared_ptr<TypeConcept> b = definitions->createConcept(Geo, "B", a, "");
    const std::shared_ptr<TypeConcept> c = definitions->createConcept(Geo, "C", b, "");
    // Has no parent and is not in the club, so its id appears only when something names it or when
    // all concepts are taken.
    const std::shared_ptr<TypeConcept> lone = definitions->createConcept(Geo, "Lone", "");
    // The membership can only be added once the club exists, so a lambda run on the spot does both
    // steps and the member can stay const. Only c is a member: from the club, a and b are reached
    // through c's parents alone.
    const std::shared_ptr<TypeClub> fleet = [this] {
        auto club = definitions->createClub(Geo, "Fleet", "");
        definitions->createMembership(club, c);
        return club;
    }();
    const std::shared_ptr<TypeEnumeration> color =
        definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red"}));
    const std::shared_ptr<TypeStructure> inner =
        definitions->createStructure(Geo, Testing::structureDescriptor("Inner", {{"color", color}}));
    // Reaches inner twice, directly and through an optional, so one structure is met by two paths.
    // The key to lone makes outer feed three sets at once: structures, enumerations (through
    // inner) and concepts.
    const std::shared_ptr<TypeStructure> outer = definitions->createStructure(
        Geo, Testing::structureDescriptor("Outer", {{"first", inner}, {"second", TypeOptional::make(inner)},
                                                    {"owner", TypeKey::make(lone)}}));
    std::shared_ptr<DefinitionsCollector> collector = definitions->collector();

    // An enumeration of another registry: unknown here.
    const std::shared_ptr<TypeEnumeration> foreign = Definitions::make()->createEnumeration(
        Geo, Testing::enumerationDescriptor("Shade", {"dark"}));

    // The two flags are tested along with the five sets because sets alone can mislead: in a
    // registry without concepts, any_concept raises its flag and leaves the concept set empty.
    bool isEmpty() const {
        return collector->conceptRuntimeIds().empty() && collector->clubRuntimeIds().empty() &&
               collector->enumerationRuntimeIds().empty() && collector->structureRuntimeIds().empty() &&
               collector->attachmentRuntimeIds().empty() && !collector->hasAny() && !collector->hasAnyConcept();
    }
};

TEST_F(DefinitionsCollectorTest, TypesWithoutUserTypesCollectNothing) {
    // Containers are mixed with plain types here. The map opens to a string and to a tuple without
    // elements, so neither a leaf nor an empty container may add an id.
    for (const std::shared_ptr<Type> type :
         std::vector<std::shared_ptr<Type>>{TypeInt32::instance(), TypeVec::make(TypeFloat::instance(), 3),
                                            TypeMat::make(TypeDouble::instance(), 4, 4),
                                            TypeMap::make(TypeString::instance(), TypeTuple::make({}))}) {
        collector->collectType("test", type);
    }
    EXPECT_TRUE(isEmpty());
    EXPECT_EQ(collector->definitions(), definitions);
}

TEST_F(DefinitionsCollectorTest, AConceptComesWithEveryAncestorAndAClubWithItsMembers) {
    // The concept is wrapped in a key, which has to be opened first; c then brings b, and b brings
    // a.
    collector->collectType("test", TypeKey::make(c));
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({a, b, c}));
    // The walk goes up to parents but not out to clubs: c is a member of fleet, yet collecting c
    // does not add fleet.
    EXPECT_TRUE(collector->clubRuntimeIds().empty());
    EXPECT_TRUE(collector->containsConcept(b->runtimeId()));

    // A second collector from the same registry shares nothing with the first, so the concepts
    // found in it can only come from the club.
    auto clubCollector = definitions->collector();
    clubCollector->collectType("test", fleet);
    EXPECT_EQ(clubCollector->clubRuntimeIds(), idsOf({fleet}));
    EXPECT_TRUE(clubCollector->containsClub(fleet->runtimeId()));
    EXPECT_EQ(clubCollector->conceptRuntimeIds(), idsOf({a, b, c}));
}

TEST_F(DefinitionsCollectorTest, AStructureComesWithTheTypesOfItsFieldsThroughEveryContainer) {
    // The path is variant, then xarray, then outer. From there the fields lead to inner and on to
    // color, and through the key to lone, so one call fills three sets.
    collector->collectType("test", TypeVariant::make({TypeString::instance(), TypeXArray::make(outer)}));
    EXPECT_EQ(collector->structureRuntimeIds(), idsOf({inner, outer}));
    EXPECT_EQ(collector->enumerationRuntimeIds(), idsOf({color}));
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({lone}));
    // Collecting again (the inner structure is met twice already) changes nothing.
    const auto before = collector->structureRuntimeIds();
    // outer is already in the set, and meeting it again is neither an error nor a second entry.
    collector->collectType("test", outer);
    EXPECT_EQ(collector->structureRuntimeIds(), before);
}

TEST_F(DefinitionsCollectorTest, AnUnregisteredTypeStopsTheCollectionAndKeepsWhatCameBefore) {
    // The first argument is a label that comes back in brackets at the end of the message, so a
    // caller can tell which of its calls failed. Enum, concept, club and struct share code 85
    // below; only the word in the message tells the kind.
    EXPECT_ZORUN_ERROR(collector->collectType("collect_type", TypeMap::make(TypeString::instance(), foreign)),
                       Collector, "TypeErrors", 85,
                       "unregistered enum " + foreign->runtimeId().representation() + " [collect_type].");
    // Tuple elements are taken from left to right, so the key to a is collected before foreign
    // fails, and the failure does not roll it back.
    EXPECT_ZORUN_ERROR(collector->collectType("mine", TypeTuple::make({TypeKey::make(a), foreign})), Collector,
                       "TypeErrors", 85, "unregistered enum " + foreign->runtimeId().representation() + " [mine].");
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({a}));

    // Each kind is tried with a type of another registry. The structure's only field is a plain
    // int8, so its error can only concern the structure itself.
    auto other = Definitions::make();
    const auto otherRoot = other->createConcept(Geo, "Root", "");
    const auto otherClub = other->createClub(Geo, "Club", "");
    const auto otherStructure =
        other->createStructure(Geo, Testing::structureDescriptor("S", {{"x", TypeInt8::instance()}}));
    EXPECT_ZORUN_ERROR(collector->collectType("c", otherRoot), Collector, "TypeErrors", 85,
                       "unregistered concept " + otherRoot->runtimeId().representation() + " [c].");
    EXPECT_ZORUN_ERROR(collector->collectType("c", otherClub), Collector, "TypeErrors", 85,
                       "unregistered club " + otherClub->runtimeId().representation() + " [c].");
    EXPECT_ZORUN_ERROR(collector->collectType("c", otherStructure), Collector, "TypeErrors", 85,
                       "unregistered struct " + otherStructure->runtimeId().representation() + " [c].");
}

TEST_F(DefinitionsCollectorTest, AnyTakesEveryRegisteredTypeOnceAndForAll) {
    // The invalid concept is accepted without an unregistered error and leaves the nil id in the
    // set. This prepares the next step, where any has to replace the concept set and not merely
    // add to it: an added set would still hold nil.
    collector->collectType("test", TypeKey::make(TypeConcept::invalidConcept()));
    EXPECT_EQ(collector->conceptRuntimeIds(), std::set<UUId>{UUId::nil()});
    collector->collectType("test", TypeVector::make(TypeAny::instance()));
    EXPECT_TRUE(collector->hasAny());
    // any takes in all the concepts but does not raise the any_concept flag, so the two flags have
    // to be read separately.
    EXPECT_FALSE(collector->hasAnyConcept());
    EXPECT_EQ(collector->conceptRuntimeIds(), definitions->conceptRuntimeIds());  // the nil id is gone
    EXPECT_EQ(collector->clubRuntimeIds(), definitions->clubRuntimeIds());
    EXPECT_EQ(collector->enumerationRuntimeIds(), definitions->enumerationRuntimeIds());
    EXPECT_EQ(collector->structureRuntimeIds(), definitions->structureRuntimeIds());
    EXPECT_TRUE(collector->attachmentRuntimeIds().empty());
    // Registered after any was first met. The second any makes no new sweep, so the set stays as
    // it was at the first one. Code that counts on any must register its types before collecting
    // it.
    const auto later = definitions->createConcept(Geo, "Later", "");
    collector->collectType("test", TypeAny::instance());
    EXPECT_FALSE(collector->containsConcept(later->runtimeId()));
}

TEST_F(DefinitionsCollectorTest, AnyConceptTakesEveryRegisteredConcept) {
    // With no concept registered, the flag is the only trace of any_concept. An empty concept set
    // therefore does not show that any_concept was not met.
    auto empty = Definitions::make()->collector();
    empty->collectType("test", TypeAnyConcept::keyType());
    EXPECT_TRUE(empty->hasAnyConcept());
    EXPECT_TRUE(empty->conceptRuntimeIds().empty());

    // Calling the method directly fills the set just as meeting the type does. Even lone is in it,
    // which no chain from c would reach, while clubs are left alone.
    collector->collectAnyConcept("test");
    EXPECT_EQ(collector->conceptRuntimeIds(), definitions->conceptRuntimeIds());
    EXPECT_TRUE(collector->clubRuntimeIds().empty());
}

TEST_F(DefinitionsCollectorTest, AnAttachmentIsRecordedWithoutALookUp) {
    // Attachment::make builds the attachment outside the registry, so definitions has no entry for
    // its id, although b and inner are both registered.
    const auto notes = Attachment::make(TypeName(Geo, "notes"), b, inner, UUId::create(), "");
    // The attachment's own id goes in unchecked, but its types are walked as usual: b brings its
    // parent a, and inner is added to the structures.
    collector->collectAttachments("test", {notes});
    EXPECT_EQ(collector->attachmentRuntimeIds(), std::set<UUId>{notes->runtimeId()});
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({a, b}));
    EXPECT_EQ(collector->structureRuntimeIds(), idsOf({inner}));
    EXPECT_FALSE(definitions->queryAttachment(notes->runtimeId()));
}

TEST_F(DefinitionsCollectorTest, PrototypesContributeTheirParameterAndReturnTypes) {
    // No parameters and a void return give the collector nothing to add, and the empty list of
    // functions on the next line is accepted as well.
    collector->collectPrototype("test", FunctionPrototype::make("now", {}, TypeVoid::instance()));
    collector->collectFunctions("test", {});
    EXPECT_TRUE(isEmpty());
    // The first prototype contributes through its return type, the second through a parameter
    // whose set has to be opened to reach color. The second is made without a name, so collection
    // cannot depend on one.
    collector->collectPrototypes(
        "test", {FunctionPrototype::make("f", {{"x", TypeInt8::instance()}}, inner),
                 FunctionPrototype::make({TypeSet::make(color)}, TypeVoid::instance())});
    EXPECT_EQ(collector->structureRuntimeIds(), idsOf({inner}));
    EXPECT_EQ(collector->enumerationRuntimeIds(), idsOf({color}));
    // Parameters are taken in order: k brings c, b and a before e fails, and what k brought is
    // still there afterwards.
    EXPECT_ZORUN_ERROR(collector->collectPrototype(
                           "collect_prototype",
                           FunctionPrototype::make("g", {{"k", TypeKey::make(c)}, {"e", foreign}}, TypeVoid::instance())),
                       Collector, "TypeErrors", 85,
                       "unregistered enum " + foreign->runtimeId().representation() + " [collect_prototype].");
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({a, b, c}));
}

// A minimal Function to carry a prototype. implementation returns null because these tests only
// collect the function and do not call it.
class CollectedFunction final : public Function {
public:
    CollectedFunction(std::shared_ptr<FunctionPrototype> prototype, std::string documentation)
        : Function(std::move(prototype), std::move(documentation)) {}
    std::shared_ptr<Value> implementation(const std::vector<std::shared_ptr<Value>>&) override { return nullptr; }
};

TEST_F(DefinitionsCollectorTest, FunctionsContributeTheirPrototypes) {
    // The return type gives outer, which brings inner. lone is reached twice, by the parameter and
    // by outer's owner field, and is still one entry.
    const auto function = std::make_shared<CollectedFunction>(
        FunctionPrototype::make("make", {{"of", TypeKey::make(lone)}}, outer), "");
    collector->collectFunctions("test", {function});
    EXPECT_EQ(collector->structureRuntimeIds(), idsOf({inner, outer}));
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({lone}));
}

// Does the same for functions that also receive an AttachmentGetting. Here too only the prototype
// matters, so the result is null.
class CollectedAttachmentFunction final : public AttachmentGettingFunction {
public:
    explicit CollectedAttachmentFunction(std::shared_ptr<FunctionPrototype> prototype)
        : AttachmentGettingFunction(std::move(prototype), "") {}
    std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentGetting>&,
                                          const std::vector<std::shared_ptr<Value>>&) override {
        return nullptr;
    }
};

TEST_F(DefinitionsCollectorTest, AttachmentFunctionsContributeTheirPrototypesInOrder) {
    collector->collectAttachmentFunctions("test", {});
    EXPECT_TRUE(isEmpty());
    // The failing prototype sits in the middle: count adds b and its parent a, shade fails on
    // foreign inside the optional, and paint would add inner if the walk went on.
    const std::vector<std::shared_ptr<AttachmentFunction>> functions = {
        std::make_shared<CollectedAttachmentFunction>(
            FunctionPrototype::make("count", {{"of", TypeKey::make(b)}}, TypeUInt64::instance())),
        std::make_shared<CollectedAttachmentFunction>(
            FunctionPrototype::make("shade", {}, TypeOptional::make(foreign))),
        std::make_shared<CollectedAttachmentFunction>(FunctionPrototype::make("paint", {}, inner))};
    EXPECT_ZORUN_ERROR(collector->collectAttachmentFunctions("collect", functions), Collector, "TypeErrors", 85,
                       "unregistered enum " + foreign->runtimeId().representation() + " [collect].");
    // The first function's types stay collected; the one after the failing one is not reached.
    EXPECT_EQ(collector->conceptRuntimeIds(), idsOf({a, b}));
    EXPECT_TRUE(collector->structureRuntimeIds().empty());
}

// any puts every structure in the set without walking its fields; the fields are walked
// when the structure itself is met, so what they hold (here any_concept) is collected.
TEST_F(DefinitionsCollectorTest, AStructureMetAfterAnyStillHasItsFieldsWalked) {
    // This key is the one thing in the test that can raise the any_concept flag, so the flag shows
    // whether the field was walked.
    const auto tagged = definitions->createStructure(
        Geo, Testing::structureDescriptor("Tagged", {{"tag", TypeKey::make(TypeAnyConcept::instance())}}));
    collector->collectAny();
    EXPECT_FALSE(collector->hasAnyConcept());
    // collectAny has already put tagged's id in the set. If being in the set were taken to mean
    // that the fields had been walked, this call would return early and the flag would stay false.
    collector->collectType("test", tagged);
    EXPECT_TRUE(collector->hasAnyConcept());
}

}  // namespace
}  // namespace Zorun

namespace Zorun {
namespace {

// Structures that each hold the previous one twice reach it by 2^n paths; each
// structure's fields are walked once, so the collection (and every creation) stays
// linear.
TEST(DefinitionsCollectorWalk, WalksEachStructureOnceWhateverTheNumberOfPaths) {
    auto definitions = Definitions::make();
    auto previous = definitions->createStructure(
        Testing::Geo, Testing::structureDescriptor("S0", {{"x", TypeInt8::instance()}}));
    // Each pass doubles the paths, so S64 reaches S0 by 2^64 of them. A walk that followed every
    // path would not finish in any practical time, so ending at all is part of what is tested.
    for (int index = 1; index <= 64; ++index) {
        previous = definitions->createStructure(
            Testing::Geo, Testing::structureDescriptor("S" + std::to_string(index),
                                                       {{"left", previous}, {"right", TypeVector::make(previous)}}));
    }
    const auto collector = definitions->collector();
    collector->collectType("test", previous);
    // S0 and the 64 structures of the loop.
    EXPECT_EQ(collector->structureRuntimeIds().size(), 65u);
}

// The longest chain of structures a registry takes, each holding the one before.
TEST(DefinitionsCollectorWalk, WalksTheLongestChainOfStructures) {
    auto definitions = Definitions::make();
    const auto root = definitions->createConcept(Testing::Geo, "Root", "");
    auto previous = definitions->createStructure(
        Testing::Geo, Testing::structureDescriptor("S0", {{"k", TypeKey::make(root)}}));
    // Each further structure adds one to the height, so the last one is 3 + (length - 1) =
    // MaximumHeight high. With a maximum of 100, for example, length is 98 and the chain runs from
    // S0 to S97.
    constexpr std::size_t length = Definitions::MaximumHeight - 2;  // S0 is 3 high
    for (std::size_t index = 1; index < length; ++index) {
        previous = definitions->createStructure(
            Testing::Geo, Testing::structureDescriptor("S" + std::to_string(index), {{"inner", previous}}));
    }
    const auto collector = definitions->collector();
    collector->collectType("test", previous);
    EXPECT_EQ(collector->structureRuntimeIds().size(), length);
    // root is held only by S0, at the bottom of the chain, so finding it shows that the walk went
    // all the way down.
    EXPECT_EQ(collector->conceptRuntimeIds(), std::set<UUId>{root->runtimeId()});
    // Extraction has to cope with the same depth and keep every structure of the chain.
    EXPECT_EQ(definitions->extract(collector)->structures().size(), length);
}

}  // namespace
}  // namespace Zorun
