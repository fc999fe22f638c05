/*
 * Holds a scalar literal without its delimiters and puts back those of its domain when it is
 * rendered.
 */
#include "zlm/model/Zorun_ZLMLiteralValue.h"

#include <utility>

namespace Zorun {

ZLMLiteralValue::ZLMLiteralValue(ZLMLiteralDomain domain, std::string value)
    : domain(domain), value(std::move(value)) {}

std::shared_ptr<ZLMLiteralValue> ZLMLiteralValue::make(ZLMLiteralDomain domain, std::string value) {
    return std::make_shared<ZLMLiteralValue>(domain, std::move(value));
}

// The domain alone picks the delimiters: the value "a" gives "a" in quotes as a String but .a as
// an EnumerationCase.
std::string ZLMLiteralValue::representation() const {
    switch (domain) {
    case ZLMLiteralDomain::None:
        return {};
    case ZLMLiteralDomain::String:
        return '"' + value + '"';
    case ZLMLiteralDomain::UUId:
        return '{' + value + '}';
    case ZLMLiteralDomain::EnumerationCase:
        return '.' + value;
    default:
        return value;
    }
}

}  // namespace Zorun
