#pragma once

#include <string>

namespace Zorun {

// A default value as written in ZLM text after the "=" of a structure field: a scalar
// (ZLMLiteralValue) or a list of literals in braces (ZLMLiteralList). Literals are
// immutable and shared; the two classes are told apart by their dynamic type.
class ZLMLiteral {
public:
    virtual ~ZLMLiteral() = default;

    // The literal as ZLM text.
    virtual std::string representation() const = 0;
};

}  // namespace Zorun
