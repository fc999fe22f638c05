/*
 * Emits the single compiled copy of the vector<element> template members.
 */
#include "zlm/model/Zorun_ZLMTypeVector.h"

namespace Zorun {

template class ZLMTypeOfElement<ZLMType, Keywords::Vector>;

}  // namespace Zorun
