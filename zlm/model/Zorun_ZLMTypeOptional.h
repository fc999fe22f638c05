#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression optional<element>.
using ZLMTypeOptional = ZLMTypeOfElement<ZLMType, Keywords::Optional>;

// Compiled once, in Zorun_ZLMTypeOptional.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::Optional>;

}  // namespace Zorun
