/*
 * Checks the arguments of a document operation in a fixed order, nulls first, and throws at the
 * first mismatch under the caller's component and operation.
 */
#include "Zorun_DocumentChecks.h"

#include "Zorun_Attachment.h"
#include "Zorun_ContainerErrors.h"
#include "Zorun_Definitions.h"
#include "Zorun_KeyErrors.h"
#include "Zorun_Value.h"
#include "Zorun_ValueKey.h"

namespace Zorun {

void checkDocumentArguments(const std::string& component, const std::string& operation,
                            const Definitions& definitions, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>* value) {
    // A null value pointer means that the operation takes no value, while a pointer to an empty
    // shared pointer is an error.
    if (!attachment || !key || (value != nullptr && !*value))
        throw ContainerErrors::unexpectedNullValue(component, operation);
    definitions.checkAttachmentRuntimeId(component, operation, attachment->runtimeId());
    key->checkType(component, operation, attachment->typeKey().get());
    if (value != nullptr) (*value)->checkType(component, operation, attachment->documentType().get());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component, operation);
}

}  // namespace Zorun
