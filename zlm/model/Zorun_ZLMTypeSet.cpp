/*
 * Emits the single compiled copy of the set<element> template members.
 */
#include "zlm/model/Zorun_ZLMTypeSet.h"

namespace Zorun {

template class ZLMTypeOfElement<ZLMType, Keywords::Set>;

}  // namespace Zorun
