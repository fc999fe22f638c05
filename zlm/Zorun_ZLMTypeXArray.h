#pragma once

#include "Zorun_Keywords.h"
#include "Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression xarray<element>.
using ZLMTypeXArray = ZLMTypeOfElement<ZLMType, Keywords::XArray>;

// Compiled once, in Zorun_ZLMTypeXArray.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::XArray>;

}  // namespace Zorun
