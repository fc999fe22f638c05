#pragma once

// The registry of the fuzz targets that read types and values: one definition type of
// each kind (two concepts, a club, an enumeration, a structure).

#include "../core/types/TestDefinitions.h"
#include "Zorun_TypePrimitives.h"

#include <memory>

namespace Zorun::Fuzz {

inline std::shared_ptr<const DefinitionsChecking> fuzzRegistry() {
    static const std::shared_ptr<const DefinitionsChecking> registry = [] {
        auto definitions = std::make_shared<Testing::TestDefinitions>();
        const NameSpace nameSpace(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
        const auto root = definitions->addConcept(nameSpace, "Vehicle");
        definitions->addConcept(nameSpace, "Car", root);
        definitions->addClub(nameSpace, "Fleet");
        const auto colors = TypeEnumerationDescriptor::make("Color", "");
        colors->addCase("red", "");
        definitions->addEnumeration(nameSpace, colors);
        const auto point = TypeStructureDescriptor::make("Point", "");
        point->addField("x", TypeDouble::instance(), "");
        definitions->addStructure(nameSpace, point);
        return definitions;
    }();
    return registry;
}

}  // namespace Zorun::Fuzz
