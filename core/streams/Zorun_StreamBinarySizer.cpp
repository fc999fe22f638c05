/*
 * Creates sizers that add no extra bytes: a UInt32 counts 4.
 */
#include "core/streams/Zorun_StreamBinarySizer.h"

namespace Zorun {

std::shared_ptr<StreamBinarySizer> StreamBinarySizer::make() { return std::make_shared<StreamBinarySizer>(); }

}  // namespace Zorun
