/*
 * Fills the bare-name index and reads it back: a name that exactly one indexed type name carries
 * is given bare, while a shared or unindexed name gets its full representation.
 */
#include "core/registry/Zorun_IndexLookups.h"

namespace Zorun {

void indexTypeName(const TypeName& typeName, std::set<NameSpace>& nameSpaces, TypeNamesByName& typeNamesByName) {
    nameSpaces.insert(typeName.nameSpace());
    typeNamesByName[typeName.name()].insert(typeName);
}

std::string shortestTypeNameText(const TypeNamesByName& typeNamesByName, const TypeName& typeName) {
    const auto found = typeNamesByName.find(typeName.name());
    if (found != typeNamesByName.end() && found->second.size() == 1) {
        return typeName.name();
    }
    return typeName.representation();
}

}  // namespace Zorun
