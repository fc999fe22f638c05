/*
 * Holds the single explicit instantiation that the extern template declaration refers to.
 */
#include "zlm/model/Zorun_ZLMTypeKey.h"

namespace Zorun {

template class ZLMTypeOfElement<ZLMTypeReference, Keywords::Key>;

}  // namespace Zorun
