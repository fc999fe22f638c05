#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <memory>
#include <string>

namespace Zorun {

class ZLMDefinitionsInspector;

// A type as written in the definition language: a reference to a named type or one of
// the parameterised forms built over references and over one another. Expressions are
// immutable and shared; their classes are told apart by their dynamic type.
class ZLMType {
public:
    virtual ~ZLMType() = default;

    // The expression as ZLM type text, every type name written in full.
    virtual std::string representation() const = 0;
    // The same text, with the names of the given name space (same uuid) written bare.
    virtual std::string representation(const NameSpace& nameSpace) const = 0;
    // The same text, with every name in the shortest form the inspector gives; the
    // inspector must not be null.
    virtual std::string representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const = 0;
};

}  // namespace Zorun
