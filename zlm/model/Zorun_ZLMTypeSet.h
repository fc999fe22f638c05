#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression set<element>.
using ZLMTypeSet = ZLMTypeOfElement<ZLMType, Keywords::Set>;

// Compiled once, in Zorun_ZLMTypeSet.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::Set>;

}  // namespace Zorun
