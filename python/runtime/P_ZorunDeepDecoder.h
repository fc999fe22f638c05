#pragma once

#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/registry/Zorun_Definitions.h"

#include <memory>

// The reader of the plain-data form (Value.loads): plain Python data, as
// P_ZorunEncoderDeep writes it in either form, turned back into a value of the type
// the caller names. Composite values are read from native containers only (a wrapped
// mat of the type excepted, and whatever any takes); scalars go through the scalar
// decoders and so accept wrapped scalars too. Wherever a tuple is written any sequence
// is read. Enumeration cases and structure fields are found by name, the concept of a
// key by its runtime id in the definitions. Throws as the typed decoder does
// (P_ZorunDecoder.h); the decode path is back at its entry length afterwards.
namespace P_ZorunDeepDecoder {

using Definitions = Zorun::DefinitionsConst;

// The value of the type read from the object.
std::shared_ptr<Zorun::Value> decode(P_ZorunDecoder::Path& path, PyObject* object,
                                     const std::shared_ptr<Zorun::Type>& type, Definitions definitions);
// The dispatcher on the type's code, called again for every nested level; each level
// of a kind that holds other values counts against the interpreter's recursion limit.
// PanicErrors code 0 (component "P_Zorun.P_ZorunDeepDecoder") for concept, club and
// any_concept.
std::shared_ptr<Zorun::Value> decodeValue(const Definitions& definitions, P_ZorunDecoder::Path& path,
                                          PyObject* object, const std::shared_ptr<Zorun::Type>& type);

}  // namespace P_ZorunDeepDecoder
