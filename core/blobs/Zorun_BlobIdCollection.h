#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/paths/Zorun_ValueOpcode.h"

#include <memory>
#include <set>

namespace Zorun {

class CommitMutableState;
class CommitState;
class Path;
class Type;
class Value;
class ValueProgram;

// The blob ids that values, paths, opcodes and programs refer to. Each collection is
// an ordered set (by the ids' bytes) without the invalid id. The walks only read, raise
// no error of their own, and skip every container whose element (or key) type cannot
// hold a blob id, so that a large vector of numbers costs one type test.

using BlobIds = std::set<BlobId>;

// Whether a value of the type can hold a blob id: blob_id and any; an optional,
// vector, set or xarray of such an element; a map whose key or element can; a tuple,
// variant or structure of which a member or field can. Blobs hold bytes, not ids.
bool useBlobId(const std::shared_ptr<const Type>& type);
bool useBlobId(const Type& type);

// The ids inside the value.
BlobIds collectBlobIds(const std::shared_ptr<const Value>& value);
// The ids inside the values of the path's components (only key and entry steps can
// hold some).
BlobIds collectBlobIds(const std::shared_ptr<const Path>& path);
// The ids inside the paths and values of the opcodes; the positions of the xarray
// opcodes are UUIDs.
BlobIds collectBlobIds(const ValueOpcodes& opcodes);
// The ids of all the program's opcodes.
BlobIds collectBlobIds(const std::shared_ptr<const ValueProgram>& program);
// The ids of the opcodes of the pending mutations.
BlobIds collectBlobIds(const std::shared_ptr<const CommitMutableState>& mutableState);
// The ids of the programs of every eval action of the state, disabled ones included.
BlobIds collectBlobIds(const std::shared_ptr<const CommitState>& state);

// Inserts the ids inside the value into the set (the invalid id included); the walk
// behind every collection.
void collectBlobIdsInto(BlobIds& ids, const Value& value);

}  // namespace Zorun
