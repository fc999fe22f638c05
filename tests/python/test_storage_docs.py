"""The text signatures and doc summaries of the attachment, function, SQLite and
database classes, as help() shows them."""
import pytest

import zlzorun as z

A, G, M = "Attachment", "AttachmentGetting", "AttachmentMutating"
DB, DRV, SQL, REM = "Database", "Databasing", "DatabaseSQLite", "DatabaseRemote"
PATH_ARGS = "($self, attachment, key, path, value)"

METHODS = [
    (A, "type_name", "($self)", "Return the TypeName."),
    (A, "key_type", "($self)", "Return the type of the key."),
    (A, "document_type", "($self)", "Return the type of the document."),
    (A, "keys_type", "($self)", "Return the type of the set of keys."),
    (A, "optional_document_type", "($self)", "Return the type of the optional document."),
    (A, "runtime_id", "($self)", "Return the uuid assigned by the runtime."),
    (A, "documentation", "($self)", "Return the documentation."),
    (A, "type_key", "($self)", "Return the type key<element_type>."),
    (A, "create_key", "($self, instance_id=None)", "Return a new key."),
    (A, "create_document", "($self)", "Return a new document."),
    (A, "create_structure", "($self [, initial_value])", "Create a new structure and may initialize it or raise."),
    (A, "description", "($self, namespace=None)", "Return the description."),
    (A, "representation", "($self, namespace=None)", "Return the representation."),
    (A, "identifier", "($self)", "Return the identifier."),
    (A, "key_type_name", "($self)", "Return the key's TypeName."),
    (G, "definitions", "($self)", "Return the definitions."),
    (G, "keys", "($self, attachment)", "Return all keys."),
    (G, "has", "($self, attachment, key)", "Return True if a document is present for the key."),
    (G, "get", "($self, attachment, key)", "Return an optional<document_type> associated with the key in the\nattachment."),
    (G, "enumerate", "($self, attachment, *, encoded=True)", "Return a list of (key, document)."),
    (G, "attachment", "($self, attachment_runtime_id)", "Return the attachment or raise."),
    (G, "diff_keys", "($self, current_attachment_getting, other_attachment_getting, attachment)",
     "Return the tuple (added_keys, removed_keys, different_keys, same_keys).\n\n"
     "- added_keys: keys present in 'other' and not in 'current'.\n"
     "- removed_keys: keys present in 'current' and not in 'other'.\n"
     "- different_keys: documents present in both but not equal.\n"
     "- same_keys: documents present in both and equal."),
    (M, "definitions", "($self)", "Return the definition."),
    (M, "keys", "($self, attachment)", "Return all keys."),
    (M, "has", "($self, attachment, key)", "Return True if a document is associated with the key."),
    (M, "get", "($self, attachment, key)", "Return an optional<document_type> associated with the key."),
    (M, "enumerate", "($self, attachment, *, encoded=True)", "Return the list (key, document)."),
    (M, "attachment", "($self, attachment_runtime_id)", "Return the attachment or raise."),
    (M, "set", "($self, attachment, key, value)", "Associate the document with the key."),
    (M, "diff", "($self, attachment, key, value, *, recursive=False)",
     "Applies the mutation opcodes from the calculation of the difference\nbetween the value passed in parameter and "
     "the current value in the state.\nIf recursive is True, the difference is recursively computed by structure's\n"
     "field."),
    (M, "update", PATH_ARGS, "Update the value located at path in the document associated with the key."),
    (M, "union_in_set", PATH_ARGS, "Form the union between the set at path in the document associated\nwith key and the value."),
    (M, "subtract_in_set", PATH_ARGS,
     "Form the subtraction between the set at path in the document associated\nwith the key and the value."),
    (M, "union_in_map", PATH_ARGS,
     "Form the union between the map located at path in the document\nassociated with the key and the value."),
    (M, "subtract_in_map", PATH_ARGS,
     "Form the subtraction between the map located at path in the document\nassociated with the key and the value."),
    (M, "update_in_map", PATH_ARGS, "Replace the values of the keys of the map located at path in the document\n"
     "associated with the key by those of the value."),
    (M, "insert_in_xarray", "($self, attachment, key, path, before_position, new_position, value)",
     "Insert a value by creating a new_position before before_position."),
    (M, "update_in_xarray", "($self, attachment, key, path, position, value)", "Update the value at position."),
    (M, "remove_in_xarray", "($self, attachment, key, path, position)", "Remove the position."),
    ("AttachmentFunctionPool", "uuid", "($self)", "Return the uuid."),
    ("AttachmentFunctionPool", "name", "($self)", "Return the name."),
    ("AttachmentFunctionPool", "documentation", "($self)", "Return the documentation."),
    ("AttachmentFunctionPool", "query", "($self, func_name)", "Return the function or None."),
    ("AttachmentFunctionPool", "check", "($self, func_name)", "Return the function or raise."),
    ("AttachmentFunctionPoolFunctions", "__dir__", "($self)", "Return the list of function's names."),
    ("AttachmentGettingFunction", "prototype", "($self)", "Return the prototype."),
    ("AttachmentGettingFunction", "documentation", "($self)", "Return the documentation."),
    ("AttachmentMutatingFunction", "prototype", "($self)", "Return the prototype."),
    ("AttachmentMutatingFunction", "documentation", "($self)", "Return the documentation."),
    ("Cancelation", "requested", "($self)", "Return True if a cancelation is requested."),
    ("Cancelation", "cancel", "($self)", "request a cancelation."),
    ("SQLite", "is_sqlite3", "($module, file_path)", "Return True if the file is a SQLite3 database."),
    ("SQLite", "pragmas", "($self)", "Return the list of pragmas."),
    ("SQLite", "set_pragma", "($self, key, value)", "set the pragma value."),
    ("SQLite", "get_pragma", "($self, key)", "Return the pragma value in a list of str."),
    ("SQLite", "compile_options", "($self)", "Return a dict[str, str] of compilation options"),
    ("SQLite", "max_length", "($self)", "Return the max size supported by the current implementation of SQLite3.\n"),
    ("SQLite", "max_page_count", "($self)", "Return the max page count."),
    ("SQLite", "page_size", "($self)", "Return the page size."),
    ("SQLite", "max_database_size", "($self)", "Return maximum size."),
    (DB, "is_compatible", "($module, file_path)", "Return True if the SQL schema contains required tables."),
    (DB, "create_in_memory", "($module)", "Create and return a database in memory."),
    (DB, "create", "($module, file_path, *, documentation=None)", "Create and return a database."),
    (DB, "open", "($module, file_path, readonly=False)", "Open and return a database."),
    (DB, "databases", "($module, host, service='54322')", "Connect to a server and return the list of databases."),
    (DB, "databases_local", "($module, socket_path)", "Connect to a server and return the list of databases."),
    (DB, "connect", "($module, database, host, service='54322')", "Connect to a server and use the database."),
    (DB, "connect_local", "($module, database, socket_path)", "Connect to socket_path and use the database."),
    (DB, "close", "($self)", "Close the database."),
    (DB, "is_closed", "($self)", "Return True if the database is closed."),
    (DB, "in_memory", "($self)", "Return True if the database is in memory."),
    (DB, "path", "($self)", "Return the path."),
    (DB, "codec_name", "($self)", "Return the name of the codec."),
    (DB, "uuid", "($self)", "Return the uuid."),
    (DB, "documentation", "($self)", "Return the documentation."),
    (DB, "definitions", "($self)", "Return the definitions."),
    (DB, "extend_definitions", "($self, definitions)", "Extend the definitions."),
    (DB, "definitions_hexdigest", "($self)", "Return the hexdigest of the definitions."),
    (DB, "begin_transaction", "($self, mode='Deferred')",
     "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."),
    (DB, "commit", "($self)", "Commit the transaction."),
    (DB, "rollback", "($self)", "Roll back the transaction."),
    (DB, "in_transaction", "($self)", "Return True if a transaction is running."),
    (DB, "keys", "($self, attachment)", "Return the set of all keys."),
    (DB, "has", "($self, attachment, key)", "Return True if a document is present for the key."),
    (DB, "get", "($self, attachment, key)", "Return and optional<document_type> associated with the key."),
    (DB, "set", "($self, attachment, key, value)", "Assigns the value to the key."),
    (DB, "delete", "($self, attachment, key)", "Return True if the value was deleted."),
    (DB, "blob_statistics", "($self)", "Return the statistics for blobs."),
    (DB, "blob_ids", "($self)", "Return the set of blob_id."),
    (DB, "blob_info", "($self, blob_id)", "Return the information for the blob or None."),
    (DB, "blob_infos", "($self, blob_ids)", "Return a list of BlobInfo."),
    (DB, "blob", "($self, blob_id)", "Return a blob or None."),
    (DB, "create_blob", "($self, blob_layout, blob)", "Create the blob and return the blob_id."),
    (DB, "create_blob_from_buffer", "($self, buffer)",
     "Compute and return the blob_id for a object implementing protocol buffer."),
    (DB, "blob_stream_create", "($self, blob_layout, size)", "Return a stream to fill a blob."),
    (DB, "blob_stream_append", "($self, blob_stream, blob)", "Append a blob to the stream."),
    (DB, "blob_stream_close", "($self, blob_stream)", "Return the computed blob_id and close the stream."),
    (DB, "read_blob", "($self, blob_id, size, offset)", "Return the blob at offset."),
    (DB, "del_blob", "($self, blob_id)", "Return True if the blob was deleted."),
    (DB, "databasing", "($self)", "Return the Databasing interface."),
    (DB, "attachment_getting", "($self)", "Return the AttachmentGetting interface."),
    (DB, "blob_getting", "($self)", "Return the BlobGetting interface."),
    (DRV, "close", "($self)", "Close the database."),
    (DRV, "is_closed", "($self)", "Return True if the database is closed."),
    (DRV, "begin_transaction", "($self, mode='Deferred')",
     "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."),
    (DRV, "commit", "($self)", "Commit the transaction."),
    (DRV, "rollback", "($self)", "Roll back the transaction."),
    (DRV, "in_transaction", "($self)", "Return True if a transaction is running."),
    (DRV, "data_version", "($self)", "Return the data version."),
    (DRV, "path", "($self)", "Return the path."),
    (DRV, "codec_name", "($self)", "Return the name of the codec."),
    (DRV, "uuid", "($self)", "Return the uuid."),
    (DRV, "documentation", "($self)", "Return the documentation."),
    (DRV, "definitions", "($self)", "Return the definitions."),
    (DRV, "extend_definitions", "($self, other)", "Extend the definitions."),
    (DRV, "definitions_hexdigest", "($self)", "Return the definitions."),
    (DRV, "blob_statistics", "($self)", "Return the statistics for blobs."),
    (DRV, "blob_ids", "($self)", "Return the set of blob_id of all blobs."),
    (DRV, "blob_info", "($self, blob_id)", "Return the information for the blob or None."),
    (DRV, "blob_infos", "($self, blob_ids)", "Return a list of BlobInfo."),
    (DRV, "blob", "($self, blob_id)", "Return a blob or None."),
    (DRV, "create_blob", "($self, blob_layout, blob)", "Create the blob and return the blob_id."),
    (DRV, "blob_stream_create", "($self, blob_layout, size)", "Return the uuid of the stream."),
    (DRV, "blob_stream_write", "($self, stream_id, blob, offset)", "write a region of the blob."),
    (DRV, "blob_stream_close", "($self, stream_id, blob_id)", "Close the stream."),
    (DRV, "blob_stream_delete", "($self, stream_id)", "Delete the stream."),
    (DRV, "create_zero_blob", "($self, blob_id, blob_layout, size)", "Return the True if the blob was created."),
    (DRV, "write_blob", "($self, blob_id, blob, offset)", "Write a region of the blob at offset."),
    (DRV, "freeze_blob", "($self, blob_id)", "Return True if the blob was frozen."),
    (DRV, "read_blob", "($self, blob_id, size, offset)", "Return the blob at offset."),
    (DRV, "del_blob", "($self, blob_id)", "Return True if the blob was deleted."),
    (DRV, "keys", "($self, attachment)", "Return the set of all keys."),
    (DRV, "has", "($self, attachment, key)", "Return True if a value is present for the key."),
    (DRV, "get", "($self, attachment, key)", "Return an optional<document_type> associated with the key."),
    (DRV, "set", "($self, attachment, key, value)", "Assigns the value to the key."),
    (DRV, "delete", "($self, attachment, key)", "Return True if the value was deleted."),
    (SQL, "is_compatible", "($module, file_path)", "Return True the SQL schema contains required tables."),
    (SQL, "create_in_memory", "($module)", "Create and return a database in memory."),
    (SQL, "create", "($module, file_path, *, documentation=None)", "Create and return a database."),
    (SQL, "open", "($module, file_path, readonly=False)", "Open and return a database."),
    (SQL, "close", "($self)", "Close the database."),
    (SQL, "is_closed", "($self)", "Return True if the database is closed."),
    (SQL, "databasing", "($self)", "Return the Databasing interface."),
    (SQL, "sqlite", "($self)", "Return the sqlite api."),
    (REM, "databases", "($module, host, service='54322')", "Connect to a server and return the list of databases."),
    (REM, "databases_local", "($module, socket_path)", "Connect to a server and return the list of databases."),
    (REM, "connect", "($module, database, host, service='54322')", "Connect to a server and use the database."),
    (REM, "connect_local", "($module, database, socket_path)", "Connect to socket_path and use the database."),
    (REM, "close", "($self)", "Close the database."),
    (REM, "is_closed", "($self)", "Return True the connection is closed."),
    (REM, "databasing", "($self)", "Return the Databasing interface."),
]


