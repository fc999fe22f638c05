#include "Zorun_ValueWriter.h"

#include "Zorun_PanicErrors.h"
#include "Zorun_Type.h"

// Until the value classes exist no type code has a branch here, so writing any value
// reports the panic of an unhandled type. The definition is weak: the value writer
// replaces this file, and the tests of the type system give a stand-in of their own.

namespace Zorun {

namespace {
const std::string ValueWriterPlaceholderComponent = "Zorun.ValueWriter";
}

__attribute__((weak)) void ValueWriter::write(const std::shared_ptr<Value>& value,
                                              const std::shared_ptr<StreamWriting>&) {
    throw PanicErrors::unhandledType(ValueWriterPlaceholderComponent, "writeValue", value->type());
}

}  // namespace Zorun
