"""The attachment, function and database entry points run many times over, on their
success and failure paths: memory must not grow, nor the reference counts of their
arguments."""
import pytest

import _zlzorun_testing as testing
import zlzorun as z
from attachment_support import path, shop_registry
from test_reference_counts import assert_no_growth, failing

DEFINITIONS, ITEM, CARD, ATTACHMENTS = shop_registry()
LABEL, CARD_ATTACHMENT = ATTACHMENTS["label"], ATTACHMENTS["card"]
KEY = LABEL.create_key()
DOCUMENT = {"title": "Pen", "tags": ["blue"], "scores": {"a": 1}}
TITLE = path("title")
TEXT = "Pen"
DATABASE = z.Database.create_in_memory()
DATABASE.extend_definitions(DEFINITIONS.const())
DATABASE.begin_transaction()
DATABASE.set(LABEL, KEY, TEXT)
BLOB_ID = DATABASE.create_blob_from_buffer(b"abc")
DATABASE.commit()
GETTING = DATABASE.attachment_getting()
STORE = testing.mutating_store(DEFINITIONS.const())
POOL = testing.function_pool(True)
ECHO = POOL.check("echo")


def attachments():
    LABEL.representation(), LABEL.description(), LABEL.create_key(), CARD_ATTACHMENT.create_structure(DOCUMENT)
    LABEL.keys_type(), LABEL.type_name(), LABEL.runtime_id()


def documents():
    DATABASE.begin_transaction()
    DATABASE.set(CARD_ATTACHMENT, KEY, DOCUMENT)
    DATABASE.get(CARD_ATTACHMENT, KEY), DATABASE.has(LABEL, KEY), DATABASE.keys(LABEL)
    DATABASE.delete(CARD_ATTACHMENT, KEY)
    DATABASE.commit()
    GETTING.enumerate(LABEL), GETTING.enumerate(LABEL, encoded=False)


def blobs():
    DATABASE.blob(BLOB_ID), DATABASE.read_blob(BLOB_ID, 2, 1), DATABASE.blob_ids(), DATABASE.blob_infos([BLOB_ID])


def functions():
    ECHO(GETTING, TEXT), POOL.funcs.echo, POOL.funcs["constant"](STORE), dir(POOL.funcs)


ENTRY_POINTS = {
    "attachments": attachments,
    "documents": documents,
    "blobs": blobs,
    "functions": functions,
    "bad_document": failing(DATABASE.set, LABEL, KEY, 5),
    "outside_transaction": failing(DATABASE.set, LABEL, KEY, TEXT),
    "bad_mode": failing(DATABASE.begin_transaction, TEXT),
    "bad_read": failing(DATABASE.read_blob, BLOB_ID, 9, 0),
    "bad_buffer": failing(DATABASE.create_blob_from_buffer, memoryview(b"abcd").cast("B", (2, 2))),
    "bad_path_value": failing(STORE.update, CARD_ATTACHMENT, KEY, TITLE, 5),
    "bad_argument": failing(ECHO, GETTING, 5),
    "bad_state": failing(ECHO, TEXT, TEXT),
    "bad_function": failing(POOL.funcs.__getitem__, TEXT),
    "bad_attachment": failing(GETTING.attachment, KEY.instance_id()),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_storage_calls_do_not_grow_memory(call):
    assert_no_growth(call, [LABEL, KEY, DOCUMENT, TITLE, TEXT, BLOB_ID, GETTING, ECHO])
