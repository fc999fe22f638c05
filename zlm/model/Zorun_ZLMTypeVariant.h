#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfTypes.h"

namespace Zorun {

// The type expression variant<T0, T1, ...>: its alternatives in order.
using ZLMTypeVariant = ZLMTypeOfTypes<Keywords::Variant>;

// Compiled once, in Zorun_ZLMTypeVariant.cpp.
extern template class ZLMTypeOfTypes<Keywords::Variant>;

}  // namespace Zorun
