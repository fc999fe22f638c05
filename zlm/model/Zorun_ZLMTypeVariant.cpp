/*
 * Emits the single compiled copy of the variant<...> template members.
 */
#include "zlm/model/Zorun_ZLMTypeVariant.h"

namespace Zorun {

template class ZLMTypeOfTypes<Keywords::Variant>;

}  // namespace Zorun
