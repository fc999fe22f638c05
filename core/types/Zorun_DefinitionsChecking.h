#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <memory>

namespace Zorun {

class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;

// The look-ups by runtime id that the definitions registry offers to the readers of
// types and values. Each returns the registered object itself, or throws TypeErrors
// code 85 "unregistered <kind> {<id>} [<check...>]." (component "Zorun.Definitions").
class DefinitionsChecking {
public:
    virtual ~DefinitionsChecking() = default;

    virtual std::shared_ptr<TypeEnumeration> checkEnumeration(const UUId& runtimeId) const = 0;
    virtual std::shared_ptr<TypeStructure> checkStructure(const UUId& runtimeId) const = 0;
    virtual std::shared_ptr<TypeClub> checkClub(const UUId& runtimeId) const = 0;
    // The nil runtime id gives the placeholder concept without a look-up.
    virtual std::shared_ptr<TypeConcept> checkConcept(const UUId& runtimeId) const = 0;
};

}  // namespace Zorun
