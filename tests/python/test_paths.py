"""zlzorun.Path, the builder of value paths: its constructor, factories and chainable
appenders, the / and /= operators across Path and PathConst, equality, and decoding
from bytes written out by hand (through the test module, whose registry stand-in
decode needs)."""
import struct
import uuid

import pytest

import zlzorun as z
import _zlzorun_testing as testing

U1 = "00000000-0000-0000-0000-000000000001"
ALL_ONES = 2**64 - 1


def text(path):
    return path.representation()


def test_class_doc_constructor_signature_and_method_docs():
    assert z.Path.__doc__.startswith("A class used to construct the location of a portion of a value.\n\n")
    assert "from_field(...)" in z.Path.__doc__ and "from_unwrap()" in z.Path.__doc__
    assert z.Path.__text_signature__ == "(path=None)"
    docs = {
        "from_unwrap": ("($self)", "Create and return a Path with an unwrap component."),
        "from_index": ("($module, index)", "Create a return a Path with an index component."),
        "from_key": ("($module, key)", "Create and return a Path with a key component."),
        "from_element": ("($module, index)", "Create and return a Path with an element component at index."),
        "unwrap": ("($self)", "Append an unwrap directive component and return self."),
        "index": ("($self, value)", "Append an index component and return self."),
        "entry": ("($self, key)", "Append an entry component and return self."),
        "path": ("($self, other)", "Append path components and return self."),
        "const": ("($self)", "Return the PathConst interface."),
        "decode": ("($module, blob, definitions, *, stream_codec_instancing=None)",
                   "Return a Path by decoding the blob with a StreamBinaryCodec if not\nspecified."),
        "read": ("($module, stream_reading, definitions)", "Read and return a Path."),
    }
    for name, (signature, doc) in docs.items():
        method = getattr(z.Path, name)
        assert (method.__text_signature__, method.__doc__) == (signature, doc), name


def test_the_path_classes_cannot_be_subclassed():
    for base in [z.Path, z.PathConst, z.PathComponent, z.PathElementInfo, z.PathEntryKeyInfo]:
        with pytest.raises(TypeError):
            type("Derived", (base,), {})


def test_texts_of_every_component_kind():
    position = z.ValueUUId(U1)
    cases = [
        (z.Path(), "."),
        (z.Path().field("a"), ".a"),
        (z.Path().field("a").unwrap().index(3), ".a![3]"),
        (z.Path().index(3).unwrap(), "[3]!"),
        (z.Path().key("k"), "['k']"),
        (z.Path().key(1), "[1]"),
        (z.Path().position(position), "[{%s}]" % U1),
        (z.Path().entry("k").index(0), "['k'].entry[0]"),
        (z.Path().field("s").element(2), ".s.element[2]"),
    ]
    for path, expected in cases:
        assert (text(path), repr(path), text(path.const())) == (expected, expected, expected)


def test_factories_make_one_component_of_their_kind():
    position = z.ValueUUId(U1)
    cases = [
        (z.Path.from_unwrap(), "!"),
        (z.Path.from_index(index=4), "[4]"),
        (z.Path.from_key(key="k"), "['k']"),
        (z.Path.from_position(position=position), "[{%s}]" % U1),
        (z.Path.from_field(name="f"), ".f"),
        (z.Path.from_entry(value="k"), "['k'].entry"),
        (z.Path.from_element(index=1), ".element[1]"),
    ]
    for path, expected in cases:
        assert type(path) is z.Path and text(path) == expected
    with pytest.raises(TypeError):
        z.Path.from_unwrap(1)


def test_every_appender_returns_the_path_itself():
    path = z.Path()
    appended = [path.unwrap(), path.index(value=1), path.key(value="k"), path.position(value=z.ValueUUId(U1)),
                path.field(name="f"), path.entry(key="e"), path.element(index=2), path.path(other=path.const())]
    assert all(result is path for result in appended)
    assert len(path.const().components()) == 14


