#pragma once

// Name spaces shared by the tests of the type system.

#include "core/types/Zorun_NameSpace.h"

namespace Zorun::Testing {

inline const NameSpace Geo(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");

}  // namespace Zorun::Testing
