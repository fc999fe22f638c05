#pragma once

#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/registry/Zorun_Definitions.h"

#include <memory>

namespace Zorun {
class StreamCodecInstancing;
class StreamReading;
}  // namespace Zorun

// The arguments of the entry points that decode a stored form against a registry: from
// a blob through a codec (blob, definitions, stream_codec_instancing) or from a stream
// (stream_reading, definitions), each checked by class by the argument parser.
namespace P_Zorun {

class BlobDecodeArguments {
public:
    BlobDecodeArguments();

    // Parses the three under the format, "O!O!|O!:<name>" or "O!O!|$O!:<name>" for a
    // keyword-only codec; false with the parser's TypeError set.
    bool parse(PyObject* args, PyObject* kwargs, const char* format);

    // After parsing: the blob object (borrowed), the registry, and the codec given or the
    // process-wide binary codec.
    PyObject* blob() const noexcept { return blob_.object(); }
    Zorun::DefinitionsConst definitions() const;
    std::shared_ptr<Zorun::StreamCodecInstancing> codec() const;

private:
    ClassArgument blob_;
    ClassArgument definitions_;
    ClassArgument codec_;
};

class StreamDecodeArguments {
public:
    StreamDecodeArguments();

    // Parses the two under the format "O!O!:<name>"; false with the parser's TypeError set.
    bool parse(PyObject* args, PyObject* kwargs, const char* format);

    // After parsing: the reader and the registry.
    std::shared_ptr<Zorun::StreamReading> reading() const;
    Zorun::DefinitionsConst definitions() const;

private:
    ClassArgument reading_;
    ClassArgument definitions_;
};

}  // namespace P_Zorun
