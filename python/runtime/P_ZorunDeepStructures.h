#pragma once

#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_ValueVector.h"

#include <memory>

// The deep decoder's reading of an exact list into a vector of structures (of at most
// ValueStructureArena::MaximumFields fields): the structures are built side by side
// in an arena, as the value reader builds them, and the numbers of their vectors of
// numbers side by side in a number arena. An element takes that way when it is an exact dict of exactly the
// fields in field order; a field value when it is a native object of the field's kind
// (exact int or float for a number, True or False, exact str, an exact list of such
// numbers). Every other element and field value goes through decodeElement under the
// steps the plain reading gives it, so the results, errors and decode path are those
// of P_ZorunDecoding::readVector with readStructure.
namespace P_ZorunDeepStructures {

// Whether readStructureList takes vectors of the type.
bool takes(const Zorun::TypeVector& type) noexcept;

std::shared_ptr<Zorun::ValueVector> readStructureList(P_ZorunDecoding::Path& path, PyObject* list,
                                                      const std::shared_ptr<Zorun::TypeVector>& type,
                                                      const P_ZorunDecoding::ElementDecoder& decodeElement);

}  // namespace P_ZorunDeepStructures
