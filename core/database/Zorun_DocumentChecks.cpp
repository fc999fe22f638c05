#include "core/database/Zorun_DocumentChecks.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueKey.h"

namespace Zorun {

void checkDocumentArguments(const std::string& component, const std::string& operation,
                            const Definitions& definitions, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>* value) {
    if (!attachment || !key || (value != nullptr && !*value))
        throw ContainerErrors::unexpectedNullValue(component, operation);
    definitions.checkAttachmentRuntimeId(component, operation, attachment->runtimeId());
    key->checkType(component, operation, attachment->typeKey().get());
    if (value != nullptr) (*value)->checkType(component, operation, attachment->documentType().get());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component, operation);
}

}  // namespace Zorun
