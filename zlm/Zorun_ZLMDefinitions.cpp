/*
 * Default-constructs a ZLMDefinitions and hands it out under shared ownership.
 */
#include "Zorun_ZLMDefinitions.h"

namespace Zorun {

std::shared_ptr<ZLMDefinitions> ZLMDefinitions::make() { return std::make_shared<ZLMDefinitions>(); }

}  // namespace Zorun
