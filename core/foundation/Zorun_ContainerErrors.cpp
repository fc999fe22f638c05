/*
 * Builds the errors for failed container operations and returns them, leaving it to the caller to
 * throw or pass them on. Each public function words its own problem and picks a code, and
 * containerError adds the shared domain and the context. Codes are not unique: -2 means an empty
 * container as well as a bad index, so only the text tells these apart.
 */
#include "core/foundation/Zorun_ContainerErrors.h"

#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_Value.h"

namespace Zorun::ContainerErrors {

namespace {
const std::string Domain = "ContainerErrors";

// Adds the bracketed context and the full stop, so callers pass text without either: "container is
// empty" with context "at" becomes "container is empty [at]."
Error containerError(const std::string& component, const std::string& context, std::int64_t code,
                     const std::string& text) {
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error containerIsEmpty(const std::string& component, const std::string& context) {
    return containerError(component, context, -2, "container is empty");
}

// The key is dereferenced for its text, so it must not be null.
Error keyNotFound(const std::string& component, const std::string& context, const std::shared_ptr<Value>& key) {
    return containerError(component, context, -1, "Key " + key->representation() + " not found");
}

Error unexpectedNullValue(const std::string& component, const std::string& context) {
    return containerError(component, context, 0, "Unexpected null value");
}

Error unwrapEmpty(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return containerError(component, context, 10, "Try to unwrap empty " + type->representation());
}

Error notInContainer(const std::string& component, const std::string& context, const std::shared_ptr<Value>& value) {
    return containerError(component, context, 20, value->representation() + " not in container");
}

Error positionNotFound(const std::string& component, const std::string& context, const UUId& position) {
    return containerError(component, context, 30, "Position " + position.representation() + " not found");
}

Error positionAlreadyDefined(const std::string& component, const std::string& context, const UUId& position) {
    return containerError(component, context, 31, "Position " + position.representation() + " is ready defined");
}

Error noElementAtPosition(const std::string& component, const std::string& context, const UUId& position) {
    return containerError(component, context, 32, "no element at position " + position.representation());
}

// The index is unsigned: a caller's -1 converted to it reads as 18446744073709551615 in the text.
Error indexOutOfRange(const std::string& component, const std::string& context, std::uint64_t index) {
    return containerError(component, context, -2, "Index " + std::to_string(index) + " is out of range");
}

// Shows both indexes, as in "Index (3, 7) is out of range", without saying which one failed.
Error indexPairOutOfRange(const std::string& component, const std::string& context, std::uint64_t first,
                          std::uint64_t second) {
    return containerError(component, context, -2,
                          "Index (" + std::to_string(first) + ", " + std::to_string(second) + ") is out of range");
}

}  // namespace Zorun::ContainerErrors
