/*
 * Emits the single compiled copy of the tuple<...> template members.
 */
#include "zlm/model/Zorun_ZLMTypeTuple.h"

namespace Zorun {

template class ZLMTypeOfTypes<Keywords::Tuple>;

}  // namespace Zorun
