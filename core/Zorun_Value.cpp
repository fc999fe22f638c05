#include "Zorun_Value.h"

#include "Zorun_PanicErrors.h"
#include "Zorun_Type.h"

// Until the value classes exist no type code has a branch here, so the default value
// and the copy of every value report the panic of an unhandled type. Both are weak
// definitions: the value classes replace this file, and the tests of the type system
// give stand-ins of their own.

namespace Zorun {

namespace {
const std::string ValuePlaceholderComponent = "Zorun.Value";
}

__attribute__((weak)) std::shared_ptr<Value> Value::create(const std::shared_ptr<Type>& type) {
    throw PanicErrors::unhandledType(ValuePlaceholderComponent, "create", type);
}

__attribute__((weak)) std::shared_ptr<Value> Value::copy(const std::shared_ptr<Value>& value) {
    throw PanicErrors::unhandledType(ValuePlaceholderComponent, "copy", value->type());
}

}  // namespace Zorun
