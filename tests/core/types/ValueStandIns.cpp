// Stand-ins for the two value operations that the type system calls, defined over
// the test value class while the library holds only their weak placeholders. Delete
// this file when Zorun::Value::copy and Zorun::ValueWriter::write are implemented.

#include "TestValue.h"
#include "Zorun_ValueWriter.h"

namespace Zorun {

std::shared_ptr<Value> Value::copy(const std::shared_ptr<Value>& value) {
    const auto& test = static_cast<const Testing::TestValue&>(*value);
    return Testing::TestValue::make(test.type(), test.representation(), test.content());
}

void ValueWriter::write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeUInt8(static_cast<const Testing::TestValue&>(*value).content());
}

}  // namespace Zorun
