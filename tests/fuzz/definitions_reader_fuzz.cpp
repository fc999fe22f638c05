// Definitions come from database metadata, remote peers and files: the reader must
// answer any bytes with a registry or a Zorun::Error, never a crash, a hang or an
// exhaustion of the stack or the memory. The first byte chooses the codec and whether
// the rest is read as it is or as edits (offset, xor mask) to the encoded form of a
// registry holding every kind, so that the fuzzer also reaches deep into valid input.
// A registry that is read writes back to bytes that read to an equal registry.

#include "FuzzEdits.h"

#include "core/foundation/Zorun_Error.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::shared_ptr<const Zorun::Definitions> fuzzSampleRegistry() {
    using namespace Zorun;
    auto definitions = Definitions::make();
    const NameSpace geo(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
    const auto vehicle = definitions->createConcept(geo, "Vehicle", "wheels");
    const auto car = definitions->createConcept(geo, "Car", vehicle, "");
    const auto fleet = definitions->createClub(geo, "Fleet", "");
    definitions->createMembership(fleet, car);
    const auto colors = TypeEnumerationDescriptor::make("Color", "");
    colors->addCase("red", "");
    colors->addCase("green", "");
    const auto color = definitions->createEnumeration(geo, colors);
    const auto point = TypeStructureDescriptor::make("Point", "");
    point->addField("x", TypeDouble::instance(), "");
    point->addField("c", ValueEnumeration::make(color, std::uint8_t{1}), "");
    point->addField("n", ValueUInt8::make(3), "");
    point->addField("s", ValueString::make("label"), "");
    const auto pointType = definitions->createStructure(geo, point);
    const auto trip = TypeStructureDescriptor::make("Trip", "");
    trip->addField("stops", TypeMap::make(TypeString::instance(), TypeVector::make(pointType)), "");
    trip->addField("who", TypeKey::make(fleet), "");
    trip->addField("any", TypeAny::instance(), "");
    trip->addField("either", TypeVariant::make({TypeInt32::instance(), TypeTuple::make({color})}), "");
    trip->addField("spot", TypeVec::make(TypeFloat::instance(), 2), "");
    const auto tripType = definitions->createStructure(geo, trip);
    definitions->createAttachment(geo, "notes", car, TypeString::instance(), "");
    definitions->createAttachment(geo, "trips", TypeAnyConcept::instance(), TypeOptional::make(tripType), "");
    return definitions;
}

// The encoded sample registry in each codec.
const std::array<Zorun::Blob, 3>& fuzzSampleBlobs() {
    static const std::array<Zorun::Blob, 3> blobs = Zorun::FuzzEdits::encodedInEachCodec(
        [sample = fuzzSampleRegistry()](const auto& codec) { return Zorun::Definitions::encode(sample, codec); });
    return blobs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t choice = data[0] % 3;
    const auto& codec = Zorun::FuzzEdits::codecs()[choice];
    const Zorun::Blob blob = Zorun::FuzzEdits::inputBlob(data, size, fuzzSampleBlobs()[choice]);
    std::shared_ptr<Zorun::Definitions> definitions;
    try {
        definitions = Zorun::Definitions::decode(blob, codec);
    } catch (const Zorun::Error&) {
        return 0;
    }
    const Zorun::Blob again = Zorun::Definitions::encode(definitions, codec);
    const auto reread = Zorun::Definitions::decode(again, codec);
    if (!reread->isEqual(definitions) || Zorun::Definitions::encode(reread, codec) != again) {
        __builtin_trap();
    }
    return 0;
}
