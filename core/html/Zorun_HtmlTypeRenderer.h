#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Zorun {

class Type;

// The one-line HTML of a type, read like its text form: built-in names in
// clr_zorun_type spans, user type names (without name space, escaped) in clr_user_type
// spans, the keyword key in a clr_keyword span, angle brackets as operator spans, sizes
// as numbers. Static operations only; errors carry the component
// "Zorun.HtmlTypeRenderer".
class HtmlTypeRenderer {
public:
    HtmlTypeRenderer() = delete;

    // The HTML of the type. Throws PanicErrors code 0 ("renderType") for a type code
    // above 32, and GeneralErrors code 0 for a type nested deeper than
    // MaximumNestingDepth.
    static std::string renderType(const std::shared_ptr<Type>& type);

private:
    static std::string renderType(const std::shared_ptr<Type>& type, std::size_t depth);
};

}  // namespace Zorun
