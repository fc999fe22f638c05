"""The ten opcode classes and zlzorun.ValueOpcodeKey: kinds, parts, resolved
arguments, key order and hash."""
import struct
import uuid

import pytest

import zlzorun as z
import _zlzorun_testing as testing
from opcode_support import (ATTACHMENT, BEFORE, BOOK, DEFINITIONS, FIRST, ITEM, NIL, POSITION, SECOND,
                            DOCUMENT_SET, DOCUMENT_UPDATE, SET_UNION, SET_SUBTRACT, MAP_UNION, MAP_SUBTRACT,
                            MAP_UPDATE, XARRAY_INSERT, XARRAY_UPDATE, XARRAY_REMOVE, drawer, key, opcode,
                            uuid_bytes)

LABELS = testing.decode("set<string>", ["a", "b"])
COUNTS = testing.decode("map<string, int64>", {"a": 1})

# Kind code, class, type(), the article of the class doc, the opcode's parts, the names
# of its getters besides type() and key(), and of its arguments tuple.
KINDS = [
    (DOCUMENT_SET, "DocumentSet", "Document_Set", "an", dict(value=drawer(tag=1)), ["value"]),
    (DOCUMENT_UPDATE, "DocumentUpdate", "Document_Update", "a", dict(path="tag", value=testing.ValueInt32(3)),
     ["path", "value"]),
    (SET_UNION, "SetUnion", "Set_Union", "an", dict(path="labels", value=LABELS), ["path", "value"]),
    (SET_SUBTRACT, "SetSubtract", "Set_Subtract", "an", dict(path="labels", value=LABELS), ["path", "value"]),
    (MAP_UNION, "MapUnion", "Map_Union", "a", dict(path="counts", value=COUNTS), ["path", "value"]),
    (MAP_SUBTRACT, "MapSubtract", "Map_Subtract", "a", dict(path="counts", value=LABELS), ["path", "value"]),
    (MAP_UPDATE, "MapUpdate", "Map_Update", "a", dict(path="counts", value=COUNTS), ["path", "value"]),
    (XARRAY_INSERT, "XArrayInsert", "XArray_Insert", "an", dict(path="spots", before_position=BEFORE,
                                                                  position=POSITION),
     ["path", "before_position", "position"]),
    (XARRAY_UPDATE, "XArrayUpdate", "XArray_Update", "an", dict(path="spots", position=POSITION,
                                                                  value=testing.ValueInt32(9)),
     ["path", "position", "value"]),
    (XARRAY_REMOVE, "XArrayRemove", "XArray_Remove", "an", dict(path="spots", position=POSITION),
     ["path", "position"]),
]
GETTER_DOCS = {"path": "Return the path.", "value": "Return the value.", "position": "Return the position.",
               "before_position": "Return the before position."}


@pytest.mark.parametrize("code, name, kind, article, parts, getters", KINDS, ids=[row[1] for row in KINDS])
def test_each_class_has_its_kind_parts_and_docs(code, name, kind, article, parts, getters):
    cls = getattr(z, "ValueOpcode" + name)
    assert cls.__doc__ == ("A class used to represent the type and the arguments of %s opcode.\n\n"
                           "Note: Not directly instantiable.\n" % article)
    made = opcode(code, **parts)
    assert type(made).__name__ == "ValueOpcode" + name and made.type() == kind
    own = sorted(name for name in dir(made) if not name.startswith("_"))
    assert own == sorted(["type", "key", "arguments"] + getters)
    for getter in getters:
        assert getattr(cls, getter).__doc__ == GETTER_DOCS[getter]
        assert getattr(cls, getter).__text_signature__ == "($self)"
    assert cls.type.__doc__ == "Return the type." and cls.key.__doc__ == "Return the key."
    assert cls.arguments.__text_signature__ == "($self, definitions)"
    assert cls.arguments.__doc__ == "Return the tuple(%s)." % ", ".join(["attachment", "key"] + getters)
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


