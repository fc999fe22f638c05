#pragma once

#include <memory>

namespace Zorun {

// What a rendering of ZLM definitions shows besides the definitions themselves; made
// once per rendering and never changed.
class ZLMDefinitionsRenderConfiguration {
public:
    ZLMDefinitionsRenderConfiguration(bool showDocumentation, bool showRuntimeId) noexcept
        : showDocumentation(showDocumentation), showRuntimeId(showRuntimeId) {}

    // A new shared configuration of the two flags.
    static std::shared_ptr<ZLMDefinitionsRenderConfiguration> make(bool showDocumentation, bool showRuntimeId);

    // Whether the renderers write documentation strings.
    const bool showDocumentation;
    // Whether the renderers write the runtime ids of the definitions that carry one.
    const bool showRuntimeId;
};

}  // namespace Zorun
