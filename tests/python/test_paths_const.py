"""zlzorun.PathConst and its information records, and zlzorun.PathComponent: reading,
assigning, patching and checking along paths in small values (structures and maps
through the test module's copy of the binding, whose stand-ins hold composite
values), slicing and inspecting paths, and the encoded bytes written out by hand."""
import struct

import pytest

import zlzorun as z
import _zlzorun_testing as testing

U1 = "00000000-0000-0000-0000-000000000001"
ALL_ONES = 2**64 - 1
P = testing.Path


def text(path):
    return path.representation()


def drawer():
    return testing.decode("Test::Drawer", {"items": [1, 2], "tag": 5, "choice": True, "counts": {"a": 1},
                                           "labels": ["x", "y"], "maybe": 3})


def field(*names):
    path = P()
    for name in names:
        path.field(name)
    return path


def test_path_const_is_not_instantiable_and_has_its_docs():
    for made in [z.PathConst, z.PathComponent, z.PathElementInfo, z.PathEntryKeyInfo]:
        with pytest.raises(TypeError):
            made()
    assert z.PathConst.__doc__ == "A class used to retreive a value from a Path.\n\nNote: Not directly instantiable.\n"
    assert z.PathComponent.__doc__.startswith("A class used to represent a component of a Path.")
    docs = {
        "at": ("($self, target, *, encoded=True)", "Return the value for the target."),
        "set": ("($self, target, value)", "Assign the value to the target."),
        "to_component": ("($self, index)", "Return a path to index (excluded)."),
        "last_component_value": ("($self, *, encoded=True)", "Return the last component value."),
        "write": ("($self, *, stream_writing)", "Write a path."),
    }
    for name, (signature, doc) in docs.items():
        method = getattr(z.PathConst, name)
        assert (method.__text_signature__, method.__doc__) == (signature, doc), name
    assert z.PathComponent.value.__text_signature__ == "($self, encoded=True)"


def test_the_root_path():
    root = z.Path().const()
    value = z.ValueInt8(4)
    assert root.at(value) == 4 and root.at(value, encoded=False) is not value
    assert root.is_root() and root.is_applicable(value) and root.components() == []
    assert text(root.last_component()) == "." and [text(p) for p in root.ancestors()] == ["."]
    assert text(root.to_component(0)) == "."
    type_ = testing.wrap_type("int8")
    assert root.check_type(type_).representation() == "int8"
    for call, message in [(lambda: root.set(value, 1), r"unexpected root Path \[type\]\."),
                          (lambda: root.patch(value, 1), r"unexpected root Path \[type\]\."),
                          (root.parent, r"unexpected root Path \[parent\]\."),
                          (root.last_component_value, r"unexpected root Path \[lastComponentValue\]\."),
                          (lambda: root.from_component(0), r"invalid index 0 \[fromComponent\]\.")]:
        with pytest.raises(z.ZorunError, match=message):
            call()


def test_slicing_a_path_of_three_components():
    path = z.Path.from_field("a").index(1).unwrap().const()
    assert [text(path.to_component(n)) for n in range(4)] == [".", ".a", ".a[1]", ".a[1]!"]
    assert [text(path.from_component(n)) for n in range(3)] == [".a[1]!", "[1]!", "!"]
    assert type(path.to_component(3)) is z.Path and text(path.last_component()) == "!"
    assert text(path.parent()) == ".a[1]" and text(path.parent(1, x=2)) == ".a[1]"
    assert [text(p) for p in path.ancestors("ignored")] == [".a[1]!", ".a[1]", ".a", "."]
    for call, message in [(lambda: path.to_component(4), r"invalid index 4 \[toComponent\]"),
                          (lambda: path.from_component(3), r"invalid index 3 \[fromComponent\]"),
                          (lambda: path.to_component(-1), r"invalid index 18446744073709551615 \[toComponent\]"),
                          (lambda: path.from_component(-1), r"invalid index 18446744073709551615 \[fromComp")]:
        with pytest.raises(z.ZorunError, match=message):
            call()
    with pytest.raises(OverflowError):
        path.to_component(2**31)
    with pytest.raises(TypeError):
        path.from_component("1")


def test_has_prefix():
    path = z.Path.from_field("a").index(1).const()
    cases = [
        (z.Path(), True),
        (z.Path.from_field("a"), True),
        (z.Path.from_field("a").index(1).key("k"), True),
        (z.Path.from_field("b"), False),
        (z.Path.from_field("a").key(1), False),
        (z.Path.from_field("a").index(2).key("k"), False),
    ]
    for other, expected in cases:
        assert path.has_prefix(other.const()) is expected, text(other)
        assert other.const().has_prefix(path) is expected
    with pytest.raises(TypeError):
        path.has_prefix(z.Path())


