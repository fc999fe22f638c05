/*
 * Only creates the sizer, whose sizes rest on its base's template arguments.
 */
#include "core/streams/Zorun_StreamTokenBinarySizer.h"

namespace Zorun {

std::shared_ptr<StreamTokenBinarySizer> StreamTokenBinarySizer::make() { return std::make_shared<StreamTokenBinarySizer>(); }

}  // namespace Zorun
