/*
 * Constructs function pools whose uuid, name, function list and documentation are fixed from then
 * on.
 */
#include "zlm/model/Zorun_ZLMFunctionPool.h"

#include <utility>

namespace Zorun {

ZLMFunctionPool::ZLMFunctionPool(const UUId& uuid, std::string name,
                                 std::vector<std::shared_ptr<ZLMFunction>> functions, std::string documentation)
    : uuid(uuid), name(std::move(name)), functions(std::move(functions)), documentation(std::move(documentation)) {}

// The vector is moved, but its elements are shared pointers, so the pool shares the function
// objects with other holders instead of copying them.
std::shared_ptr<ZLMFunctionPool> ZLMFunctionPool::make(const UUId& uuid, std::string name,
                                                       std::vector<std::shared_ptr<ZLMFunction>> functions,
                                                       std::string documentation) {
    return std::make_shared<ZLMFunctionPool>(uuid, std::move(name), std::move(functions), std::move(documentation));
}

}  // namespace Zorun
