#pragma once

#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"

#include <memory>

namespace Zorun {
class Attachment;
class StreamCodecInstancing;
class Type;
}  // namespace Zorun

// What the other classes need of the registry classes. Each _new makes a new object
// of the class around the core object (moved in), or returns null with the Python
// error set when the object cannot be made or the class is not registered; each _type
// is the registered class (null while it is not registered), against which arguments
// are checked; each _held is the core object an instance holds.

// zlzorun.DefinitionsConst: a read-only view of a registry.
PyObject* P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst&& definitions);
PyTypeObject* P_Zorun_DefinitionsConst_type() noexcept;
Zorun::DefinitionsConst P_Zorun_DefinitionsConst_held(PyObject* object);
// Takes the module's zlzorun.DefinitionsConst into this copy's class slot (for the test
// module's copy of the binding); 1, or 0 with the Python error set.
int P_Zorun_DefinitionsConst_adopt(PyObject* module);

// zlzorun.Definitions: a writable registry. _check is the instance test (1 yes, 0 no,
// -1 when the test raises).
PyObject* P_Zorun_Definitions_new(std::shared_ptr<Zorun::Definitions>&& definitions);
int P_Zorun_Definitions_check(PyObject* object);
std::shared_ptr<Zorun::Definitions> P_Zorun_Definitions_held(PyObject* object);

// zlzorun.DefinitionsCollector.
PyObject* P_Zorun_DefinitionsCollector_new(std::shared_ptr<Zorun::DefinitionsCollector>&& collector);
PyTypeObject* P_Zorun_DefinitionsCollector_type() noexcept;
std::shared_ptr<Zorun::DefinitionsCollector> P_Zorun_DefinitionsCollector_held(PyObject* object);

// zlzorun.DefinitionsExtendInfo: the new object takes the six collections of the
// record, which is left empty.
PyObject* P_Zorun_DefinitionsExtendInfo_new(Zorun::DefinitionsExtendInfo& info);

// The codec of the keyword-only stream_codec_instancing argument with which registries
// are encoded and decoded: the given one, or the process-wide token-binary codec when
// the argument was left out.
P_Zorun::ClassArgument P_Zorun_DefinitionsCodecArgument();
std::shared_ptr<Zorun::StreamCodecInstancing> P_Zorun_DefinitionsCodec(const P_Zorun::ClassArgument& codec);

// The lookups' results: the wrapped type or attachment, or None for an empty pointer.
PyObject* P_Zorun_wrapTypeOrNone(const std::shared_ptr<Zorun::Type>& type);
PyObject* P_Zorun_AttachmentOrNone(std::shared_ptr<Zorun::Attachment>&& attachment);
