#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMStructure.h"

#include <memory>
#include <vector>

namespace Zorun {

class StreamCodecInstancing;

// The container of ZLM definitions: seven lists of shared items in the order they were
// put in. It checks, indexes and decides nothing; producers fill the lists, consumers
// read them from first to last.
class ZLMDefinitions {
public:
    // New definitions with seven empty lists.
    static std::shared_ptr<ZLMDefinitions> make();

    // The binary form of the definitions (ZLMDefinitionsWriter) in a new blob made by
    // an encoder of the codec; the writer's errors pass through.
    Blob encode(const StreamCodecInstancing& codec) const;
    // New definitions read (ZLMDefinitionsReader) from a decoder of the codec over the
    // blob; the reader's errors pass through, and bytes after the form are ignored.
    static std::shared_ptr<ZLMDefinitions> decode(const Blob& blob, const StreamCodecInstancing& codec);

    std::vector<std::shared_ptr<ZLMConcept>> concepts;
    std::vector<std::shared_ptr<ZLMClub>> clubs;
    std::vector<std::shared_ptr<ZLMEnumeration>> enumerations;
    std::vector<std::shared_ptr<ZLMStructure>> structures;
    std::vector<std::shared_ptr<ZLMAttachment>> attachments;
    std::vector<std::shared_ptr<ZLMFunctionPool>> functionPools;
    std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> attachmentFunctionPools;
};

}  // namespace Zorun
