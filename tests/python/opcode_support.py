"""Opcodes of the test registry's attachment (notes of a Test::Item, each a
Test::Drawer) for the opcode, program and trace tests, made through the test module."""
import struct
import uuid

import _zlzorun_testing as testing

ATTACHMENT = str(testing.attachment_runtime_id())
BOOK = testing.concept_runtime_id("Test::Book")
ITEM = testing.concept_runtime_id("Test::Item")
FIRST = "00000000-0000-0000-0000-000000000001"
SECOND = "00000000-0000-0000-0000-000000000002"
NIL = "00000000-0000-0000-0000-000000000000"
POSITION = "10000000-0000-0000-0000-00000000000a"
BEFORE = "20000000-0000-0000-0000-00000000000b"
DEFINITIONS = testing.definitions()

# The kind codes of the ten opcode classes.
(DOCUMENT_SET, DOCUMENT_UPDATE, SET_UNION, SET_SUBTRACT, MAP_UNION, MAP_SUBTRACT, MAP_UPDATE, XARRAY_INSERT,
 XARRAY_UPDATE, XARRAY_REMOVE) = range(10)


def key(instance=FIRST, attachment=ATTACHMENT, concept=BOOK):
    return (attachment, instance, concept)


def opcode(kind, path=None, value=None, instance=FIRST, **parts):
    if isinstance(path, str):
        path = testing.Path.from_field(path)
    return testing.make_opcode(kind, key(instance), path=path, value=value, **parts)


def drawer(**fields):
    return testing.decode("Test::Drawer", fields)


def le64(number):
    return struct.pack("<Q", number)


def uuid_bytes(text):
    return uuid.UUID(text).bytes


def key_bytes(instance=FIRST, attachment=ATTACHMENT, concept=BOOK):
    return uuid_bytes(attachment) + uuid_bytes(instance) + uuid_bytes(concept)


def field_path_bytes(name):
    """The binary form of the path of one field: a vector of two anys, the step's kind
    (uint8 4) and its name (a string)."""
    return le64(2) + bytes([1, 0x02, 4]) + bytes([1, 0x0F]) + le64(len(name)) + name.encode()