@pytest.mark.parametrize("class_name, method, signature, summary", METHODS,
                         ids=[f"{c}.{m}" for c, m, _, _ in METHODS])
def test_method_signature_and_summary(class_name, method, signature, summary):
    entry = getattr(getattr(z, class_name), method)
    assert entry.__text_signature__ == signature
    assert entry.__doc__ == summary


def test_every_method_is_in_the_table():
    listed = {(c, m) for c, m, _, _ in METHODS}
    for class_name in {c for c, _, _, _ in METHODS}:
        cls = getattr(z, class_name)
        own = {name for name, member in vars(cls).items()
               if callable(member) and (not name.startswith("_") or name == "__dir__")}
        assert {(class_name, name) for name in own} <= listed, class_name


@pytest.mark.parametrize("class_name, doc", [
    ("Attachment", "A class used to represent an attachment.\n\nNote: Not directly instantiable.\n"),
    ("AttachmentGetting", "An interface used to retreive a value (aka document)\nstate.\n\nNote: Not directly instantiable.\n"),
    ("AttachmentMutating", "An interface used to express fine-grained mutations of a value.\n\nNote: Not directly instantiable.\n"),
    ("AttachmentFunctionPoolFunctions", "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n"),
    ("AttachmentMutatingFunction", "A class used to call a mutable function.\n\nNote: Not directly instantiable.\n"),
    ("SQLite", "A class used to retreive the configuration of SQLite3.\n\nNote: Not directly instantiable.\n"),
    ("Databasing", "An interface used to abstract the implementation of the persistence layer for a\n"
                   "CRUD like database.\n\nNote: Not directly instantiable.\n"),
    ("Database", "A Database is a CRUD like transactional database. Use the static factory method\n"
                 "create_in_memory(), create(...), open(...), connect(...) or\nconnect_local(...).\n\n"
                 "Note: Not directly instantiable.\n"),
    ("DatabaseSQLite", "A low-level class used to represent a CRUD like database based on SQLite3\nthrough the "
                       "Databasing interface. Use the high-level static factory method\nDatabase.create_in_memory(), "
                       "Database.create(...) or Database.open(...).\n\nNote: Not directly instantiable.\n"),
    ("DatabaseRemote", "A low-level class used to access a CRUD like database from a remote repository\nthrough the "
                       "Databasing interface. Use the high-level static factory method\nDatabase.connect(...) or "
                       "Database.connect_local(...). Use the high-level static\nmethod Database.databases(...) or "
                       "Database.databases_local(...) to retrieve the\nlist of the databases from a server.\n\n"
                       "Note: Not directly instantiable.\n"),
])
def test_class_docs(class_name, doc):
    assert getattr(z, class_name).__doc__ == doc


def test_cancelation_and_pool_docs_and_constants():
    assert z.Cancelation.__doc__ == "A class used to request a cancelation."
    assert z.Cancelation.__text_signature__ == "()"
    assert z.AttachmentFunctionPool.__doc__.endswith("\n\nNote: Not directly instantiable.\n")
    assert z.AttachmentGettingFunction.__doc__.endswith("\n\nNote: Not directly instantiable.\n")
    assert z.AttachmentFunctionPool.funcs.__doc__ == "all functions."
    assert (z.Databasing.TRANSACTION_DEFERRED, z.Databasing.TRANSACTION_IMMEDIATE,
            z.Databasing.TRANSACTION_EXCLUSIVE) == ("Deferred", "Immediate", "Exclusive")