def test_constructor_copies_a_path_const_and_refuses_anything_else():
    source = z.Path.from_field("a")
    copy = z.Path(source.const())
    copy.index(1)
    assert (text(copy), text(source)) == (".a[1]", ".a")
    assert text(z.Path(path=source.const())) == ".a"
    assert z.Path().const().is_root()
    for wrong in [None, source, ".a", 1]:
        with pytest.raises(TypeError):
            z.Path(wrong)


def test_index_arguments_wrap_modulo_two_to_the_64():
    cases = [(-1, ALL_ONES), (True, 1), (2**64 + 5, 5), (ALL_ONES, ALL_ONES)]
    for given, held in cases:
        for path in [z.Path().index(given), z.Path().element(given), z.Path.from_index(given),
                     z.Path.from_element(given)]:
            assert path.const().last_component_value() == held
    for wrong in [1.0, "1", None]:
        for append in [z.Path().index, z.Path().element, z.Path.from_index, z.Path.from_element]:
            with pytest.raises(TypeError):
                append(wrong)


def test_keys_are_deduced_and_copied():
    value = z.Path().key(1).const().last_component_value(encoded=False)
    assert type(value) is z.ValueInt64 and value == 1
    assert z.Path().entry(2.5).const().last_component_value(encoded=False).type_code() == "double"
    assert z.Path().key(z.ValueUInt8(3)).const().last_component_value(encoded=False).type_code() == "uint8"
    held = z.ValueAny(1)
    path = z.Path().key(held)
    held.wrap(2)
    assert text(path) == "[Any(1)]"


def test_a_key_the_deducer_refuses_leaves_the_path_unchanged():
    path = z.Path.from_field("a")
    for append in [path.key, path.entry, z.Path.from_key, z.Path.from_entry]:
        with pytest.raises(z.ZorunError, match="unhandled Python type 'object'"):
            append(object())
    assert text(path) == ".a"


def test_positions_take_only_uuid_values():
    for wrong in [U1, uuid.UUID(U1), None, z.ValueString(U1)]:
        with pytest.raises(TypeError):
            z.Path().position(wrong)
        with pytest.raises(TypeError):
            z.Path.from_position(wrong)


def test_field_names_are_plain_text():
    with pytest.raises(ValueError):
        z.Path().field("a\0b")
    with pytest.raises(ValueError):
        z.Path.from_field("a\0b")
    for wrong in [1, b"a", None]:
        with pytest.raises(TypeError):
            z.Path().field(wrong)
    assert text(z.Path().field("h\u00e9")) == ".h\u00e9"


def test_path_appends_only_a_path_const():
    with pytest.raises(TypeError):
        z.Path().path(z.Path.from_field("a"))
    path = z.Path.from_field("a").index(1)
    path.path(path.const())
    assert text(path) == ".a[1].a[1]"


def test_the_const_view_shows_later_appends():
    path = z.Path.from_field("a")
    view = path.const()
    path.field("b")
    path /= "c"
    assert text(view) == ".a.b.c"
    assert text(path.copy().field("d")) == ".a.b.c.d" and text(view) == ".a.b.c"


def test_division_results_across_both_classes():
    builder = z.Path.from_field("a")
    view = z.Path.from_index(1).const()
    cases = [
        (lambda: builder / z.Path.from_unwrap(), z.Path, ".a!"),
        (lambda: builder / "b", z.Path, ".a.b"),
        (lambda: builder / view, z.PathConst, ".a[1]"),
        (lambda: view / builder, z.Path, "[1].a"),
        (lambda: view / view, z.PathConst, "[1][1]"),
        (lambda: view / "b", z.PathConst, "[1].b"),
    ]
    for divide, result_class, expected in cases:
        result = divide()
        assert (type(result), text(result)) == (result_class, expected)
    assert (text(builder), text(view)) == (".a", "[1]")


def test_division_by_anything_else_raises_type_error():
    path = z.Path.from_field("a")
    for divide in [lambda: "a" / path, lambda: 1 / path, lambda: path / 1, lambda: path / b"a",
                   lambda: 1 / path.const(), lambda: path.const() / None]:
        with pytest.raises(TypeError):
            divide()


