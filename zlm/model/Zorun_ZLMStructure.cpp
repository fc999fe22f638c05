/*
 * Builds structures and lists the structures of one set of definitions with the used ones first.
 * The sort works on type names alone: orderedStructures numbers the names, lets the numbering
 * follow the uses recorded in a ZLMStructureDependencies, and then turns the sorted names back
 * into structures. The dependencies must therefore be built before the ordering is asked for.
 */
#include "zlm/model/Zorun_ZLMStructure.h"

#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMKeyNumbering.h"
#include "zlm/model/Zorun_ZLMStructureDependencies.h"

#include <utility>

namespace Zorun {

// type_reference is made from the member type_name because the parameter has been moved from by
// then. This relies on type_name being declared before type_reference in the class.
ZLMStructure::ZLMStructure(TypeName typeName, std::vector<std::shared_ptr<ZLMStructureField>> fields,
                           std::string documentation, const UUId& runtimeId)
    : type_name(std::move(typeName)),
      fields(std::move(fields)),
      documentation(std::move(documentation)),
      type_reference(ZLMTypeReference::make(type_name, ZLMTypeReferenceDomain::Structure)),
      runtime_id(runtimeId) {}

std::shared_ptr<ZLMStructure> ZLMStructure::make(TypeName typeName,
                                                 std::vector<std::shared_ptr<ZLMStructureField>> fields,
                                                 std::string documentation, const UUId& runtimeId) {
    return std::make_shared<ZLMStructure>(std::move(typeName), std::move(fields), std::move(documentation),
                                          runtimeId);
}

std::string ZLMStructure::representation() const { return type_name.representation(); }

std::vector<std::shared_ptr<ZLMStructure>> ZLMStructure::orderedStructures(
    const ZLMStructureDependencies& dependencies) {
    ZLMKeyNumbering<TypeName> numbering;
    for (const std::shared_ptr<ZLMStructure>& structure : dependencies.definitions->structures) {
        numbering.add(structure->type_name);
    }
    const std::vector<TypeName> order =
        numbering.order([&](const TypeName& typeName) -> const std::set<TypeName>& {
            // Hands out a reference into the map, so no set is copied. The names added above have
            // an entry, as both come from the same structure list.
            return dependencies.dependencies.at(typeName);
        });
    std::vector<std::shared_ptr<ZLMStructure>> ordered;
    ordered.reserve(order.size());
    // If A has a field of type B, order is B, A and the structures follow in that sequence.
    for (const TypeName& typeName : order) {
        ordered.push_back(dependencies.structures.at(typeName));
    }
    return ordered;
}

}  // namespace Zorun
