#pragma once

#include <memory>
#include <vector>

namespace Zorun {

class AttachmentFunctionPool;
class Definitions;
class FunctionPool;

// What a program that provides a service offers: its definitions and its pools.
struct ServiceDescription {
    std::shared_ptr<Definitions> definitions;
    std::vector<std::shared_ptr<FunctionPool>> functionPools;
    std::vector<std::shared_ptr<AttachmentFunctionPool>> attachmentFunctionPools;
};

}  // namespace Zorun
