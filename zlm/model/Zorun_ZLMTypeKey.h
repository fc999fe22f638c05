#pragma once

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMTypeOfElement.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

namespace Zorun {

// The type expression key<element>: the keys of the instances of a concept, a club or
// any_concept, over a type reference.
using ZLMTypeKey = ZLMTypeOfElement<ZLMTypeReference, Keywords::Key>;

// Compiled once, in Zorun_ZLMTypeKey.cpp.
extern template class ZLMTypeOfElement<ZLMTypeReference, Keywords::Key>;

}  // namespace Zorun
