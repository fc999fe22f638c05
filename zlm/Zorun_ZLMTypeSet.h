#pragma once

#include "Zorun_Keywords.h"
#include "Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression set<element>.
using ZLMTypeSet = ZLMTypeOfElement<ZLMType, Keywords::Set>;

// Compiled once, in Zorun_ZLMTypeSet.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::Set>;

}  // namespace Zorun
