#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class ZLMStructureDependencies;

// A structure of ZLM definitions: its name, its fields in declaration order and its
// documentation. Only runtime_id changes after make.
class ZLMStructure {
public:
    // For make; stores the fields and makes type_reference (domain Structure).
    ZLMStructure(TypeName typeName, std::vector<std::shared_ptr<ZLMStructureField>> fields, std::string documentation,
                 const UUId& runtimeId);

    // A new structure; nothing is checked.
    static std::shared_ptr<ZLMStructure> make(TypeName typeName, std::vector<std::shared_ptr<ZLMStructureField>> fields,
                                              std::string documentation, const UUId& runtimeId);

    // The type name's text: "<name space>::<name>", or the name alone when global.
    std::string representation() const;

    // The structures of the definitions so that each comes after the structures its
    // fields use; unrelated structures come in reverse list order. A cycle is not
    // detected: every structure is still listed once.
    static std::vector<std::shared_ptr<ZLMStructure>> orderedStructures(const ZLMStructureDependencies& dependencies);

    const TypeName type_name;
    const std::vector<std::shared_ptr<ZLMStructureField>> fields;
    const std::string documentation;
    const std::shared_ptr<ZLMTypeReference> type_reference;
    UUId runtime_id;
};

}  // namespace Zorun