@pytest.mark.parametrize("code, name, kind, article, parts, getters", KINDS, ids=[row[1] for row in KINDS])
def test_arguments_resolve_the_key_and_list_the_parts(code, name, kind, article, parts, getters):
    made = opcode(code, **parts)
    arguments = made.arguments(DEFINITIONS)
    assert len(arguments) == 2 + len(getters)
    attachment, document_key = arguments[:2]
    assert type(attachment) is testing.Attachment and attachment.identifier() == "Test::Item.Notes"
    assert type(document_key) is testing.ValueKey
    assert document_key.instance_id() == testing.ValueUUId(FIRST)
    assert document_key.type_key().representation() == "key<Test::Item>"
    assert document_key.type_concept().representation() == "Test::Book"
    for getter, argument in zip(getters, arguments[2:]):
        got = getattr(made, getter)()
        if getter == "value" and not isinstance(argument, int):
            # A container or a structure: a copy of its own class, as value() gives.
            assert type(argument) is type(got) and argument.representation() == got.representation()
        else:
            assert argument == got
    assert made.arguments(definitions=DEFINITIONS)[1] == document_key


def test_parts_are_new_objects_of_the_opcodes_content():
    update = opcode(XARRAY_UPDATE, path="spots", position=POSITION, value=testing.ValueInt32(9))
    assert type(update.path()) is testing.PathConst and repr(update.path()) == ".spots"
    assert type(update.position()) is testing.ValueUUId and update.position() == testing.ValueUUId(POSITION)
    assert update.position() is not update.position()
    assert update.key() is not update.key() and update.key() == update.key()
    insert = opcode(XARRAY_INSERT, path="spots", before_position=BEFORE, position=POSITION)
    assert (insert.before_position(), insert.position()) == (testing.ValueUUId(BEFORE), testing.ValueUUId(POSITION))
    arguments = insert.arguments(DEFINITIONS)
    assert arguments[3] == insert.before_position() and arguments[4] == insert.position()


def test_value_is_a_copy_as_its_class_while_arguments_hand_scalars_out_native():
    assign = opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueInt32(3))
    assert type(assign.value()) is testing.ValueInt32 and assign.value() == 3
    assert type(assign.arguments(DEFINITIONS)[3]) is int and assign.arguments(DEFINITIONS)[3] == 3
    text = opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueString("x"))
    assert type(text.value()) is testing.ValueString and text.arguments(DEFINITIONS)[3] == "x"
    union = opcode(SET_UNION, path="labels", value=LABELS)
    taken = union.value()
    taken.add("c")
    assert sorted(union.value()) == ["a", "b"] and sorted(taken) == ["a", "b", "c"]
    assert type(union.arguments(DEFINITIONS)[3]) is testing.ValueSet
    document = opcode(DOCUMENT_SET, value=drawer(items=[1]))
    assert document.value().representation() == drawer(items=[1]).representation()
    assert not testing.is_same(document.value(), document.value())


def test_the_opcode_copies_what_it_was_made_from():
    labels = testing.decode("set<string>", ["a"])
    path = testing.Path.from_field("labels")
    union = testing.make_opcode(SET_UNION, key(), path=path, value=labels)
    labels.add("z")
    path.index(0)
    assert sorted(union.value()) == ["a"] and repr(union.path()) == ".labels"


def test_arguments_need_the_attachment_and_the_concept_in_the_registry():
    stranger = "5e1f3c9a-7d2b-4c44-9a0e-0123456789ab"
    lost_attachment = testing.make_opcode(DOCUMENT_SET, key(attachment=stranger), value=testing.ValueInt32(1))
    with pytest.raises(z.ZorunError) as raised:
        lost_attachment.arguments(DEFINITIONS)
    assert str(raised.value).endswith(
        ":Zorun.Definitions:TypeErrors:85:unregistered Attachment {%s} [checkAttachment]." % stranger)
    lost_concept = testing.make_opcode(DOCUMENT_SET, key(concept=stranger), value=testing.ValueInt32(1))
    with pytest.raises(z.ZorunError) as raised:
        lost_concept.arguments(DEFINITIONS)
    assert str(raised.value).endswith("unregistered TypeConcept {%s} [checkConcept]." % stranger)
    placeholder = testing.make_opcode(DOCUMENT_SET, key(concept=NIL), value=testing.ValueInt32(1))
    resolved = placeholder.arguments(DEFINITIONS)[1]
    assert resolved.type_concept().representation() == "Invalid" and resolved.instance_id() == testing.ValueUUId(FIRST)


