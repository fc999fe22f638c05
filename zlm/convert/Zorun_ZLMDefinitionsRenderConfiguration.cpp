/*
 * Creates the two-flag configuration behind a shared pointer; the flags are const, so its holders
 * can share one instance without seeing it change.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"

namespace Zorun {

std::shared_ptr<ZLMDefinitionsRenderConfiguration> ZLMDefinitionsRenderConfiguration::make(bool showDocumentation,
                                                                                            bool showRuntimeId) {
    return std::make_shared<ZLMDefinitionsRenderConfiguration>(showDocumentation, showRuntimeId);
}

}  // namespace Zorun
