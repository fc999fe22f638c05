#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/types/Zorun_TypeCode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {
class Type;
}

// States the code treats as impossible ("PanicErrors").
namespace Zorun::PanicErrors {

// Code 0: "Panic: unhandled type <type representation> [<context>]."
Error unhandledType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);

// Code 1: "Panic: unhandled type code <keyword, or ???> [<context>]."
Error unhandledTypeCode(const std::string& component, const std::string& context, TypeCode typeCode);

// Code 2: "Panic: unhandled opcode type <number> [<context>]."
Error unhandledOpcodeType(const std::string& component, const std::string& context, std::uint8_t opcodeType);

// Code 10: "Panic: <message> [<context>]."
Error panic(const std::string& component, const std::string& context, const std::string& message);

}  // namespace Zorun::PanicErrors
