#pragma once

#include "Zorun_Keywords.h"
#include "Zorun_ZLMTypeOfElement.h"

namespace Zorun {

// The type expression optional<element>.
using ZLMTypeOptional = ZLMTypeOfElement<ZLMType, Keywords::Optional>;

// Compiled once, in Zorun_ZLMTypeOptional.cpp.
extern template class ZLMTypeOfElement<ZLMType, Keywords::Optional>;

}  // namespace Zorun
