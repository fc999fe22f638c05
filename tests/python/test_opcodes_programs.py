"""zlzorun.ValueProgram, zlzorun.ValueProcessorTrace and
zlzorun.ValueProcessorTraceOpcode over programs and replays of small documents."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing
from opcode_support import (ATTACHMENT, BEFORE, DEFINITIONS, FIRST, POSITION, SECOND, DOCUMENT_SET, DOCUMENT_UPDATE,
                            MAP_SUBTRACT, MAP_UNION, MAP_UPDATE, SET_SUBTRACT, SET_UNION, XARRAY_INSERT,
                            XARRAY_REMOVE, XARRAY_UPDATE, drawer, opcode)

ATTACHMENT_ID = testing.ValueUUId(ATTACHMENT)
BOOK_TYPE = testing.wrap_type("Test::Book")
ITEM_TYPE = testing.wrap_type("Test::Item")


def kinds(opcodes):
    return [made.type() for made in opcodes]


def texts(opcodes):
    return [(made.type(), made.key().instance_id().representation()) for made in opcodes]


def document_program():
    """The first document set and then updated, the second only updated."""
    opcodes = [opcode(DOCUMENT_SET, value=drawer(tag=1)),
               opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueInt32(5), instance=SECOND),
               opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueInt32(2))]
    return testing.program(opcodes), opcodes


@pytest.mark.parametrize("cls, doc", [
    (z.ValueProgram, "A class used to retreive opcodes."),
    (z.ValueProcessorTrace, "A class used to represent traced opcode."),
    (z.ValueProcessorTraceOpcode, "A class used to represent a traced opcode.")])
def test_classes_are_documented_views(cls, doc):
    assert cls.__doc__ == doc + "\n\nNote: Not directly instantiable.\n"
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


def test_method_docs():
    expected = {
        z.ValueProgram.all_opcodes: ("($self)", "Return the list of all opcodes."),
        z.ValueProgram.opcodes: ("($self, attachment_runtime_id, key)",
                                 "Return the list of opcodes associated with attachment_runtime_id\nand the key."),
        z.ValueProgram.document_set_keys: ("($self, attachment_runtime_id)",
                                           "Return the set of ValueOpcodeKey of type 'Document_Set' associated\n"
                                           "with the attachment_runtime_id."),
        z.ValueProgram.has_document_set: ("($self, opcode_key)",
                                          "Return True if an opcode 'Document_Set' is associated with the\n"
                                          "opcode_key."),
        z.ValueProcessorTrace.enabled: ("($self)", "Return the enabled."),
        z.ValueProcessorTrace.opcodes: ("($self)", "Return the list of traces opcodes."),
        z.ValueProcessorTraceOpcode.opcode: ("($self)", "Return the opcode."),
        z.ValueProcessorTraceOpcode.exception: ("($self)", "Return the exception or None."),
    }
    for method, (signature, doc) in expected.items():
        assert (method.__text_signature__, method.__doc__) == (signature, doc)


def test_program_indexes_documents_by_key_and_document_sets_by_attachment():
    program, opcodes = document_program()
    assert type(program) is testing.ValueProgram
    assert texts(program.all_opcodes()) == texts(opcodes)
    assert texts(program.all_opcodes(1, 2, extra=3)) == texts(opcodes)
    first_key = testing.ValueKey.create(BOOK_TYPE, FIRST)
    second_key = testing.ValueKey.create(BOOK_TYPE, SECOND)
    assert kinds(program.opcodes(ATTACHMENT_ID, first_key)) == ["Document_Set", "Document_Update"]
    assert program.opcodes(ATTACHMENT_ID, first_key)[1].value() == 2
    assert kinds(program.opcodes(attachment_runtime_id=ATTACHMENT_ID, key=second_key)) == ["Document_Update"]
    keys = program.document_set_keys(ATTACHMENT_ID)
    assert type(keys) is set and keys == {opcodes[0].key()}
    assert program.has_document_set(opcodes[0].key()) is True
    assert program.has_document_set(opcode_key=opcodes[1].key()) is False


def test_program_look_ups_of_what_it_lacks_answer_empty():
    program, opcodes = document_program()
    # The right instance, but the parent concept: another document.
    assert program.opcodes(ATTACHMENT_ID, testing.ValueKey.create(ITEM_TYPE, FIRST)) == []
    stranger = testing.ValueUUId("5e1f3c9a-7d2b-4c44-9a0e-0123456789ab")
    assert program.opcodes(stranger, testing.ValueKey.create(BOOK_TYPE, FIRST)) == []
    assert program.document_set_keys(stranger) == set()
    empty = testing.program([])
    assert empty.all_opcodes() == [] and empty.document_set_keys(ATTACHMENT_ID) == set()
    assert empty.has_document_set(opcodes[0].key()) is False
    # Keys compare by content: one from another program finds its document.
    other, _ = document_program()
    assert other.has_document_set(program.document_set_keys(ATTACHMENT_ID).pop()) is True


def test_program_arguments_are_checked_by_class():
    program, opcodes = document_program()
    key = testing.ValueKey.create(BOOK_TYPE, FIRST)
    for call in [lambda: program.opcodes(ATTACHMENT, key), lambda: program.opcodes(ATTACHMENT_ID, ATTACHMENT_ID),
                 lambda: program.opcodes(ATTACHMENT_ID), lambda: program.document_set_keys(ATTACHMENT),
                 lambda: program.document_set_keys(None), lambda: program.has_document_set(key),
                 lambda: program.has_document_set(opcodes[0])]:
        with pytest.raises(TypeError):
            call()


def test_replaying_a_decoded_list_edits_the_document():
    opcodes = [
        opcode(DOCUMENT_SET, value=drawer(tag=1, labels=["a", "b"], counts={"a": 1, "b": 2, "c": 3})),
        opcode(DOCUMENT_UPDATE, path="tag", value=testing.decode("any", "t")),
        opcode(SET_UNION, path="labels", value=testing.decode("set<string>", ["c"])),
        opcode(SET_SUBTRACT, path="labels", value=testing.decode("set<string>", ["a"])),
        opcode(MAP_UNION, path="counts", value=testing.decode("map<string, int64>", {"d": 4})),
        opcode(MAP_SUBTRACT, path="counts", value=testing.decode("set<string>", ["b"])),
        opcode(MAP_UPDATE, path="counts", value=testing.decode("map<string, int64>", {"c": 30, "z": 9})),
    ]
    stored = testing.ValueOpcode.decode(testing.ValueOpcode.encode(opcodes), DEFINITIONS)
    after = testing.apply(None, stored)
    expected = drawer(tag="t", labels=["b", "c"], counts={"a": 1, "c": 30, "d": 4})
    assert after.representation() == expected.representation()
    # A program of the same list keeps them in order for the document.
    program = testing.program(stored)
    assert kinds(program.opcodes(ATTACHMENT_ID, testing.ValueKey.create(BOOK_TYPE, FIRST))) == kinds(opcodes)


def test_trace_records_each_opcode_with_its_error():
    opcodes = [opcode(DOCUMENT_SET, value=drawer(tag=1)),
               opcode(SET_UNION, path="tag", value=testing.decode("set<string>", ["x"])),
               opcode(DOCUMENT_UPDATE, path="tag", value=testing.decode("any", 2))]
    document, trace = testing.trace(None, opcodes)
    assert type(trace) is testing.ValueProcessorTrace and trace.enabled() is True
    records = trace.opcodes()
    assert [type(record) for record in records] == [testing.ValueProcessorTraceOpcode] * 3
    assert records is not trace.opcodes() and records[0] is not trace.opcodes()[0]
    assert [record.opcode().type() for record in records] == ["Document_Set", "Set_Union", "Document_Update"]
    assert records[1].opcode().key() == opcodes[1].key()
    assert records[0].exception() is None and records[2].exception() is None
    assert records[1].exception().endswith("[checkSet].") and "expected set, got any" in records[1].exception()
    assert document.representation() == drawer(tag=2).representation()
    _, disabled = testing.trace(None, opcodes, False)
    assert disabled.enabled() is False and disabled.opcodes() == []


def test_trace_exception_texts_are_strict_utf8():
    made = opcode(XARRAY_REMOVE, path="spots", position=POSITION)
    trace = testing.trace_records(made, [None, "é".encode(), b"\xff"])
    records = trace.opcodes()
    assert type(records[0].opcode()) is type(made) and records[0].exception() is None
    assert records[1].exception() == "é"
    with pytest.raises(UnicodeDecodeError):
        records[2].exception()


def test_xarray_opcodes_replay_on_positions():
    opcodes = [opcode(DOCUMENT_SET, value=drawer()),
               opcode(XARRAY_INSERT, path="spots", before_position="00000000-0000-0000-0000-000000000000",
                      position=POSITION),
               opcode(XARRAY_UPDATE, path="spots", position=POSITION, value=testing.ValueInt32(7)),
               opcode(XARRAY_INSERT, path="spots", before_position=POSITION, position=BEFORE),
               opcode(XARRAY_UPDATE, path="spots", position=BEFORE, value=testing.ValueInt32(8)),
               opcode(XARRAY_REMOVE, path="spots", position=POSITION)]
    # The second position goes in before the first one.
    before_removal = testing.apply(None, opcodes[:-1])
    assert before_removal.representation().endswith("spots=[8, 7]}")
    document, trace = testing.trace(None, opcodes)
    assert [record.exception() for record in trace.opcodes()] == [None] * len(opcodes)
    assert document.representation().endswith("spots=[8]}")