def test_arguments_take_only_a_definitions_view():
    made = opcode(DOCUMENT_SET, value=testing.ValueInt32(1))
    for call in [lambda: made.arguments(), lambda: made.arguments(None), lambda: made.arguments("Test"),
                 lambda: made.arguments(DEFINITIONS, 1), lambda: made.arguments(registry=DEFINITIONS)]:
        with pytest.raises(TypeError):
            call()


def test_key_class_docs_and_accessors():
    assert z.ValueOpcodeKey.__doc__ == (
        "A class used to retreive the mutation opcodes for an instance of a concept for\n"
        "an attachment. Only used by the evaluator.\n\nNote: Not directly instantiable.\n")
    for name, doc in [("attachment_runtime_id", "Return the uuid assigned by the runtime."),
                      ("instance_id", "Return the uuid of the instance of the concept."),
                      ("concept_runtime_id", "Return the uuid assigned by the runtime for the concept's type.")]:
        assert getattr(z.ValueOpcodeKey, name).__doc__ == doc
        assert getattr(z.ValueOpcodeKey, name).__text_signature__ == "($self)"
    with pytest.raises(TypeError):
        z.ValueOpcodeKey()
    with pytest.raises(TypeError):
        type("Derived", (z.ValueOpcodeKey,), {})
    made = opcode(DOCUMENT_SET, value=testing.ValueInt32(1), instance=SECOND).key()
    assert type(made) is testing.ValueOpcodeKey
    assert ((made.attachment_runtime_id(), made.instance_id(), made.concept_runtime_id()) ==
            (testing.ValueUUId(ATTACHMENT), testing.ValueUUId(SECOND), testing.ValueUUId(BOOK)))
    assert type(made.instance_id()) is testing.ValueUUId and made.instance_id() is not made.instance_id()


def uuid_hash(text):
    low, high = struct.unpack("<QQ", uuid_bytes(text))
    return low ^ high


def combined(seed, value):
    mask = (1 << 64) - 1
    return (seed ^ ((value + 0x9e3779b97f4a7c15 + ((seed << 6) & mask) + (seed >> 2)) & mask)) & mask


def python_hash(unsigned):
    signed = unsigned - (1 << 64) if unsigned >= 1 << 63 else unsigned
    return 1 if signed == -1 else signed


@pytest.mark.parametrize("parts", [(ATTACHMENT, FIRST, BOOK), (NIL, NIL, NIL),
                                   ("ffffffff-ffff-ffff-ffff-ffffffffffff", SECOND, ITEM)])
def test_key_hash_folds_the_three_ids(parts):
    attachment, instance, concept = parts
    made = testing.make_opcode(DOCUMENT_SET, (attachment, instance, concept), value=testing.ValueInt32(1)).key()
    expected = combined(combined(uuid_hash(attachment), uuid_hash(instance)), uuid_hash(concept))
    assert hash(made) == python_hash(expected)


def test_keys_of_one_document_are_equal_and_collapse_in_sets():
    first = opcode(DOCUMENT_SET, value=testing.ValueInt32(1)).key()
    second = opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueInt32(2)).key()
    other = opcode(DOCUMENT_SET, value=testing.ValueInt32(1), instance=SECOND).key()
    assert first is not second and first == second and not (first != second) and hash(first) == hash(second)
    assert len({first, second, other}) == 2 and {first: 1, second: 2} == {second: 2}
    assert first != other and first <= second and first >= second and not (first < second)
    for stranger in [uuid.UUID(FIRST), FIRST, None]:
        assert (first == stranger) is False and (first != stranger) is True
        with pytest.raises(TypeError):
            first < stranger


def test_keys_order_by_instance_then_attachment_then_concept():
    def made(attachment, instance, concept):
        return testing.make_opcode(DOCUMENT_SET, (attachment, instance, concept), value=testing.ValueInt32(1)).key()

    low, high = "00000000-0000-0000-0000-000000000001", "ff000000-0000-0000-0000-000000000000"
    # The instance decides whatever the other two ids are.
    assert made(high, low, high) < made(low, high, low)
    # Then the attachment, then the concept.
    assert made(low, low, high) < made(high, low, low)
    assert made(low, low, low) < made(low, low, high)
    smaller, larger = made(low, low, low), made(low, low, high)
    assert (smaller > larger, larger > smaller, smaller <= larger, larger >= smaller) == (False, True, True, True)
    assert sorted([larger, smaller]) == [smaller, larger]
