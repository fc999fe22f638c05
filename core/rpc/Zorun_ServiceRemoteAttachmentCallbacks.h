#pragma once

#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"

#include <memory>
#include <string>

namespace Zorun {

// Serves the callbacks that a service provider sends while one of its attachment
// functions runs: each of the fourteen callback requests is carried out on the caller's
// documents and turned into exactly one answer. Attachment, concept, path, type and
// value are read in the service's definitions with the codec.
class ServiceRemoteAttachmentCallbacks {
public:
    // For the function named functionName of the pool; a getting function (isMutable
    // false) is refused every mutating callback.
    ServiceRemoteAttachmentCallbacks(std::shared_ptr<AttachmentMutating> documents, DefinitionsConst definitions,
                                     std::shared_ptr<StreamCodecInstancing> codec, std::string functionName,
                                     bool isMutable);

    // The answer to a callback request: "ReturnValue", "ReturnBool" or "ReturnVoid", or
    // "ThrowError" with the error that serving it raised (a copy of a Zorun::Error, else
    // GeneralErrors code 0 with the exception's text), ServiceErrors code 4 for a
    // mutating callback refused (the documents untouched). Null when the packet is no callback request.
    std::shared_ptr<RPCPacket> answer(const RPCPacket& callback) const;

private:
    std::shared_ptr<AttachmentMutating> documents_;
    DefinitionsConst definitions_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    std::string functionName_;
    bool isMutable_;
};

}  // namespace Zorun
