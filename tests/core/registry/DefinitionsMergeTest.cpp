// Whole registries: merging with its report, the consistency check, extraction, copies,
// containment, and the digest against SHA-1 digests computed independently (Python
// hashlib) over the expected runtime ids, themselves MD5 digests of their streams.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::Geo;

// Geo::Vehicle, Geo::Car (parent Vehicle), the club Geo::Fleet, the enumeration
// Geo::Color {red, green} and the attachment Geo::notes<Car, string>.
struct Sample {
    // Members are initialized in declaration order, so this order matters: the registry must come
    // first, vehicle before car, and car before notes.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> vehicle = definitions->createConcept(Geo, "Vehicle", "");
    std::shared_ptr<TypeConcept> car = definitions->createConcept(Geo, "Car", vehicle, "");
    // The club starts without members. Several tests add Car to a copy of it and check that this
    // one stays empty, or changes only when it should.
    std::shared_ptr<TypeClub> fleet = definitions->createClub(Geo, "Fleet", "");
    std::shared_ptr<TypeEnumeration> color =
        definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red", "green"}));
    std::shared_ptr<Attachment> notes = definitions->createAttachment(Geo, "notes", car, TypeString::instance(), "");
};

TEST(DefinitionsDigest, IsTheSha1OfTheSortedRuntimeIds) {
    // The ids are checked before the digest, so a failure shows whether an id's input changed or
    // only the way the ids are combined.
    const Sample sample;
    // The ids, independently: MD5 over the name-space uuid, the names (8-byte length
    // and bytes), the parent's id, the case names, the key and document type forms.
    EXPECT_EQ(sample.vehicle->runtimeId().toString(), "43be18a2-16e0-cfa2-88ae-3f268a325df2");
    // Car's id also takes in its parent's id, so a change to Vehicle's id changes this one too.
    EXPECT_EQ(sample.car->runtimeId().toString(), "9257f12e-0cc6-61cf-26fd-4850dc2b2a39");
    EXPECT_EQ(sample.fleet->runtimeId().toString(), "94af3529-5e1d-9b56-cdb8-5b12efda5aaf");
    EXPECT_EQ(sample.color->runtimeId().toString(), "cf9cfe82-ba1b-f2e9-9b51-b2e6dc30dc47");
    EXPECT_EQ(sample.notes->runtimeId().toString(), "bf998497-9bb7-6b17-de04-5566db4942ab");
    // hashlib.sha1 over the five ids in ascending byte order.
    EXPECT_EQ(sample.definitions->hexdigest(), "5a037615451e814227b6d66db205d5b1eac732bf");
    // An empty registry feeds no bytes to the hash, which gives the well-known SHA-1 of an empty
    // message.
    EXPECT_EQ(Definitions::make()->hexdigest(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(DefinitionsDigest, DependsOnTheRuntimeIdsAlone) {
    const Sample sample;
    auto reordered = Definitions::make();
    // The enumeration comes first here and last among the types of the sample. Since the ids are
    // sorted before hashing, creation order must not matter.
    reordered->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red", "green"}));
    // The name space keeps Geo's uuid under the name "Atlas", and the club has documentation.
    // Neither is part of the runtime id, so this is still the same Fleet.
    const auto fleet = reordered->createClub(NameSpace(Geo.uuid(), "Atlas"), "Fleet", "a club");
    const auto vehicle = reordered->createConcept(Geo, "Vehicle", "");
    const auto car = reordered->createConcept(Geo, "Car", vehicle, "");
    reordered->createMembership(fleet, car);
    // The digest covers four ids at this point. It becomes the sample's once the attachment adds
    // the fifth.
    EXPECT_EQ(reordered->hexdigest(), "fdcb9c6d4768bae5275e1a4fd73a53206fca8503");  // no attachment yet
    EXPECT_FALSE(reordered->isEqual(sample.definitions));
    reordered->createAttachment(Geo, "notes", car, TypeString::instance(), "other text");
    // Memberships, documentation and name-space names do not enter the digest.
    EXPECT_TRUE(reordered->isEqual(sample.definitions));
    EXPECT_TRUE(sample.definitions->isEqual(reordered));
}

TEST(DefinitionsExtend, AddsWhatIsMissingAndReportsIt) {
    const Sample sample;
    auto target = Definitions::make();
    // This Vehicle is a separate object with the sample's runtime id, so extend regards it as
    // present and reports only Car among the concepts.
    target->createConcept(Geo, "Vehicle", "");
    const DefinitionsExtendInfo info = target->extend(sample.definitions);
    EXPECT_EQ(info.concepts, std::set<UUId>{sample.car->runtimeId()});
    EXPECT_EQ(info.clubs, std::set<UUId>{sample.fleet->runtimeId()});
    EXPECT_TRUE(info.memberships.empty());
    EXPECT_EQ(info.enumerations, std::set<UUId>{sample.color->runtimeId()});
    EXPECT_TRUE(info.structures.empty());
    EXPECT_EQ(info.attachments, std::set<UUId>{sample.notes->runtimeId()});
    // One concept, one club, one enumeration and one attachment make four.
    EXPECT_EQ(info.count(), 4u);
    EXPECT_TRUE(target->contains(sample.definitions));
    EXPECT_EQ(target->hexdigest(), sample.definitions->hexdigest());
    // Objects are shared, but a club arrives as a copy.
    EXPECT_EQ(target->checkConcept(sample.car->runtimeId()), sample.car);
    EXPECT_EQ(target->checkAttachment(sample.notes->runtimeId()), sample.notes);
    const auto copiedFleet = target->checkClub(sample.fleet->runtimeId());
    EXPECT_NE(copiedFleet, sample.fleet);
    // A member added to the copy must not show up in the source's club; otherwise a merge would
    // leave the two registries changing each other.
    copiedFleet->addMember(sample.car);
    EXPECT_TRUE(sample.fleet->members().empty());
}

TEST(DefinitionsExtend, AddsNothingFromAnEmptyOrTheSameRegistry) {
    Sample sample;
    const std::string digest = sample.definitions->hexdigest();
    EXPECT_EQ(sample.definitions->extend(Definitions::make()).count(), 0u);
    // Source and target are the same object here, so extend has to cope with reading the registry
    // it is extending.
    EXPECT_EQ(sample.definitions->extend(sample.definitions).count(), 0u);
    EXPECT_EQ(sample.definitions->extend(sample.definitions->copy()).count(), 0u);
    EXPECT_EQ(sample.definitions->hexdigest(), digest);
}

TEST(DefinitionsExtend, ReportsTheMembersAddedToAKnownClub) {
    Sample sample;
    // The copy has its own Fleet object, so the membership added below exists only in the richer
    // registry until extend brings it over.
    auto richer = sample.definitions->copy();
    richer->createMembership(richer->checkClub(sample.fleet->runtimeId()), sample.car);
    const DefinitionsExtendInfo info = sample.definitions->extend(richer);
    EXPECT_EQ(info.count(), 1u);
    ASSERT_EQ(info.memberships.size(), 1u);
    // Additions to a known club are listed under the club's id, with the ids of the new members;
    // the club itself is not reported as new.
    EXPECT_EQ(info.memberships.at(sample.fleet->runtimeId()), std::set<UUId>{sample.car->runtimeId()});
    EXPECT_TRUE(info.concepts.empty() && info.clubs.empty() && info.attachments.empty());
    // The existing club object is extended in place, so pointers to it held before the merge see
    // the new member.
    EXPECT_TRUE(sample.fleet->isMember(sample.car));
}

TEST(DefinitionsExtend, RefusesTypesThatShareARuntimeIdButDiffer) {
    // A club and a root concept of one name have one runtime id.
    auto concepts = Definitions::make();
    const auto vehicle = concepts->createConcept(Geo, "Vehicle", "");
    auto clubs = Definitions::make();
    clubs->createClub(Geo, "Vehicle", "");
    // Extra is harmless in itself. It would be left behind if extend added types before finding
    // the conflict, which the last check rules out.
    clubs->createEnumeration(Geo, Testing::enumerationDescriptor("Extra", {"x"}));
    const std::string message =
        "The type Geo::Vehicle and the type Geo::Vehicle differ in definition but use the same runtime ID " +
        vehicle->runtimeId().representation() +
        ".This means that definitions are globally corrupted and the ecosystem is no longer sustainable";
    EXPECT_ZORUN_ERROR(concepts->extend(clubs), "Zorun.Definitions", "TypeErrors", 86, message + " [extend].");
    // The other registry holds no concepts at all, yet the call still fails: the conflict is
    // looked for across kinds, not just among concepts. Only the bracketed method name differs
    // from the message above.
    EXPECT_ZORUN_ERROR(concepts->extendConcepts(clubs), "Zorun.Definitions", "TypeErrors", 86,
                       message + " [extendConcepts].");
    // Nothing changed.
    EXPECT_EQ(concepts->runtimeIds(), std::set<UUId>{vehicle->runtimeId()});
}

TEST(DefinitionsExtendConcepts, AddsConceptsOnly) {
    const Sample sample;
    auto target = Definitions::make();
    const std::set<UUId> added = target->extendConcepts(sample.definitions);
    EXPECT_EQ(added, (std::set<UUId>{sample.vehicle->runtimeId(), sample.car->runtimeId()}));
    EXPECT_EQ(target->conceptRuntimeIds(), added);
    EXPECT_TRUE(target->clubs().empty());
    EXPECT_TRUE(target->enumerations().empty());
    EXPECT_TRUE(target->attachments().empty());
    // A second pass finds both ids present and reports nothing.
    EXPECT_TRUE(target->extendConcepts(sample.definitions).empty());
}

TEST(DefinitionsExtract, KeepsWhatTheCollectorGathered) {
    const Sample sample;
    const auto collector = sample.definitions->collector();
    // Only a key of Car is collected, but its parent Vehicle comes along, as the extracted
    // concepts show. Fleet is not pulled in.
    collector->collectType("test", TypeKey::make(sample.car));
    const auto extracted = sample.definitions->extract(collector);
    EXPECT_EQ(extracted->conceptRuntimeIds(),
              (std::set<UUId>{sample.vehicle->runtimeId(), sample.car->runtimeId()}));
    EXPECT_TRUE(extracted->clubs().empty());
    EXPECT_NE(extracted->hexdigest(), sample.definitions->hexdigest());
    EXPECT_TRUE(sample.definitions->contains(extracted));
    EXPECT_FALSE(extracted->contains(sample.definitions));

    const auto everything = sample.definitions->collector();
    everything->collectAny();
    everything->collectAttachment("test", sample.notes);
    const auto whole = sample.definitions->extract(everything);
    // Equality goes by runtime ids, so it holds although the club in the extract is another
    // object.
    EXPECT_TRUE(whole->isEqual(sample.definitions));
    EXPECT_NE(whole->checkClub(sample.fleet->runtimeId()), sample.fleet);  // clubs are copied
    EXPECT_EQ(whole->checkEnumeration(sample.color->runtimeId()), sample.color);
}

TEST(DefinitionsExtract, RefusesACollectorOfAnotherRegistry) {
    const Sample sample;
    // The copy has the same contents, so the refusal depends on which registry object created the
    // collector, not on what it gathered.
    EXPECT_ZORUN_ERROR(sample.definitions->extract(sample.definitions->copy()->collector()), "Zorun.Definitions",
                       "TypeErrors", 88,
                       "the collector is not used by the definitions from which it was created [extract].");
    // An attachment gathered without look-up and missing here ends in std::out_of_range.
    const auto collector = sample.definitions->collector();
    // The random id makes this attachment unknown to the registry. Collecting it raises no error;
    // the failure comes when extract looks it up.
    collector->collectAttachment(
        "test", Attachment::make(TypeName(Geo, "ghost"), sample.car, TypeString::instance(), UUId::create(), ""));
    EXPECT_THROW(sample.definitions->extract(collector), std::out_of_range);
}

TEST(DefinitionsExtract, ThePlaceholderConceptNeedsNoEntry) {
    const Sample sample;
    const auto collector = sample.definitions->collector();
    collector->collectType("test", TypeKey::make(TypeConcept::invalidConcept()));
    // Without this the test could pass for the wrong reason: if the nil id were never collected,
    // extract would have nothing to skip.
    ASSERT_TRUE(collector->containsConcept(UUId::nil()));
    const auto extracted = sample.definitions->extract(collector);
    EXPECT_TRUE(extracted->types().empty());
    // The nil id resolves to the placeholder although the extract lists no types, so a default key
    // needs no registered concept.
    EXPECT_EQ(extracted->checkConcept(UUId::nil()), TypeConcept::invalidConcept());
}

TEST(DefinitionsCopy, SharesEveryObjectButTheClubs) {
    const Sample sample;
    const auto copy = sample.definitions->copy();
    // This compares runtime ids only; whether objects are shared or copied is left to the pointer
    // checks that follow.
    EXPECT_TRUE(copy->isEqual(sample.definitions));
    EXPECT_EQ(copy->checkConcept(sample.car->runtimeId()), sample.car);
    EXPECT_EQ(copy->checkAttachment(sample.notes->runtimeId()), sample.notes);
    copy->createMembership(copy->checkClub(sample.fleet->runtimeId()), sample.car);
    EXPECT_TRUE(sample.fleet->members().empty());
    // The copy grows on its own.
    copy->createConcept(Blog, "Post", "");
    // The new concept's id is missing from the original, which is enough to end containment.
    EXPECT_FALSE(sample.definitions->contains(copy));
}

TEST(DefinitionsContains, ComparesRuntimeIdsOfEveryKindAttachmentsIncluded) {
    const Sample sample;
    EXPECT_TRUE(sample.definitions->contains(sample.definitions));
    // An empty registry is contained in any other, and in another empty one.
    EXPECT_TRUE(sample.definitions->contains(Definitions::make()));
    EXPECT_TRUE(Definitions::make()->contains(Definitions::make()));
    auto sameTypes = sample.definitions->copy();
    sameTypes->createAttachment(Geo, "photos", sample.vehicle, TypeBlob::instance(), "");
    // The types are the same on both sides and only the attachment photos is extra. A comparison
    // of types alone would wrongly answer true here.
    EXPECT_FALSE(sample.definitions->contains(sameTypes));
    EXPECT_TRUE(sameTypes->contains(sample.definitions));
}

}  // namespace
}  // namespace Zorun
