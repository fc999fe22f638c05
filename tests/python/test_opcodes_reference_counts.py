"""The opcode, opcode-list, program and trace entry points, run many times over on their
success and failure paths: neither memory nor the arguments' reference counts may grow."""
import pytest

import _zlzorun_testing as testing
from opcode_support import (ATTACHMENT, BEFORE, DEFINITIONS, FIRST, POSITION, DOCUMENT_SET, DOCUMENT_UPDATE,
                            MAP_UNION, SET_UNION, XARRAY_INSERT, XARRAY_UPDATE, drawer, key, le64, opcode)
from test_reference_counts import assert_no_growth, failing

OPCODES = [opcode(DOCUMENT_SET, value=drawer(tag=1, labels=["a"])),
           opcode(DOCUMENT_UPDATE, path="tag", value=testing.decode("any", 2)),
           opcode(SET_UNION, path="labels", value=testing.decode("set<string>", ["b"])),
           opcode(MAP_UNION, path="counts", value=testing.decode("map<string, int64>", {"a": 1})),
           opcode(XARRAY_INSERT, path="spots", before_position=BEFORE, position=POSITION),
           opcode(XARRAY_UPDATE, path="spots", position=POSITION, value=testing.ValueInt32(3))]
LOST = testing.make_opcode(DOCUMENT_SET, key(attachment=BEFORE), value=testing.ValueInt32(1))
BLOB = testing.ValueOpcode.encode(OPCODES)
CUT = testing.ValueBlob(bytes(BLOB)[:-3])
PROGRAM = testing.program(OPCODES)
ATTACHMENT_ID = testing.ValueUUId(ATTACHMENT)
DOCUMENT_KEY = testing.ValueKey.create(testing.wrap_type("Test::Book"), FIRST)
TRACE = testing.trace_records(OPCODES[1], [None, b"failed", b"\xff"])
WITH_STRING = OPCODES[:2] + ["x"]


def written():
    encoder = testing.Codec.STREAM_BINARY.create_encoder()
    testing.ValueOpcode.write(OPCODES, encoder.stream_writing())
    return encoder.end_encoding()


ENTRY_POINTS = {
    "parts": lambda: [(made.type(), made.key(), made.arguments(DEFINITIONS),
                       [getattr(made, name)() for name in ["path", "value", "position", "before_position"]
                        if hasattr(made, name)]) for made in OPCODES],
    "parts failures": lambda: (failing(LOST.arguments, DEFINITIONS)(), failing(OPCODES[0].arguments, None)(),
                               failing(OPCODES[0].arguments)()),
    "keys": lambda: (OPCODES[0].key() == OPCODES[1].key(), OPCODES[0].key() < OPCODES[1].key(),
                     OPCODES[0].key() == FIRST, hash(OPCODES[0].key()), {made.key() for made in OPCODES},
                     OPCODES[0].key().instance_id(), failing(lambda: OPCODES[0].key() < FIRST)()),
    "lists": lambda: (testing.ValueOpcode.encode(OPCODES), testing.ValueOpcode.decode(BLOB, DEFINITIONS),
                      testing.ValueOpcode.read(testing.Codec.STREAM_BINARY.create_decoder(written()).stream_reading(),
                                               DEFINITIONS)),
    "lists failures": lambda: (failing(testing.ValueOpcode.encode, WITH_STRING)(),
                               failing(testing.ValueOpcode.encode, 5)(),
                               failing(testing.ValueOpcode.decode, CUT, DEFINITIONS)(),
                               failing(testing.ValueOpcode.decode, testing.ValueBlob(le64(1) + b"\x0a"),
                                       DEFINITIONS)(),
                               failing(testing.ValueOpcode.decode, bytes(BLOB), DEFINITIONS)(),
                               failing(testing.ValueOpcode.encode, OPCODES, stream_codec_instancing=None)()),
    "programs": lambda: (PROGRAM.all_opcodes(1, k=2), PROGRAM.opcodes(ATTACHMENT_ID, DOCUMENT_KEY),
                         PROGRAM.opcodes(testing.ValueUUId(BEFORE), DOCUMENT_KEY),
                         PROGRAM.document_set_keys(ATTACHMENT_ID), PROGRAM.has_document_set(OPCODES[0].key()),
                         failing(PROGRAM.opcodes, ATTACHMENT, DOCUMENT_KEY)()),
    "traces": lambda: (TRACE.enabled(), [(record.opcode(), record.exception()) for record in TRACE.opcodes()[:2]]),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, OPCODES + [LOST, BLOB, CUT, PROGRAM, ATTACHMENT_ID, DOCUMENT_KEY, TRACE, DEFINITIONS])


def test_undecodable_trace_texts_do_not_grow_memory():
    record = TRACE.opcodes()[2]

    def call():
        try:
            record.exception()
        except UnicodeDecodeError:
            return
        raise AssertionError("the text was expected not to decode")

    assert_no_growth(call, [record, TRACE])