def test_in_place_division_appends_to_the_same_path():
    path = z.Path.from_field("a")
    before = path
    path /= "b"
    path /= z.Path.from_index(2)
    assert path is before and text(path) == ".a.b[2]"
    path /= path
    assert text(path) == ".a.b[2].a.b[2]"


def test_in_place_division_by_a_path_const_rebinds_to_a_new_view():
    path = z.Path.from_field("a")
    before = path
    path /= z.Path.from_index(1).const()
    assert type(path) is z.PathConst and text(path) == ".a[1]" and text(before) == ".a"
    view = z.Path.from_field("a").const()
    view /= "b"
    assert type(view) is z.PathConst and text(view) == ".a.b"


def test_a_str_operand_without_a_clean_utf8_form_is_refused():
    # A NUL would name the field by part of the text; a lone surrogate has no UTF-8.
    path = z.Path.from_field("a")
    for name in ["b\0c", "b\ud800"]:
        for divide in [lambda: path / name, lambda: path.const() / name]:
            with pytest.raises(z.ZorunError, match="Python As UTF8 failed while decoding 'field'"):
                divide()
        with pytest.raises(z.ZorunError):
            path /= name
        assert text(path) == ".a"


def test_equality_holds_only_within_the_class():
    path = z.Path.from_field("a").index(1)
    assert path == path.copy() and not (path != path.copy())
    assert path != z.Path.from_field("a").index(2) and path != z.Path.from_field("a").key(1)
    assert not (path == path.const()) and path != path.const()
    assert path != ".a[1]"
    for compare in [lambda: path < path.copy(), lambda: path >= path.copy()]:
        with pytest.raises(TypeError):
            compare()
    with pytest.raises(TypeError):
        hash(path)


def le64(number):
    return struct.pack("<Q", number)


def element(type_code, payload=b""):
    """One present any of the carrier vector: 1, the type code, the value's bytes."""
    return bytes([1, type_code]) + payload


def kind(code):
    return element(0x02, bytes([code]))


def string(value):
    return le64(len(value)) + value


def test_decode_reads_the_binary_form():
    blob = testing.ValueBlob(le64(6) + kind(4) + element(0x0F, string(b"items")) + kind(0) + element(0x00)
                             + kind(1) + element(0x05, le64(3)))
    path = testing.Path.decode(blob, testing.definitions())
    assert type(path) is testing.Path and text(path) == ".items![3]"
    assert text(testing.Path.decode(blob=testing.ValueBlob(le64(0)), definitions=testing.definitions())) == "."
    point = testing.decode("Test::Point", {"x": 1, "y": 2})
    encoded = testing.Path.from_key(point).const().encode()
    assert testing.Path.decode(encoded, testing.definitions()) == testing.Path.from_key(point)


def test_decode_errors():
    definitions = testing.definitions()
    malformed = [
        (le64(3) + kind(4) + element(0x0F, string(b"a")) + kind(1), IndexError, "Index 3 is out of range"),
        (le64(2) + kind(1) + element(0x0F, string(b"a")), z.ZorunError, "expected uint64, got string"),
        (le64(2) + kind(4) + bytes([0]), z.ZorunError, "Try to unwrap empty any"),
        (le64(2) + kind(4), z.ZorunError, "StreamErrors:2:"),
        (le64(ALL_ONES) + kind(4), z.ZorunError, "StreamErrors:2:"),
    ]
    for data, error, message in malformed:
        with pytest.raises(error, match=message):
            testing.Path.decode(testing.ValueBlob(data), definitions)
    for arguments in [(), (testing.ValueBlob(le64(0)),), (b"\0" * 8, definitions),
                      (testing.ValueBlob(le64(0)), None)]:
        with pytest.raises(TypeError):
            testing.Path.decode(*arguments)
    with pytest.raises(TypeError):
        testing.Path.decode(testing.ValueBlob(le64(0)), definitions, stream_codec_instancing=None)
    with pytest.raises(TypeError):
        z.Path.read()
