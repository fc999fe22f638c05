// The callbacks of a service provider come from a remote peer: any callback request
// (a registered callback id, its payload raw or edits of a valid sample) must decode to
// a packet or end in a Zorun::Error, and a decoded one must be answered with exactly one
// encodable reply, the caller's documents changed only through their own checks: never
// a crash, a hang or an exception out of the callback serving. The first byte says
// whether the rest edits the sample (bit 0x80); the second picks the callback.

#include "FuzzDefinitions.h"
#include "FuzzEdits.h"

#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/foundation/Zorun_Error.h"
#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentCallbacks.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Zorun;

// Turns each fuzz input into the payload of one of fourteen fixed callback packets and checks how
// the callbacks answer it. The sample packets, their definitions and their encoded payloads are
// built once and kept in function statics, while the documents are made fresh for each input. A
// payload that decodes is answered twice over the same documents, first by mutable callbacks and
// then by read-only ones. One codec serves the samples, the decoding and the answers, so their
// bytes agree.
std::shared_ptr<StreamCodecInstancing> callbackCodec() { return StreamTokenBinaryCodec::instance(); }

struct CallbackFuzzService {
    // The attachments below are created in this copy, not in the shared fuzz definitions. Members
    // are initialised in the order they are declared, so this one must stay ahead of car, counts
    // and tags, which read it.
    std::shared_ptr<Definitions> definitions = [] {
        auto copy = Definitions::make();
        copy->extend(Fuzz::fuzzDefinitions());
        return copy;
    }();
    // Takes whichever concept the registry lists last, so the fuzz definitions must hold at least
    // one.
    std::shared_ptr<TypeConcept> car = definitions->concepts().back();
    const NameSpace nameSpace{UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo"};
    std::shared_ptr<Attachment> counts = definitions->createAttachment(
        nameSpace, "counts", car, TypeMap::make(TypeString::instance(), TypeInt64::instance()), "");
    std::shared_ptr<Attachment> tags =
        definitions->createAttachment(nameSpace, "tags", car, TypeSet::make(TypeString::instance()), "");
    std::vector<std::shared_ptr<RPCPacket>> samples;

    CallbackFuzzService() {
        // Both attachments are keyed by car, so this one key fits every sample that needs a key.
        const RPCPacketKey key{UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a01"), car->runtimeId()};
        // The set {"red"} and the map {"bolts": 3} take their types from the attachments' own
        // document types, so the unedited samples carry matching documents.
        const auto set = ValueSet::make(std::static_pointer_cast<TypeSet>(tags->documentType()));
        set->add(ValueString::make("red"));
        const auto map = ValueMap::make(std::static_pointer_cast<TypeMap>(counts->documentType()));
        map->set(ValueString::make("bolts"), ValueInt64::make(3));
        // A packet carries the type of its value as a blob of its own beside the value's blob,
        // hence two encoders.
        const auto type = [](const std::shared_ptr<Value>& v) { return encodeType(v->type(), callbackCodec()); };
        const auto value = [](const std::shared_ptr<Value>& v) { return ValueEncoder::encode(v, callbackCodec()); };
        const Blob root = Path::make()->encode(callbackCodec());
        const UUId position("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a02");
        const auto t = tags->runtimeId();
        const auto c = counts->runtimeId();
        // The order decides which packet the second input byte picks: 16 % 14 is 2, the get on
        // counts. Inserting or moving an entry changes what saved inputs mean.
        samples = {
            RPCPacketCallAttachmentGettingKeys::make(t),
            RPCPacketCallAttachmentGettingHas::make(t, key),
            RPCPacketCallAttachmentGettingGet::make(c, key),
            RPCPacketCallAttachmentMutatingSet::make(t, key, type(set), value(set)),
            RPCPacketCallAttachmentMutatingDiff::make(c, key, type(map), value(map), true),
            RPCPacketAttachmentMutatingUpdate::make(c, key, Blob(root), type(map), value(map)),
            RPCPacketCallAttachmentMutatingUnionInSet::make(t, key, Blob(root), type(set), value(set)),
            RPCPacketCallAttachmentMutatingSubtractInSet::make(t, key, Blob(root), type(set), value(set)),
            RPCPacketCallAttachmentMutatingUnionInMap::make(c, key, Blob(root), type(map), value(map)),
            RPCPacketCallAttachmentMutatingSubtractInMap::make(c, key, Blob(root), type(set), value(set)),
            RPCPacketCallAttachmentMutatingUpdateInMap::make(c, key, Blob(root), type(map), value(map)),
            RPCPacketCallAttachmentMutatingInsertInXArray::make(t, key, Blob(root), position, position, type(set),
                                                                value(set)),
            RPCPacketCallAttachmentMutatingUpdateInXArray::make(t, key, Blob(root), position, type(set), value(set)),
            RPCPacketCallAttachmentMutatingRemoveInXArray::make(t, key, Blob(root), position),
        };
    }
};

const CallbackFuzzService& callbackFuzzService() {
    static const CallbackFuzzService service;
    return service;
}

// Writes the packet body with a fresh encoder; the packet id is handed to the registry separately.
// It serves both to prepare the samples and to prove that a reply can be encoded.
Blob callbackPayload(const RPCPacket& packet) {
    const auto encoder = callbackCodec()->createEncoder();
    packet.encode(encoder);
    return encoder->endEncoding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto& service = callbackFuzzService();
    const auto& sample = *service.samples[data[1] % service.samples.size()];
    // Filled on the first input long enough to use it, with the same indices as samples.
    static std::vector<Blob> payloads;
    if (payloads.empty()) {
        for (const auto& packet : service.samples) payloads.push_back(callbackPayload(*packet));
    }
    // Drops the callback byte and keeps the mode byte in front, as inputBlob expects: 80 02 05 FF
    // becomes 80 05 FF, applied to sample 2.
    Blob framed{data[0]};
    framed.insert(framed.end(), data + 2, data + size);
    const Blob payload =
        FuzzEdits::inputBlob(framed.data(), framed.size(), payloads[data[1] % service.samples.size()]);
    std::shared_ptr<RPCPacket> packet;
    try {
        // The id comes from the sample, not from the input. Only this decoding may end in an
        // Error; one thrown further down leaves the function and stops the fuzzer.
        packet = RPCPacketRegistry::decode(sample.packetId, payload, callbackCodec());
    } catch (const Error&) {
        return 0;
    }
    const auto documents = CommitMutableState::make(CommitState::make(service.definitions));
    // The mutable pass comes first, so the read-only pass sees whatever it left in documents.
    for (const bool isMutable : {true, false}) {
        const ServiceRemoteAttachmentCallbacks callbacks(documents, service.definitions, callbackCodec(), "fuzz",
                                                         isMutable);
        const auto answer = callbacks.answer(*packet);
        if (answer == nullptr) {
            __builtin_trap();
        }
        // The bytes are dropped; encoding without an exception is the check.
        callbackPayload(*answer);
    }
    return 0;
}
