#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_BlobIdCollection.h"

// The commit-state classes zlzorun.CommitState and zlzorun.CommitMutableState as
// Value.collect_blob_ids takes them. Per class: _check is the instance test (1 yes, 0
// no, -1 when the test raises; 0 while the class is not registered); _blobIds is the
// set of blob ids the state an instance holds refers to (the opcodes of every
// evaluation action of a commit state, enabled or not; the program of a mutable state),
// throwing the collector's errors.
int P_Zorun_CommitState_check(PyObject* object);
Zorun::BlobIds P_Zorun_CommitState_blobIds(PyObject* object);
int P_Zorun_CommitMutableState_check(PyObject* object);
Zorun::BlobIds P_Zorun_CommitMutableState_blobIds(PyObject* object);
