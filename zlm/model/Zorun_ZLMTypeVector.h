#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression vector<element>.
using ZLMTypeVector = ZLMTypeOfElement<ZLMType, Keywords::Vector>;

// Compiled once, in Zorun_ZLMTypeVector.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::Vector>;

}  // namespace Zorun
