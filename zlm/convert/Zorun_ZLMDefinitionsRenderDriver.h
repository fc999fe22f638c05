#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class ZLMAttachment;
class ZLMDefinitions;
class ZLMDefinitionsRenderConfiguration;
class ZLMDefinitionsRendering;

// Writes the definitions through the renderer as ZLM source reads: each attachment
// after the types it needs that are not written yet, each type once, inside a frame of
// its name space, name spaces and types each after those they use. With no attachment
// given: every attachment in identifier byte order, then each function pool and
// attachment function pool after the types it needs, then every remaining type; with
// attachments given: only those, in the given order. Returns the renderer's result.
// Lets the inspector's TypeErrors code 90 through for a type the definitions lack,
// and the orders' errors.
std::string renderZLMDefinitions(const std::shared_ptr<ZLMDefinitions>& definitions,
                                 const std::shared_ptr<ZLMDefinitionsRenderConfiguration>& configuration,
                                 const std::shared_ptr<ZLMDefinitionsRendering>& renderer,
                                 const std::vector<std::shared_ptr<ZLMAttachment>>& attachments);

}  // namespace Zorun
