#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {
class Type;
class Value;
}  // namespace Zorun

// Failures of element access in containers and null arguments ("ContainerErrors").
// Code -1 reaches Python as KeyError and code -2 as IndexError. Values and types
// passed in must not be null.
namespace Zorun::ContainerErrors {

// Code -2: "container is empty [<context>]."
Error containerIsEmpty(const std::string& component, const std::string& context);

// Code -1: "Key <key representation> not found [<context>]."
Error keyNotFound(const std::string& component, const std::string& context, const std::shared_ptr<Value>& key);

// Code 0: "Unexpected null value [<context>]."
Error unexpectedNullValue(const std::string& component, const std::string& context);

// Code 10: "Try to unwrap empty <type representation> [<context>]."
Error unwrapEmpty(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);

// Code 20: "<value representation> not in container [<context>]."
Error notInContainer(const std::string& component, const std::string& context, const std::shared_ptr<Value>& value);

// Code 30: "Position {<uuid>} not found [<context>]."
Error positionNotFound(const std::string& component, const std::string& context, const UUId& position);

// Code 31: "Position {<uuid>} is ready defined [<context>]."
Error positionAlreadyDefined(const std::string& component, const std::string& context, const UUId& position);

// Code 32: "no element at position {<uuid>} [<context>]."
Error noElementAtPosition(const std::string& component, const std::string& context, const UUId& position);

// Code -2: "Index <index> is out of range [<context>]."
Error indexOutOfRange(const std::string& component, const std::string& context, std::uint64_t index);

// Code -2: "Index (<first>, <second>) is out of range [<context>]."
Error indexPairOutOfRange(const std::string& component, const std::string& context, std::uint64_t first,
                          std::uint64_t second);

}  // namespace Zorun::ContainerErrors
