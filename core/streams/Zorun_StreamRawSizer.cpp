#include "core/streams/Zorun_StreamRawSizer.h"

namespace Zorun {

std::shared_ptr<StreamRawSizer> StreamRawSizer::make() { return std::make_shared<StreamRawSizer>(); }

}  // namespace Zorun
