/*
 * Groups attachment functions under a uuid and a name, fixed once make has moved them into const
 * fields.
 */
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"

#include <utility>

namespace Zorun {

ZLMAttachmentFunctionPool::ZLMAttachmentFunctionPool(const UUId& uuid, std::string name,
                                                     std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions,
                                                     std::string documentation)
    : uuid(uuid), name(std::move(name)), functions(std::move(functions)), documentation(std::move(documentation)) {}

// A caller that passes its list without moving it keeps its own copy of the list, but both lists
// share the same function objects.
std::shared_ptr<ZLMAttachmentFunctionPool> ZLMAttachmentFunctionPool::make(
    const UUId& uuid, std::string name, std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions,
    std::string documentation) {
    return std::make_shared<ZLMAttachmentFunctionPool>(uuid, std::move(name), std::move(functions),
                                                       std::move(documentation));
}

}  // namespace Zorun
