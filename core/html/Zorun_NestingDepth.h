#pragma once

#include <cstddef>
#include <string>

namespace Zorun {

// The deepest nesting that the HTML renderers of types, values and document trees and
// the document tree builder follow. They recurse once per level, so a value or type
// nested without bound (anys wrapping anys, from a decoded blob or a peer) would
// otherwise exhaust the stack.
inline constexpr std::size_t MaximumNestingDepth = 1024;

// Returns when depth (1 for the outermost level) is at most MaximumNestingDepth;
// otherwise throws GeneralErrors code 0 "the <what> is nested deeper than 1024 levels
// [<context>]." with the component.
void checkNestingDepth(const std::string& component, const std::string& context, const std::string& what,
                       std::size_t depth);

}  // namespace Zorun
