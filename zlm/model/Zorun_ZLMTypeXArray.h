#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression xarray<element>.
using ZLMTypeXArray = ZLMTypeOfElement<ZLMType, Keywords::XArray>;

// Compiled once, in Zorun_ZLMTypeXArray.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::XArray>;

}  // namespace Zorun
