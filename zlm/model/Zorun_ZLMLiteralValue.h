#pragma once

#include "core/foundation/Zorun_ZLMLiteralDomain.h"
#include "zlm/model/Zorun_ZLMLiteral.h"

#include <memory>
#include <string>

namespace Zorun {

// One scalar literal: its domain and its text without delimiters (a string without its
// quotes, a uuid without braces, an enumeration case without the leading ".").
class ZLMLiteralValue : public ZLMLiteral {
public:
    // For make; stores both fields unchecked.
    ZLMLiteralValue(ZLMLiteralDomain domain, std::string value);

    // A new literal; any domain value and any text are accepted, the text is moved in.
    static std::shared_ptr<ZLMLiteralValue> make(ZLMLiteralDomain domain, std::string value);

    // By domain: None the empty text; String the value between double quotes; UUId the
    // value between braces; EnumerationCase "." and the value; any other domain the
    // value alone. Nothing of the value is escaped.
    std::string representation() const override;

    const ZLMLiteralDomain domain;
    const std::string value;
};

}  // namespace Zorun
