#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfTypes.h"

namespace Zorun {

// The type expression tuple<T0, T1, ...>: its members in order.
using ZLMTypeTuple = ZLMTypeOfTypes<Keywords::Tuple>;

// Compiled once, in Zorun_ZLMTypeTuple.cpp.
extern template class ZLMTypeOfTypes<Keywords::Tuple>;

}  // namespace Zorun
