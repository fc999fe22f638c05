/*
 * Holds the single explicit instantiation that the extern template declaration refers to.
 */
#include "zlm/model/Zorun_ZLMTypeOptional.h"

namespace Zorun {

template class ZLMTypeOfElement<ZLMType, Keywords::Optional>;

}  // namespace Zorun
