/*
 * Emits the single compiled copy of the xarray<element> template members.
 */
#include "zlm/model/Zorun_ZLMTypeXArray.h"

namespace Zorun {

template class ZLMTypeOfElement<ZLMType, Keywords::XArray>;

}  // namespace Zorun