def test_kinds_of_paths():
    cases = [
        # path, regular, element path, entry-key path
        (z.Path.from_field("a").key("k"), True, False, False),
        (z.Path.from_field("s").element(0), False, True, False),
        (z.Path.from_field("m").entry("k").index(0), False, False, True),
        (z.Path.from_field("m").entry("k").index(1), False, False, False),
        (z.Path.from_entry("k").index(0).field("f").entry("j").index(1), False, False, False),
    ]
    for path, regular, element, entry_key in cases:
        view = path.const()
        assert (view.is_regular(), view.is_element_path(), view.is_entry_key_path()) == (regular, element,
                                                                                         entry_key), text(path)


def test_regularized():
    path = z.Path.from_field("m").entry("k").index(0).field("f").element(3).const()
    regular = path.regularized()
    assert type(regular) is z.Path and text(regular) == ".m['k'].f[3]" and regular.const().is_regular()
    assert text(path.regularized(1, key=2)) == ".m['k'].f[3]"
    with pytest.raises(z.ZorunError, match=r"expected Index, got Field at subpath .* \[regularized\]\."):
        z.Path.from_entry("k").field("f").const().regularized()


def test_element_info():
    info = z.Path.from_field("items").element(2).field("name").const().element_info()
    assert type(info) is z.PathElementInfo
    assert (text(info.set_path()), text(info.element_path()), info.index()) == (".items", ".name", 2)
    assert type(info.set_path()) is z.PathConst and info.set_path() is not info.set_path()
    assert info.set_path() == info.set_path()
    assert z.Path.from_element(ALL_ONES).const().element_info().element_path().is_root()
    assert z.Path.from_element(ALL_ONES).const().element_info().index() == ALL_ONES
    with pytest.raises(z.ZorunError, match=r"the path \.a is regular \[elementInfo\]\."):
        z.Path.from_field("a").const().element_info()
    with pytest.raises(z.ZorunError, match=r"is not a path for an element of a set \[elementInfo\]\."):
        z.Path.from_entry("k").index(0).const().element_info()


def test_entry_key_info():
    key = z.ValueAny(7)
    info = z.Path.from_field("m").entry(key).index(0).field("f").const().entry_key_info()
    assert type(info) is z.PathEntryKeyInfo
    assert (text(info.map_path()), text(info.key_path())) == (".m", ".f")
    copy = info.key()
    assert type(copy) is z.ValueAny and copy.unwrap() == 7
    copy.wrap(8)
    assert info.key().unwrap() == 7
    assert type(z.Path.from_entry(1).index(0).const().entry_key_info().key()) is z.ValueInt64
    with pytest.raises(z.ZorunError, match=r"is not an path for a key of an entry \[entryKeyInfo\]\."):
        z.Path.from_field("m").entry("k").index(1).field("f").const().entry_key_info()
    with pytest.raises(z.ZorunError, match=r"the path \.m is regular \[entryKeyInfo\]\."):
        z.Path.from_field("m").const().entry_key_info()


def test_at_reads_in_the_chosen_form_and_shares_composites():
    target = drawer()
    cases = [
        (field("items").index(1), 2, "int32"),
        (field("counts").key("a"), 1, "int64"),
        (field("tag").unwrap(), 5, "int64"),
        (field("maybe").unwrap(), 3, "int64"),
        (field("labels").index(1), "y", "string"),
    ]
    for path, native, type_code in cases:
        view = path.const()
        assert view.at(target) == native
        assert view.at(target, encoded=False).type_code() == type_code
    items = field("items").const().at(target)
    assert testing.is_same(items, field("items").const().at(target, encoded=False))
    field("items").index(0).const().set(target, 9)
    assert items.representation() == "[9, 2]"


def test_at_errors():
    target = drawer()
    cases = [
        (field("counts").key("zz"), KeyError, None),
        (field("items").index(5), IndexError, None),
        (field("items").field("x"), z.ZorunError, r"expected Index, got Field at subpath .items \[at\]\."),
        (field("nothing"), z.ZorunError, "nothing"),
        (field("maybe").unwrap().index(0), z.ZorunError, r"unsupported type int64 \[at\]\."),
    ]
    for path, error, message in cases:
        with pytest.raises(error, match=message):
            path.const().at(target)
    for native in [5, {"items": []}, None]:
        with pytest.raises(RuntimeError, match="type must be a Zorun value, not"):
            field("items").const().at(native)
    with pytest.raises(TypeError):
        field("items").const().at(target, True)


