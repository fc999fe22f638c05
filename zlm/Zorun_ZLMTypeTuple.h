#pragma once

#include "Zorun_Keywords.h"
#include "Zorun_ZLMTypeOfTypes.h"

namespace Zorun {

// The type expression tuple<T0, T1, ...>: its members in order.
using ZLMTypeTuple = ZLMTypeOfTypes<Keywords::Tuple>;

// Compiled once, in Zorun_ZLMTypeTuple.cpp.
extern template class ZLMTypeOfTypes<Keywords::Tuple>;

}  // namespace Zorun
