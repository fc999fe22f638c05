/*
 * Stands in for the real registry behind the DefinitionsChecking interface. An add method derives
 * the runtime id from the name and the parent or descriptor, makes the type object and files it in
 * the map of its kind; the matching check method later hands out that same shared object for the
 * id. A type must therefore be added before a reader meets its id, and a concept's parent must
 * exist before the concept.
 */
#pragma once

// A minimal registry for the tests of the type readers: definition types kept by
// runtime id, their runtime ids computed as the registry computes them, and the four
// look-ups with the registry's "unregistered" errors.

#include "Zorun_DefinitionsChecking.h"
#include "Zorun_TypeClub.h"
#include "Zorun_TypeConcept.h"
#include "Zorun_TypeEnumeration.h"
#include "Zorun_TypeEnumerationDescriptor.h"
#include "Zorun_TypeErrors.h"
#include "Zorun_TypeHelper.h"
#include "Zorun_TypeStructure.h"
#include "Zorun_TypeStructureDescriptor.h"

#include <map>
#include <memory>
#include <string>

namespace Zorun::Testing {

class TestDefinitions final : public DefinitionsChecking {
public:
    std::shared_ptr<TypeConcept> addConcept(const NameSpace& nameSpace, const std::string& name,
                                            const std::shared_ptr<TypeConcept>& parent = nullptr) {
        TypeName typeName(nameSpace, name);
        // The id has to be computed before the make call below, which moves typeName away.
        const UUId runtimeId = TypeHelper::runtimeIdOfConcept(typeName, parent);
        auto created = TypeConcept::make(std::move(typeName), runtimeId, parent, "");
        // For an id that is already present, emplace keeps the first object, while the caller
        // still receives the newly made one. A look-up then returns a different pointer from the
        // one returned here.
        concepts_.emplace(runtimeId, created);
        return created;
    }

    std::shared_ptr<TypeClub> addClub(const NameSpace& nameSpace, const std::string& name) {
        TypeName typeName(nameSpace, name);
        const UUId runtimeId = TypeHelper::runtimeIdOfClub(typeName);
        auto created = TypeClub::make(std::move(typeName), runtimeId, "");
        clubs_.emplace(runtimeId, created);
        return created;
    }

    std::shared_ptr<TypeEnumeration> addEnumeration(const NameSpace& nameSpace,
                                                    const std::shared_ptr<TypeEnumerationDescriptor>& descriptor) {
        TypeName typeName(nameSpace, descriptor->name());
        const UUId runtimeId = TypeHelper::runtimeIdOfEnumeration(typeName, descriptor);
        auto created = TypeEnumeration::make(std::move(typeName), runtimeId, descriptor);
        enumerations_.emplace(runtimeId, created);
        return created;
    }

    std::shared_ptr<TypeStructure> addStructure(const NameSpace& nameSpace,
                                                const std::shared_ptr<TypeStructureDescriptor>& descriptor) {
        TypeName typeName(nameSpace, descriptor->name());
        const UUId runtimeId = TypeHelper::runtimeIdOfStructure(typeName, descriptor);
        auto created = TypeStructure::make(std::move(typeName), runtimeId, descriptor);
        structures_.emplace(runtimeId, created);
        return created;
    }

    std::shared_ptr<TypeEnumeration> checkEnumeration(const UUId& runtimeId) const override {
        return check(enumerations_, runtimeId, "TypeEnumeration", "checkEnumeration");
    }
    std::shared_ptr<TypeStructure> checkStructure(const UUId& runtimeId) const override {
        return check(structures_, runtimeId, "TypeStructure", "checkStructure");
    }
    std::shared_ptr<TypeClub> checkClub(const UUId& runtimeId) const override {
        return check(clubs_, runtimeId, "TypeClub", "checkClub");
    }
    std::shared_ptr<TypeConcept> checkConcept(const UUId& runtimeId) const override {
        // An invalid id stands for the placeholder concept and is answered before the map is
        // consulted, so it does not throw. The other kinds have no such case: their ids go
        // straight to the map.
        if (!runtimeId.isValid()) {
            return TypeConcept::invalidConcept();
        }
        return check(concepts_, runtimeId, "TypeConcept", "checkConcept");
    }

private:
    // Shared by the four look-ups. The context is the name of the public method and ends up in the
    // error, so it must match what the tests expect. A null entry counts as unregistered.
    template <typename T>
    static std::shared_ptr<T> check(const std::map<UUId, std::shared_ptr<T>>& registry, const UUId& runtimeId,
                                    const std::string& kind, const std::string& context) {
        const auto found = registry.find(runtimeId);
        if (found == registry.end() || !found->second) {
            throw TypeErrors::unregistered("Zorun.Definitions", context, runtimeId, kind);
        }
        return found->second;
    }

    // One map for each kind, so the id of a club passed to checkConcept is reported as an
    // unregistered concept.
    std::map<UUId, std::shared_ptr<TypeConcept>> concepts_;
    std::map<UUId, std::shared_ptr<TypeClub>> clubs_;
    std::map<UUId, std::shared_ptr<TypeEnumeration>> enumerations_;
    std::map<UUId, std::shared_ptr<TypeStructure>> structures_;
};

}  // namespace Zorun::Testing
