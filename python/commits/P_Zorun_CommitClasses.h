#pragma once

#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/runtime/P_Zorun_Python.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/commits/Zorun_CommitEvalAction.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitNode.h"
#include "core/commits/Zorun_CommitNodeGrid.h"
#include "core/commits/Zorun_CommitNodeGridBuilder.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitStateTracing.h"
#include "core/commits/Zorun_CommitStoreNotifying.h"
#include "core/commits/Zorun_CommitSynchronizerInfo.h"

#include <memory>

// What the commit-layer classes need of one another: each _new makes a new object of
// the class around the core object (moved in), or returns null with the Python error
// set; each _check is the instance test (1 yes, 0 no, -1 when the test raises) and each
// _held the object an instance holds.
PyObject* P_Zorun_CommitHeader_new(std::shared_ptr<Zorun::CommitHeader>&& header);
PyObject* P_Zorun_CommitEvalAction_new(std::shared_ptr<Zorun::CommitEvalAction>&& action);
PyObject* P_Zorun_Commit_new(std::shared_ptr<Zorun::Commit>&& commit);
PyObject* P_Zorun_CommitData_new(std::shared_ptr<Zorun::CommitData>&& commitData);
int P_Zorun_CommitData_check(PyObject* object);
std::shared_ptr<Zorun::CommitData> P_Zorun_CommitData_held(PyObject* object);
PyObject* P_Zorun_CommitState_new(std::shared_ptr<Zorun::CommitState>&& state);
std::shared_ptr<Zorun::CommitState> P_Zorun_CommitState_held(PyObject* object);
PyObject* P_Zorun_CommitMutableState_new(std::shared_ptr<Zorun::CommitMutableState>&& mutableState);
std::shared_ptr<Zorun::CommitMutableState> P_Zorun_CommitMutableState_held(PyObject* object);
PyObject* P_Zorun_CommitStateTracing_new(std::shared_ptr<Zorun::CommitStateTracing>&& tracing);
PyObject* P_Zorun_CommitDatabasing_new(std::shared_ptr<Zorun::CommitDatabasing>&& databasing);
int P_Zorun_CommitDatabasing_check(PyObject* object);
std::shared_ptr<Zorun::CommitDatabasing> P_Zorun_CommitDatabasing_held(PyObject* object);
PyObject* P_Zorun_CommitDatabase_new(std::shared_ptr<Zorun::CommitDatabase>&& database);
int P_Zorun_CommitDatabase_check(PyObject* object);
std::shared_ptr<Zorun::CommitDatabase> P_Zorun_CommitDatabase_held(PyObject* object);
PyObject* P_Zorun_CommitNode_new(std::shared_ptr<Zorun::CommitNode>&& node);
int P_Zorun_CommitNode_check(PyObject* object);
std::shared_ptr<Zorun::CommitNode> P_Zorun_CommitNode_held(PyObject* object);
PyObject* P_Zorun_CommitNodeGrid_new(std::shared_ptr<Zorun::CommitNodeGrid>&& cell);

// The instance tests of the two state classes (also Value.collect_blob_ids's).
int P_Zorun_CommitState_check(PyObject* object);
int P_Zorun_CommitMutableState_check(PyObject* object);

namespace P_Zorun {

inline constexpr char ValueCommitIdClassName[] = "zlzorun.ValueCommitId";
inline constexpr char CommitStateClassName[] = "zlzorun.CommitState";
inline constexpr char CommitMutableStateClassName[] = "zlzorun.CommitMutableState";
inline constexpr char CommitDatabasingClassName[] = "zlzorun.CommitDatabasing";
inline constexpr char CommitDatabaseClassName[] = "zlzorun.CommitDatabase";

inline Zorun::CommitId heldCommitId(PyObject* object) { return P_Zorun_ValueCommitId_held(object)->id(); }

// "O&" converters: into a Zorun::CommitId, a std::shared_ptr<Zorun::CommitState>, a
// std::shared_ptr<Zorun::CommitMutableState>, a std::shared_ptr<Zorun::CommitDatabasing>,
// a std::shared_ptr<Zorun::CommitDatabase>.
inline constexpr auto commitIdArgument =
    &heldArgument<P_Zorun_ValueCommitId_check, heldCommitId, ValueCommitIdClassName>;
inline constexpr auto commitStateArgument =
    &heldArgument<P_Zorun_CommitState_check, P_Zorun_CommitState_held, CommitStateClassName>;
inline constexpr auto commitMutableStateArgument =
    &heldArgument<P_Zorun_CommitMutableState_check, P_Zorun_CommitMutableState_held, CommitMutableStateClassName>;
inline constexpr auto commitDatabasingArgument =
    &heldArgument<P_Zorun_CommitDatabasing_check, P_Zorun_CommitDatabasing_held, CommitDatabasingClassName>;
inline constexpr auto commitDatabaseArgument =
    &heldArgument<P_Zorun_CommitDatabase_check, P_Zorun_CommitDatabase_held, CommitDatabaseClassName>;

}  // namespace P_Zorun

PyObject* P_Zorun_CommitStoreNotifying_new(std::shared_ptr<Zorun::CommitStoreNotifying>&& notifying);
int P_Zorun_CommitStoreNotifying_check(PyObject* object);
std::shared_ptr<Zorun::CommitStoreNotifying> P_Zorun_CommitStoreNotifying_held(PyObject* object);

// The synchroniser's result records: each new object owns a copy of the record.
PyObject* P_Zorun_CommitSynchronizerInfo_new(const Zorun::CommitSynchronizerInfo& info);
PyObject* P_Zorun_CommitSynchronizerInfoTransmit_new(const Zorun::CommitSynchronizerInfoTransmit& transmit);