def test_set_assigns_decoded_values_in_place():
    target = drawer()
    assignments = [
        (field("items").index(1), 7, "items=[1, 7]"),
        (field("items"), [4], "items=[4]"),
        (field("counts").key("b"), 2, "counts={'a': 1, 'b': 2}"),
        (field("maybe").unwrap(), 8, "maybe=Optional(8)"),
        (field("maybe"), None, "maybe=nil"),
        # A field of type any takes the decoded any itself, the Unwrap of it its content.
        (field("tag"), "word", "tag=Any('word')"),
        (field("tag").unwrap(), 6, "tag=Any(6)"),
        (field("tag").unwrap(), testing.ValueAny(2), "tag=Any(2)"),
        # The Unwrap of a variant decodes against the variant and takes its content.
        (field("choice").unwrap(), 12, "choice=12"),
        (field("choice"), False, "choice=false"),
    ]
    for path, value, shown in assignments:
        assert path.const().set(target, value) is None
        assert shown in target.representation(), (text(path), target.representation())


def test_set_errors_leave_the_target_unchanged():
    target = drawer()
    before = target.representation()
    cases = [
        (field("items").index(0), "x", z.ZorunError, "expected type 'long', got 'str'"),
        (field("items").index(9), 1, IndexError, None),
        (field("labels").element(0), "z", z.ZorunError, r"the path .labels.element\[0\] is not regular \[set\]"),
        (field("labels").index(0), "z", z.ZorunError, r"unsupported type set<string> \[set\]"),
        (field("choice").unwrap(), "text", z.ZorunError, None),
        (field("nothing"), 1, z.ZorunError, "nothing"),
    ]
    for path, value, error, message in cases:
        with pytest.raises(error, match=message):
            path.const().set(target, value)
    with pytest.raises(RuntimeError, match="type must be a Zorun value, not dict"):
        field("items").const().set({}, 1)
    assert target.representation() == before


def test_a_value_holding_its_own_target_is_refused():
    target = drawer()
    before = target.representation()
    inner = testing.decode("Test::Drawer", {"tag": 1})
    outer = testing.decode("Test::Drawer", {"tag": inner})
    for path, container, value in [(field("tag"), target, target), (field("tag").unwrap(), target, target),
                                   (field("tag"), target, [1, (target,)]),
                                   (field("tag").unwrap(), inner, outer)]:
        with pytest.raises(z.ZorunError, match=r"the value holds the target it would be assigned into \[set\]"):
            path.const().set(container, value)
    keyed = testing.decode("map<any, int32>", {1: 2})
    with pytest.raises(z.ZorunError, match=r"the value holds the target it would be assigned into \[patch\]"):
        P.from_entry(testing.ValueAny(1)).index(0).const().patch(keyed, keyed)
    assert target.representation() == before and keyed.representation() == "{Any(1): 2}"
    field("tag").const().set(target, inner)
    assert "tag=Any({items=[]" in target.representation()


def test_patch_changes_map_keys_and_set_elements():
    target = drawer()
    field("counts").entry("a").index(0).const().patch(target, "b")
    assert "counts={'b': 1}" in target.representation()
    field("labels").element(0).const().patch(target, "z")
    assert "labels={'y', 'z'}" in target.representation()
    with pytest.raises(z.ZorunError, match=r"the path .items\[0\] is regular \[patch\]\."):
        field("items").index(0).const().patch(target, 1)
    with pytest.raises(z.ZorunError, match="expected type 'str', got 'int'"):
        field("counts").entry("b").index(0).const().patch(target, 5)
    assert "counts={'b': 1}" in target.representation()


def test_is_applicable():
    target = drawer()
    cases = [
        (field("items").index(1), True),
        (field("items").index(2), False),
        (field("counts").key("a"), True),
        (field("counts").key("b"), False),
        (field("labels").index(0), False),
        (field("tag").unwrap(), True),
        (field("items").field("x"), False),
        (field("nothing"), False),
    ]
    for path, expected in cases:
        assert path.const().is_applicable(target) is expected, text(path)
    assert field("a").const().is_applicable(value=testing.ValueInt8(1)) is False
    with pytest.raises(RuntimeError):
        field("items").const().is_applicable(1)


