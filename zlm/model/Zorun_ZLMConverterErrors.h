#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ZLMLiteralDomain.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <string>

// Errors of the conversions around ZLM definitions ("ZLMConverterErrors"): from parse
// nodes into definitions and between definitions and the run-time registry. Each
// builder returns the error for its caller to throw; the message ends with
// " [<context>].".
namespace Zorun::ZLMConverterErrors {

// Code 0: "unsupported type <type> [<context>]."
Error unsupportedType(const std::string& component, const std::string& context, const std::string& type);
// Code 1: "unsupported attachment key type <type> [<context>]."
Error unsupportedAttachmentKeyType(const std::string& component, const std::string& context,
                                   const std::string& type);
// Code 10: "expected literal domain <expected name>,  got <actual name> [<context>]."
// (two blanks after the comma; domain names as literalDomainName gives them).
Error unexpectedLiteralDomain(const std::string& component, const std::string& context, ZLMLiteralDomain actual,
                              ZLMLiteralDomain expected);
// Code 11: "the literal <literal> is not a literal value [<context>]."
Error notALiteralValue(const std::string& component, const std::string& context, const std::string& literal);
// Code 12: "the literal <literal> is not a literal list [<context>]."
Error notALiteralList(const std::string& component, const std::string& context, const std::string& literal);
// Code 13: "expected a literal list of length <expected>, got <actual> <literal> [<context>]."
Error wrongListLength(const std::string& component, const std::string& context, const std::string& literal,
                      std::uint64_t actual, std::uint64_t expected);
// Code 12 as well: "the typeName <type name representation> is not resolved [<context>]."
Error typeNameNotResolved(const std::string& component, const std::string& context, const TypeName& typeName);

}  // namespace Zorun::ZLMConverterErrors
