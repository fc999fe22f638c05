/*
 * Allocates the flag under shared ownership, for the canceling and polling threads.
 */
#include "core/blobs/Zorun_Cancelation.h"

namespace Zorun {

std::shared_ptr<Cancelation> Cancelation::make() { return std::make_shared<Cancelation>(); }

}  // namespace Zorun
