#pragma once

#include "Zorun_StreamWriting.h"
#include "Zorun_Value.h"

#include <memory>

namespace Zorun {

// Writes values in their binary form, recursively, through any stream writer.
class ValueWriter {
public:
    // Writes the binary form of the value (never null) into the stream; the stream's
    // errors pass through and what was written before stays written.
    static void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream);
};

}  // namespace Zorun
