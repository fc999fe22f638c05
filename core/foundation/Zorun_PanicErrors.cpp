/*
 * Builds errors for states that the code holds to be impossible and returns them for the caller to
 * throw. The public functions turn a type, type code or opcode type into words, and one helper
 * adds the frame shared by all messages.
 */
#include "core/foundation/Zorun_PanicErrors.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/types/Zorun_Type.h"

namespace Zorun::PanicErrors {

namespace {
const std::string Domain = "PanicErrors";

Error panicError(const std::string& component, const std::string& context, std::int64_t code,
                 const std::string& text) {
    return Error(component, Domain, code, "Panic: " + text + " [" + context + "].");
}
}  // namespace

// Dereferences type without a check, so it must not be null.
Error unhandledType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return panicError(component, context, 0, "unhandled type " + type->representation());
}

Error unhandledTypeCode(const std::string& component, const std::string& context, TypeCode typeCode) {
    return panicError(component, context, 1, "unhandled type code " + dataTypeName(typeCode));
}

Error unhandledOpcodeType(const std::string& component, const std::string& context, std::uint8_t opcodeType) {
    // std::to_string promotes the byte to int, so 7 reads as "7" and not as a control character.
    return panicError(component, context, 2, "unhandled opcode type " + std::to_string(opcodeType));
}

Error panic(const std::string& component, const std::string& context, const std::string& message) {
    return panicError(component, context, 10, message);
}

}  // namespace Zorun::PanicErrors
