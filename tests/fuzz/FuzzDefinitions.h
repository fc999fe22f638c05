#pragma once

// The registry of the fuzz targets that read types and values: one definition type of
// each kind (two concepts, a club, an enumeration, a structure).

#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include <memory>

namespace Zorun::Fuzz {

inline std::shared_ptr<const Definitions> fuzzDefinitions() {
    static const std::shared_ptr<const Definitions> registry = [] {
        auto definitions = Definitions::make();
        const NameSpace nameSpace(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
        const auto root = definitions->createConcept(nameSpace, "Vehicle", "");
        definitions->createConcept(nameSpace, "Car", root, "");
        definitions->createClub(nameSpace, "Fleet", "");
        const auto colors = TypeEnumerationDescriptor::make("Color", "");
        colors->addCase("red", "");
        definitions->createEnumeration(nameSpace, colors);
        const auto point = TypeStructureDescriptor::make("Point", "");
        point->addField("x", TypeDouble::instance(), "");
        definitions->createStructure(nameSpace, point);
        return definitions;
    }();
    return registry;
}

inline std::shared_ptr<const DefinitionsChecking> fuzzRegistry() {
    return fuzzDefinitions();
}

}  // namespace Zorun::Fuzz
