#pragma once

#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"

#include <memory>

namespace Zorun {
class Definitions;
}  // namespace Zorun
#include <thread>
#include <vector>

// Starts threads the interpreter does not know, which each run work(thread, shared)
// and then drop their copy of shared; the caller's copy is dropped while they run, so
// the last copy goes on a worker. The interpreter lock is released throughout.
// Returns None, or null with the Python error set when a thread cannot be started.
template <typename Shared, typename Work>
PyObject* runOnUnknownThreads(std::shared_ptr<Shared> shared, int threads, const Work& work) {
    PyThreadState* const state = PyEval_SaveThread();
    try {
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([thread, &work, shared]() mutable {
                work(thread, *shared);
                shared.reset();
            });
        }
        shared.reset();
    } catch (...) {
        PyEval_RestoreThread(state);
        P_Zorun::setErrorFromCurrentException();
        return nullptr;
    }
    PyEval_RestoreThread(state);
    Py_RETURN_NONE;
}

// Takes the pending Python error: the exception object (a new reference), or None
// when nothing was pending.
PyObject* takePendingException();

// The parts of the test module, each adding its functions or classes to it.

// The value classes written so far, stand-ins for the others, is_same and
// type_representation; 1, or 0 with the Python error pending.
int addTestingValueClasses(PyObject* module);

// The stream classes and zlzorun.SharedMemory, over this module's value classes; 1, or
// 0 with the Python error pending.
int addTestingStreamClasses(PyObject* module);

// The hooks onto the conversions over a table of test types; 1, or 0 with the Python
// error pending.
int addTestingConversionFunctions(PyObject* module);

// The registry of the test types (their concepts, enumerations and structures).
std::shared_ptr<const Zorun::Definitions> testingDefinitions();

// The path classes, registered as they are, and definitions(), a
// zlzorun.DefinitionsConst holding the registry of the test types; 1, or 0 with the
// Python error pending.
int addTestingPathClasses(PyObject* module);

// The opcode classes, zlzorun.ValueOpcode, the program and trace classes,
// zlzorun.Attachment and the makers of opcodes, programs and traces; 1, or 0 with the
// Python error pending.
int addTestingOpcodeClasses(PyObject* module);

// zlzorun.AttachmentGetting over a store of documents in memory, the key helper and
// namer classes over it, and key_store(); 1, or 0 with the Python error pending.
int addTestingKeyClasses(PyObject* module);

// mutating_store, mutation_log and function_pool, which make objects of the zlzorun
// module's zlzorun.AttachmentMutating and zlzorun.AttachmentFunctionPool; 1, or 0 with
// the Python error pending.
int addTestingAttachmentClasses(PyObject* module, PyObject* zlzorun);

// log_from_threads, print_from_threads, log_with_pending_error and
// lock_taking_allocator; 1, or 0 with the Python error pending.
int addTestingLoggingFunctions(PyObject* module);

// notify_all, notify_from_threads, hold_notifier, notify_held and
// notify_with_pending_error over the store notification bridge; 1, or 0 with the
// Python error pending.
int addTestingNotifyingFunctions(PyObject* module);

// zlm_reference, zlm_keyword, zlm_composite, zlm_literal_value, zlm_literal_list,
// zlm_wrap_unknown and zlm_same_core, the makers of the definition-language model's
// type expressions and literals, which are made as objects of the classes of the
// zlzorun module given; 1, or 0 with the Python error pending.
int addTestingZLMFunctions(PyObject* module, PyObject* zlzorun);

// blob_getting, blob_stream, blob_stream_write, blob_stream_close and blob_data, the
// makers of the blob records and of a blob store in memory, whose objects are of the
// classes of the zlzorun module given; 1, or 0 with the Python error pending.
int addTestingBlobFunctions(PyObject* module, PyObject* zlzorun);

// database_peer, database_peer_fail_on, database_peer_received and database_peer_stop
// over the fixture database server, and set_remote_walk_way; 1, or 0 with the Python
// error pending.
int addTestingRemoteFunctions(PyObject* module);

// ServiceRemotePeer, the test provider of a remote service; 1, or 0 with the Python
// error pending.
int addTestingServicePeer(PyObject* module);
