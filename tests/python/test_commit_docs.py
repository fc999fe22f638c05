"""The text signatures and doc summaries of the commit-layer classes, as help() shows
them, and the class docs."""
import pytest

import zlzorun as z

METHODS = [
    ('CommitDatabase', 'create_in_memory', '($module)', "Create a database in memory."),
    ('CommitDatabase', 'create', '($module, file_path, *, documentation=None)', "Create a database."),
    ('CommitDatabase', 'is_compatible', '($module, file_path)', "Return True if the SQL schema contains the required tables."),
    ('CommitDatabase', 'open', '($module, file_path, readonly=False)', "Open a database."),
    ('CommitDatabase', 'commit_databasing', '($self)', "Return the CommitDatabasing interface."),
    ('CommitDatabase', 'in_memory', '($self)', "Return True if the database is in memory."),
    ('CommitDatabase', 'close', '($self)', "Close the database."),
    ('CommitDatabase', 'is_closed', '($self)', "Return True is the database is closed."),
    ('CommitDatabase', 'path', '($self)', "Return the path."),
    ('CommitDatabase', 'codec_name', '($self)', "Return the name of the codec."),
    ('CommitDatabase', 'uuid', '($self)', "Return the uuid."),
    ('CommitDatabase', 'documentation', '($self)', "Return the documentation."),
    ('CommitDatabase', 'stream_codec_instancing', '($self)', "Return the StreamCodecInstancing interface used to encode the binary\ndata."),
    ('CommitDatabase', 'definitions', '($self)', "Return the definitions."),
    ('CommitDatabase', 'extend_definitions', '($self, other)', "Extend the definitions."),
    ('CommitDatabase', 'definitions_hexdigest', '($self)', "Return the hexdigest of the definitions."),
    ('CommitDatabase', 'commit_mutations', '($self, label, commit_mutable_state)', "Create a new commit and return the commit_id."),
    ('CommitDatabase', 'merge_commit', '($self, label, parent_commit_id, merged_commit_id)', "Return the commit_id of the new commit that merges another commit."),
    ('CommitDatabase', 'enable_commit', '($self, label, parent_commit_id, enabled_commit_id)', "Return the commit_id of the new commit that enables another commit."),
    ('CommitDatabase', 'disable_commit', '($self, label, parent_commit_id, disabled_commit_id)', "Return the commit_id of a new commit that disables another commit."),
    ('CommitDatabase', 'reduce_heads', '($self)', "Reduce to a single head by iteratively merging heads, starting from the\nlast_commit_id and return the new commit_id or None."),
    ('CommitDatabase', 'delete_commit', '($self, commit_id)', "Delete a commit.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('CommitDatabase', 'reset_commits', '($self)', "Remove all commits except the first one.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('Commit', 'header', '($self)', "Return the header."),
    ('Commit', 'program', '($self)', "Return the program or None"),
    ('CommitData', 'header', '($self)', "Return the header."),
    ('CommitData', 'data', '($self)', "Return the blob of the encoded opcodes."),
    ('CommitData', 'opcodes', '($self, stream_codec_instancing, definitions)', "Return the list of opcodes."),
    ('CommitData', 'blob_ids', '($self, stream_codec_instancing, definitions)', "Return the set of blob_id referenced by the opcodes."),
    ('CommitData', 'sort', '($module, commit_datas)', "Return the list of CommitDatas topologically sorted."),
    ('CommitDatabase', 'commit_ids', '($self)', "Return a set of commit_id for all available commits."),
    ('CommitDatabase', 'head_commit_ids', '($self)', "Return a set of commit_id for the available heads."),
    ('CommitDatabase', 'children_commit_ids', '($self, commit_id)', "Return a set of commit_id for the children of the commit."),
    ('CommitDatabase', 'nephew_commit_ids', '($self, commit_id)', "Return a set of commit_id for the nephew of the commit."),
    ('CommitDatabase', 'first_commit_id', '($self)', "Return the commit_id of the first commit or None."),
    ('CommitDatabase', 'last_commit_id', '($self)', "Return the commit_id of the last commit or None."),
    ('CommitDatabase', 'forward', '($self, commit_id)', "Return the commit_id of the uniq head or fast_forward."),
    ('CommitDatabase', 'fast_forward', '($self, commit_id)', "Return the commit_id of the most plausible head."),
    ('CommitDatabase', 'commit_exists', '($self, commit_id)', "Return True if the commit exists."),
    ('CommitDatabase', 'commit_header', '($self, commit_id)', "Return the header associated with the commit."),
    ('CommitDatabase', 'commit', '($self, commit_id)', "Return the commit."),
    ('CommitDatabase', 'initial_state', '($self)', "Return the initial state without any mutations."),
    ('CommitDatabase', 'state', '($self, commit_id)', "Return a new state for a commit."),
    ('CommitDatabase', 'is_mergeable', '($self, parent_commit_id, merged_commit_id)', "Return True if a merge is valid."),
    ('CommitDatabase', 'enabled_by_commit_id', '($self, commit_id)', "Return a dict[ValueCommitId, bool]."),
    ('CommitDatabase', 'blob_getting', '($self)', "Return the BlobGetting interface."),
    ('CommitDatabase', 'blob_statistics', '($self)', "Return the statistics for blobs."),
    ('CommitDatabase', 'blob_ids', '($self)', "Return the set of blob_id of all available blobs."),
    ('CommitDatabase', 'blob', '($self, blob_id)', "Return a blob or None."),
    ('CommitDatabase', 'blob_info', '($self, blob_id)', "Return the information of the blob."),
    ('CommitDatabase', 'blob_infos', '($self, blob_ids)', "Return a list of BlobInfo."),
    ('CommitDatabase', 'create_blob', '($self, blob_layout, blob)', "Compute and return the blob_id for a blob and the layout."),
    ('CommitDatabase', 'create_blob_from_buffer', '($self, buffer)', "Compute and return the blob_id for a object implementing the buffer protocol."),
    ('CommitDatabase', 'blob_stream_create', '($self, blob_layout, size)', "Return a stream to fill a blob."),
    ('CommitDatabase', 'blob_stream_append', '($self, blob_stream, blob)', "Append the blob to the stream."),
    ('CommitDatabase', 'blob_stream_close', '($self, blob_stream)', "Return the computed blob_id and close the stream."),
    ('CommitDatabase', 'read_blob', '($self, blob_id, size, offset)', "Return a region of the blob."),
    ('CommitDatabasing', 'close', '($self)', "Close the connection."),
    ('CommitDatabasing', 'is_closed', '($self)', "Return True is the connection to the database is closed."),
    ('CommitDatabasing', 'begin_transaction', "($self, mode='Deferred')", "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."),
    ('CommitDatabasing', 'commit', '($self)', "Commit the transaction."),
    ('CommitDatabasing', 'rollback', '($self)', "Roll back the transaction."),
    ('CommitDatabasing', 'in_transaction', '($self)', "Return True if a transaction is running."),
    ('CommitDatabasing', 'data_version', '($self)', "Return the data version."),
    ('CommitDatabasing', 'path', '($self)', "Return the path."),
    ('CommitDatabasing', 'codec_name', '($self)', "Return the name of the codec."),
    ('CommitDatabasing', 'uuid', '($self)', "Return the uuid."),
    ('CommitDatabasing', 'documentation', '($self)', "Return the documentation."),
    ('CommitDatabasing', 'definitions', '($self)', "Return the definitions."),
    ('CommitDatabasing', 'extend_definitions', '($self, other)', "Extend the definitions."),
    ('CommitDatabasing', 'definitions_hexdigest', '($self)', "Return the hexdigest of the definitions."),
    ('CommitDatabasing', 'blob_statistics', '($self)', "Return the statistics for blobs."),
    ('CommitDatabasing', 'blob_ids', '($self)', "Return a set of blob_id for all available blobs."),
    ('CommitDatabasing', 'blob_info', '($self, blob_id)', "Return the information of a blob."),
    ('CommitDatabasing', 'blob_infos', '($self, blob_ids)', "Return a list of BlobInfo."),
    ('CommitDatabasing', 'blob', '($self, blob_id)', "Return a blob or None."),
    ('CommitDatabasing', 'create_blob', '($self, blob_id, blob_layout, blob)', "Create a blob."),
    ('CommitDatabasing', 'blob_stream_create', '($self, blob_layout, size)', "Return the uuid of the stream."),
    ('CommitDatabasing', 'blob_stream_write', '($self, stream_id, blob, offset)', "Write a region of the blob."),
    ('CommitDatabasing', 'blob_stream_close', '($self, stream_id, blob_id)', "Close the stream."),
    ('CommitDatabasing', 'blob_stream_delete', '($self, stream_id)', "Delete the stream."),
    ('CommitDatabasing', 'create_zero_blob', '($self, blob_id, blob_layout, size)', "Return the True if the blob was created."),
    ('CommitDatabasing', 'write_blob', '($self, blob_id, blob, offset)', "Write a blob at offset."),
    ('CommitDatabasing', 'freeze_blob', '($self, blob_id)', "Return True if the blob was frozen."),
    ('CommitDatabasing', 'read_blob', '($self, blob_id, size, offset)', "Return the blob at offset."),
    ('CommitDatabasing', 'unknown_blob_ids', '($self, blob_ids)', "Return a set of blob_id for all unknown blobId found in blob_ids."),
    ('CommitDatabasing', 'blob_datas', '($self, blob_ids)', "Return a list of BlobData."),
    ('CommitDatabasing', 'create_blobs', '($self, blob_datas)', "Create blobs from a list of BlobDatas and return a set of blob_id."),
    ('CommitDatabasing', 'commit_ids', '($self)', "Return the set of commit_ids."),
    ('CommitDatabasing', 'head_commit_ids', '($self)', "Return the set of commit_id for the heads."),
    ('CommitDatabasing', 'children_commit_ids', '($self, commit_id)', "Return the set of commit_id for the children of the commit."),
    ('CommitDatabasing', 'nephew_commit_ids', '($self, commit_id)', "Return the set of commit_id for the nephew of the commit."),
    ('CommitDatabasing', 'first_commit_id', '($self)', "Return the commit_id of the first commit or None."),
    ('CommitDatabasing', 'last_commit_id', '($self)', "Return the commit_id of the last commit or None."),
    ('CommitDatabasing', 'commit_exists', '($self, commit_id)', "Return True if the commit exists."),
    ('CommitDatabasing', 'commit_header', '($self, commit_id)', "Return the header of the commit associated with the commit_id."),
    ('CommitDatabasing', 'create_commit_data', '($self, commit_data)', "Create a commit if not present or return False."),
    ('CommitDatabasing', 'commit_data', '($self, commit_id)', "Return a CommitData or None."),
    ('CommitDatabasing', 'commit_datas', '($self, commit_ids=None)', "Return the list of CommitData."),
    ('CommitDatabasing', 'delete_commit', '($self, commit_id)', "Delete a commit.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('CommitDatabasing', 'reset_commits', '($self)', "Remove all commits except the first one.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('CommitDatabasing', 'sync_data', '($self, commit_ids)', "Return a CommitSyncData."),
    ('CommitMutableState', 'commit_state', '($self)', "Return the CommitState."),
    ('CommitMutableState', 'mutations', '($self)', "Return the program for the current mutations."),
    ('CommitMutableState', 'attachment_mutating', '($self)', "Return the attachmentMutating interface."),
    ('CommitMutableState', 'attachment_getting', '($self)', "Return the AttachmentGetting interface."),
    ('CommitHeader', 'commit_id', '($self)', "Return the commit_id of the commit."),
    ('CommitHeader', 'parent_commit_id', '($self)', "Return the commit_id of the parent commit."),
    ('CommitHeader', 'timestamp', '($self)', "Return the timestamp."),
    ('CommitHeader', 'label', '($self)', "Return the label."),
    ('CommitHeader', 'commit_type', '($self)', "Return the type ('Mutations', 'Disable', 'Enable' or 'Merge')."),
    ('CommitHeader', 'target_commit_id', '($self)', "Return the commit_id of the target commit."),
    ('CommitEvalAction', 'program', '($self)', "Return the program."),
    ('CommitEvalAction', 'header', '($self)', "Return the header of the commit."),
    ('CommitEvalAction', 'enabled', '($self)', "Return True if the commit is enabled."),
    ('CommitState', 'commit_id', '($self)', "Return the identifier of the commit."),
    ('CommitState', 'definitions', '($self)', "Return the definitions."),
    ('CommitState', 'eval_actions', '($self)', "Return a list of CommitEvalAction."),
    ('CommitState', 'attachment_getting', '($self)', "Return the AttachmentGetting interface."),
    ('CommitState', 'traced_opcodes', '($self)', "Return the list of opcodes from the commit trace."),
    ('CommitState', 'cache_requests', '($self)', "Return the count of value requested."),
    ('CommitState', 'cache_hits', '($self)', "Return the count of value return from the cache."),
    ('CommitState', 'cache_hit_rate', '($self)', "Return the cache hit rate."),
    ('CommitStateTracing', 'trace', '($self, attachment, key)', "Return an CommitStateTrace associated with the key in the\nattachment."),
    ('CommitStateTrace', 'attachment', '($self)', "Return the attachment."),
    ('CommitStateTrace', 'key', '($self)', "Return the key."),
    ('CommitStateTrace', 'value', '($self)', "Return the value."),
    ('CommitStateTrace', 'programs', '($self)', "Return the list of programs."),
    ('CommitStateTraceProgram', 'header', '($self)', "Return the commit header or None."),
    ('CommitStateTraceProgram', 'trace', '($self)', "Return the trace."),
    ('CommitSyncData', 'codec_name', '()', "Return the name of the codec."),
    ('CommitSyncData', 'definitions_hexdigest', '()', "Return the hexdigest of the definitions."),
    ('CommitSyncData', 'commit_datas', '()', "Return the list of CommitData."),
    ("CommitDatabaseSQLite", "sqlite", "($self)", "Return a SQLite."),
    ("CommitDatabaseSQLite", "is_compatible", "($module, file_path)",
     "Return True if the SQL schema contains the required tables."),
    ("CommitDatabaseSQLite", "create_in_memory", "($module)", "Create a database in memory."),
    ("CommitDatabaseSQLite", "create", "($module, file_path, *, documentation=None)", "Create a database."),
    ("CommitDatabaseSQLite", "open", "($module, file_path, readonly=False)", "Open a database."),
    ("CommitDatabaseSQLite", "commit_databasing", "($self)", "Return the CommitDatabasing interface."),
    ("CommitDatabaseSQLite", "close", "($self)", "Close the database."),
    ("CommitDatabaseSQLite", "is_closed", "($self)", "Return True if the database is closed."),
    ("CommitDatabaseSQLite", "begin_transaction", "($self)", "Create a transaction to boost the creation of many blobs."),
    ("CommitDatabaseSQLite", "commit", "($self)", "Commit the transaction."),
    ("CommitDatabaseSQLite", "rollback", "($self)", "Roll back the transaction."),
    ("CommitDatabaseSQLite", "in_transaction", "($self)", "Return True if a transaction is running."),
    ("CommitSynchronizer", "source", "($self)", "Return the CommitDatabasing interface for the source."),
    ("CommitSynchronizer", "target", "($self)", "Return the CommitDatabasing interface for the target."),
    ("CommitSynchronizer", "mode", "($self)", "Return the mode."),
    ("CommitSynchronizer", "size_of_packed_blobs", "($self)",
     "Return the size of the blob used to pack smaller blobs together."),
    ("CommitSynchronizer", "sync", "($self, logging=None)", "Synchronize the content of the source and the target."),
    ("CommitSynchronizerInfo", "need_transmit", "($self)",
     "Return True if the synchronization requires exchanging data."),
    ("CommitSynchronizerInfo", "fetch", "($self)", "Return information for fetched resources."),
    ("CommitSynchronizerInfo", "push", "($self)", "Return information for pushed resources."),
    ("CommitSynchronizerInfo", "updated_definitions", "($self)", "Return True if the definitions has updated."),
    ("CommitSynchronizerInfoTransmit", "extend_info", "($self)", "Return the information to extend."),
    ("CommitSynchronizerInfoTransmit", "commits", "($self)", "Return the number of commits fetched."),
    ("CommitSynchronizerInfoTransmit", "commit_bytes", "($self)", "Return the number of commit bytes fetched."),
    ("CommitSynchronizerInfoTransmit", "blobs", "($self)", "Return the number of blobs."),
    ("CommitSynchronizerInfoTransmit", "blob_bytes", "($self)", "Return the number of bytes for blobs."),
    ("CommitNode", "build", "(commit_database)", "Create and return the DAG of commit."),
    ("CommitNode", "header", "($self)", "Return the header."),
    ("CommitNode", "children", "($self)", "Return the list of childs."),
    ("CommitNodeGrid", "header", "($self)", "Return the header."),
    ("CommitNodeGrid", "parent", "($self)", "Return the parent or None."),
    ("CommitNodeGrid", "row", "($self)", "Return the row."),
    ("CommitNodeGrid", "column", "($self)", "Return the column."),
    ("CommitNodeGrid", "children", "($self)", "Return the list of childs."),
    ("CommitNodeGrid", "commit_id", "($self)", "Return the commitId."),
    ("CommitNodeGrid", "has_children", "($self)", "Return true if the node have children."),
    ("CommitNodeGrid", "child_count", "($self)", "Return the number of children."),
    ("CommitNodeGridBuilder", "build", "(commit_node)", "Create and return the builder."),
    ("CommitNodeGridBuilder", "root", "($self)", "Return the root node or None."),
    ("CommitNodeGridBuilder", "row_max", "($self)", "Return the max index for row."),
    ("CommitNodeGridBuilder", "column_max", "($self)", "Return the max index for a column."),
    ("CommitNodeGridBuilder", "nodes", "($self)", "Return a dict[uuid, CommitNodeGrid]."),
]

# Methods whose summary the classes choose themselves: the signature only.
SIGNATURES_ONLY = [
    ("CommitDatabase", "is_ancestor", "($self, commit_id, descendant_id)"),
    ("CommitState", "commit_state_tracing", "($self)"),
    ("CommitState", "cache_preload", "($self)"),
    ("CommitMutableState", "commit_state_tracing", "($self)"),
]

CLASS_DOCS = {
    "CommitHeader": "A class used to represent the header of a commit.\n\nNote: Not directly instantiable.\n",
    "CommitEvalAction": "A class used by the evaluator to reconstruct a value by executing mutation\nopcodes.\n\n"
                        "Note: Not directly instantiable.\n",
    "Commit": "A class used to represent a commit.\n\nNote: Not directly instantiable.\n",
    "CommitData": "A class used to represent data associated with a commit during the\nsynchronization of two "
                  "databases.\n\nNote: Not directly instantiable.\n",
    "CommitState": "A class used to represent data at a specific commit. Use the attachmentGetting\ninterface to "
                   "retrieve value by key from attachments.",
    "CommitStateTracing": "An interface used to trace a value (aka document).\n\nNote: Not directly instantiable.\n",
    "CommitStateTrace": "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n",
    "CommitStateTraceProgram": "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n",
    "CommitDatabasing": "An interface used to abstract the implementation of the persistence layer for a\nCommit "
                        "database. This is a low-level interface (a driver) and requires a deep\nunderstanding of "
                        "Commit to be used correctly.\n\nNote: Not directly instantiable.\n",
    "CommitDatabaseSQLite": "A low-level class used to represent the database based on SQLite3 through the\n"
                            "CommitDatabasing interface. Use the high-level static factory method\n"
                            "CommitDatabase.create(...) or CommitDatabase.open(...).\n\nNote: Not directly instantiable.\n",
    "CommitSyncData": "A class used to represent data exchanged during the synchronization of two\ndatabases.\n\n"
                      "Note: Not directly instantiable.\n",
    "CommitSynchronizerInfo": "A class used to represent data exchanged during the synchronization of two\n"
                              "databases.\n\nNote: Not directly instantiable.\n",
    "CommitSynchronizerInfoTransmit": "A class used to represent statistics of data exchanged during the\n"
                                      "synchronization of two databases.\n\nNote: Not directly instantiable.\n",
    "CommitNode": "A class used to represent a node in the commit DAG.\n\nNote: Not directly instantiable.\n",
    "CommitNodeGrid": "A class used to represent the location of a commit node in the grid.\n\n"
                      "Note: Not directly instantiable.\n",
    "CommitNodeGridBuilder": "A class used to build the grid layout of the commit DAG.\n\n"
                             "Note: Not directly instantiable.\n",
}


@pytest.mark.parametrize("class_name, name, signature, summary", METHODS)
def test_method_signature_and_summary(class_name, name, signature, summary):
    method = getattr(getattr(z, class_name), name)
    assert method.__text_signature__ == signature
    assert method.__doc__ == summary


@pytest.mark.parametrize("class_name, name, signature", SIGNATURES_ONLY)
def test_method_signature(class_name, name, signature):
    assert getattr(getattr(z, class_name), name).__text_signature__ == signature


@pytest.mark.parametrize("class_name, doc", sorted(CLASS_DOCS.items()))
def test_class_doc(class_name, doc):
    assert getattr(z, class_name).__doc__ == doc


def test_instantiable_classes_show_their_constructor():
    assert z.CommitDatabase.__text_signature__ == "(commit_databasing)"
    assert z.CommitDatabase.__doc__.startswith("A Commit database keeps the history of mutations in a DAG of commit.")
    assert z.CommitMutableState.__text_signature__ == "(commit_state)"
    assert z.CommitMutableState.__doc__ == (
        "A class used to register the mutations of a value executed through the\nattachmentMutating interface.")
    assert z.CommitSynchronizer.__text_signature__ == "(source, target, mode='Sync',\nsize_of_packed_blobs=25_000_000)"
    assert z.CommitSynchronizer.__doc__ == (
        "A class used to synchronize two concrete databases through the\nCommitDatabasing interface (low-level driver "
        "interface).")


@pytest.mark.parametrize("class_name", ["CommitHeader", "CommitEvalAction", "Commit", "CommitData",
                                        "CommitStateTracing", "CommitStateTrace", "CommitStateTraceProgram",
                                        "CommitDatabasing", "CommitSyncData", "CommitDatabaseSQLite",
                                        "CommitSynchronizerInfo", "CommitSynchronizerInfoTransmit", "CommitNode",
                                        "CommitNodeGrid", "CommitNodeGridBuilder"])
def test_records_are_not_instantiable(class_name):
    with pytest.raises(TypeError):
        getattr(z, class_name)()


STORE_METHODS = [
    ('CommitStore', 'dispatch', '($self, label, callable, *args)', "Dispatch a callable."),
    ('CommitStore', 'dispatch_set', '($self, label, attachment, key, value)', "Dispatch a mutating set(...)."),
    ('CommitStore', 'dispatch_diff', '($self, label, attachment, key, value, *, recursive=False)',
     "Dispatch a mutating diff(...)."),
    ('CommitStore', 'dispatch_update', '($self, label, attachment, key, path, value)',
     "Dispatch a mutating update(...)."),
    ('CommitStore', 'dispatch_enable_commit', '($self, commit_id, enabled)',
     "Dispatch the act of enabling/disabling a commit."),
    ('CommitStore', 'instance', '($module)', "Return the singleton."),
    ('CommitStore', 'set_database', '($self, commit_database)', "set the database."),
    ('CommitStore', 'database', '($self)', "Return the database or raise."),
    ('CommitStore', 'has_database', '($self)', "Return true there is a database."),
    ('CommitStore', 'set_state', '($self, commit_state)', "set the state."),
    ('CommitStore', 'has_state', '($self)', "Return true there is a state."),
    ('CommitStore', 'set_notifier', '($self, notifier)', "Set the notifier."),
    ('CommitStore', 'notifier', '($self)', "Return the notifier or None."),
    ('CommitStore', 'definitions', '($self)', "Return the definitions."),
    ('CommitStore', 'extend_definitions', '($self, definitions)', "Extend the database definitions and notify."),
    ('CommitStore', 'attachment_getting', '($self)', "Return the AttachmentGetting interface of the current state or raise."),
    ('CommitStore', 'mutable_state', '($self)', "Return a new mutable state for the current state."),
    ('CommitStore', 'use', '($self, commit_database)', "Use a Commit database."),
    ('CommitStore', 'close', '($self)', "Close the database."),
    ('CommitStore', 'reset', '($self)', "Remove all commits except the first one.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('CommitStore', 'use_commit', '($self, commit_id)', "Use a commit."),
    ('CommitStore', 'forward', '($self)', "Move to the most plausible head."),
    ('CommitStore', 'reduce_heads', '($self)', "Reduce to a single head by iteratively merging heads, starting from\nthe last_commit_id."),
    ('CommitStore', 'commit_mutations', '($self, label, commit_mutable_state)', "Commit the mutations tracked by the mutable state."),
    ('CommitStore', 'disable_commit', '($self, commit_id)', "Disable a commit."),
    ('CommitStore', 'enable_commit', '($self, commit_id)', "Enable a commit."),
    ('CommitStore', 'merge_commit', '($self, commit_id)', "Merge a commit."),
    ('CommitStore', 'delete_commit', '($self, commit_id)', "Delete a commit.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."),
    ('CommitStore', 'can_undo', '($self)', "Return True if the store can undo."),
    ('CommitStore', 'can_redo', '($self)', "Return True if the store can redo."),
    ('CommitStore', 'undo', '($self)', "Implement the undo idiom for a Commit database."),
    ('CommitStore', 'redo', '($self)', "Implement the undo idiom for a Commit database."),
    ('CommitStore', 'undo_stack_ids', '($self)', "Return (commit_ids, current_commit_id)."),
    ('CommitStore', 'clear_undo_redo', '($self)', "clear the undo redo stack."),
    ('CommitStore', 'reset_undo_redo', '($self)', "Reset the undo redo stack."),
    ('CommitStore', 'notify_database_did_open', '($self)', "Send a notification to inform that the database was opened."),
    ('CommitStore', 'notify_database_did_close', '($self)', "Send a notification to inform that the database was closed."),
    ('CommitStore', 'notify_state_did_change', '($self)', "Send a notification to inform that the current state has changed."),
    ('CommitStore', 'notify_definitions_did_change', '($self)', "Send a notification to inform that the definitions has changed."),
    ('CommitStore', 'notify_dispatch_error', '($self, error)', "Send a notification to inform that an error occurred during a dispatch."),
    ('CommitStore', 'notify_stop_live', '($self)', "Send a notification to stop the live mode."),
    ('CommitStore', 'notify_reset_database', '($self)', "Send a notification to reset the database."),
    ('CommitStore', 'notify_database_will_reset', '($self)', "Send a notification to inform that the database will reset."),
    ('CommitStore', 'notify_database_did_reset', '($self)', "Send a notification to inform that the database did reset."),
    ('CommitStoreNotifying', 'notify_database_did_open', '($self)', "Send a notification to inform that the database was opened."),
    ('CommitStoreNotifying', 'notify_database_did_close', '($self)', "Send a notification to inform that the database was closed."),
    ('CommitStoreNotifying', 'notify_state_did_change', '($self)', "Send a notification to inform that the current state has changed."),
    ('CommitStoreNotifying', 'notify_definitions_did_change', '($self)', "Send a notification to inform that the definitions have changed."),
    ('CommitStoreNotifying', 'notify_dispatch_error', '($self, error)', "Send a notification to inform that an error occurred during a dispatch."),
    ('CommitStoreNotifying', 'notify_stop_live', '($self)', "Send a notification to stop the live mode."),
    ('CommitStoreNotifying', 'notify_reset_database', '($self)', "Send a notification to reset the database."),
    ('CommitStoreNotifying', 'notify_database_will_reset', '($self)', "Send a notification to inform that the database will be reset."),
    ('CommitStoreNotifying', 'notify_database_did_reset', '($self)', "Send a notification to inform that the database did reset."),
    ('CommitStoreNotifying', 'create', '($module, object)', "Return a new CommitStoreStoringBaseNotifying if the Python object\nresponds to the interface or raise."),
]


@pytest.mark.parametrize("class_name, name, signature, summary", STORE_METHODS)
def test_store_method_signature_and_summary(class_name, name, signature, summary):
    method = getattr(getattr(z, class_name), name)
    assert (method.__text_signature__, method.__doc__) == (signature, summary)