def test_check_type():
    drawer_type = testing.wrap_type("Test::Drawer")
    cases = [
        (field("items").index(0), "int32"),
        (field("counts").key("k"), "int64"),
        (field("maybe").unwrap(), "int64"),
        (field("tag"), "any"),
    ]
    for path, expected in cases:
        assert path.const().check_type(drawer_type).representation() == expected
    assert field("tag").unwrap().field("x").const().check_type(type=drawer_type) is None
    with pytest.raises(z.ZorunError, match=r"expected Index, got Field at subpath .items \[check_type\]\."):
        field("items").field("x").const().check_type(drawer_type)
    with pytest.raises(RuntimeError, match="the type must be a Zorun type, not str"):
        field("items").const().check_type("int32")


def test_last_component_value_is_a_copy_in_the_chosen_form():
    cases = [(z.Path.from_field("a"), "a", "string"), (z.Path.from_index(3), 3, "uint64"),
             (z.Path.from_unwrap(), None, "void")]
    for path, native, type_code in cases:
        assert path.const().last_component_value() == native
        assert path.const().last_component_value(encoded=False).type_code() == type_code
    key = z.Path.from_key(z.ValueAny(1)).const()
    copy = key.last_component_value()
    copy.wrap(2)
    assert text(key) == "[Any(1)]"
    with pytest.raises(TypeError):
        key.last_component_value(True)


def test_components_show_kind_and_value():
    position = z.ValueUUId(U1)
    path = z.Path.from_field("a").unwrap().index(3).position(position).const()
    components = path.components()
    assert [c.type() for c in components] == ["Field", "Unwrap", "Index", "Position"]
    assert [c.value() for c in components[:3]] == ["a", None, 3]
    assert [type(c.value(encoded=False)) for c in components] == [z.ValueString, z.ValueVoid, z.ValueUInt64,
                                                                 z.ValueUUId]
    assert [type(c.value(False)) for c in components] == [type(c.value(encoded=False)) for c in components]
    assert type(components[3].value()) is z.ValueUUId and components[3].value() == position
    assert [repr(c) for c in components[:3]] == ["{type: Field, value: 'a':string}", "{type: Unwrap, value: void}",
                                                 "{type: Index, value: 3:uint64}"]
    again = path.components()
    assert again[0] is not components[0] and again[0] != components[0]
    with pytest.raises(TypeError):
        components[0].type(1)


def test_a_composite_component_value_is_a_copy():
    path = z.Path.from_entry(z.ValueAny(1)).const()
    value = path.components()[0].value()
    value.wrap(2)
    assert text(path) == "[Any(1)].entry"


def test_equality_of_views():
    path = z.Path.from_field("a")
    assert path.const() == path.const() and path.const() == z.Path.from_field("a").const()
    assert path.const() != path and not (path.const() == path)
    assert path.const() != z.Path.from_field("b").const()
    with pytest.raises(TypeError):
        hash(path.const())
    with pytest.raises(TypeError):
        path.const() < path.const()
    copy = path.const().copy()
    copy.index(1)
    assert type(copy) is z.Path and text(path) == ".a"


def le64(number):
    return struct.pack("<Q", number)


def test_encode_writes_the_binary_form():
    position = z.ValueUUId(U1)
    path = z.Path.from_field("ab").unwrap().index(1).key(-2).position(position).const()
    expected = (le64(10)
                + bytes([1, 0x02, 4]) + bytes([1, 0x0F]) + le64(2) + b"ab"
                + bytes([1, 0x02, 0]) + bytes([1, 0x00])
                + bytes([1, 0x02, 1]) + bytes([1, 0x05]) + le64(1)
                + bytes([1, 0x02, 2]) + bytes([1, 0x09]) + struct.pack("<q", -2)
                + bytes([1, 0x02, 3]) + bytes([1, 0x0E]) + bytes(15) + b"\x01")
    blob = path.encode()
    assert type(blob) is z.ValueBlob and bytes(blob) == expected
    assert bytes(z.Path().const().encode()) == le64(0)
    decoded = testing.Path.decode(testing.ValueBlob(expected), testing.definitions())
    assert text(decoded) == text(path)


def test_encode_and_write_arguments():
    view = z.Path.from_field("a").const()
    for call in [lambda: view.encode(None), lambda: view.encode(stream_codec_instancing=None),
                 lambda: view.encode(stream_codec_instancing=1)]:
        with pytest.raises(TypeError):
            call()
    for call in [view.write, lambda: view.write(1), lambda: view.write(stream_writing=None)]:
        with pytest.raises(TypeError):
            call()
