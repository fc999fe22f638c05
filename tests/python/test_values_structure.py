"""zlzorun.ValueStructure: fields as attributes, set and at by name, __dir__, the
constructor from a dict."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing

POINT = testing.wrap_type("Test::Point")
FRAME = testing.wrap_type("Test::Frame")


def test_fields_read_as_attributes_and_through_at():
    s = z.ValueStructure(POINT, {"x": 3})
    assert (s.x, s.y) == (3, 0) and s.at("x") == 3 and s.at(field_name="y") == 0
    assert type(s.at("x", encoded=False)) is z.ValueInt32
    s.y = 5
    s.set("x", z.ValueInt32(7))
    assert s == {"x": 7, "y": 5}


def test_dir_lists_members_and_fields_sorted_with_duplicates():
    assert dir(z.ValueStructure(POINT)) == ["at", "cast", "copy", "description", "hash", "representation", "set",
                                           "type", "type_structure", "x", "y"]
    frame = z.ValueStructure(FRAME)
    assert frame.__dir__().count("cast") == 2 and "type_code" not in frame.__dir__()


def test_a_field_hides_the_method_of_its_name():
    frame = z.ValueStructure(FRAME, {"cast": 4})
    assert frame.cast == 4
    assert z.ValueStructure.cast(frame) == frame
    assert frame.type_code() == "struct"


def test_composite_fields_are_shared_not_copied():
    frame = z.ValueStructure(FRAME)
    point = z.ValueStructure(POINT)
    frame.origin = point
    point.x = 5
    assert frame.origin.x == 5
    frame.origin.y = 6
    assert point.y == 6
    frame.tags.append("a")
    assert frame.tags == ["a"]
    frame.origin = {"x": 1}
    assert frame.origin == {"x": 1, "y": 0} and point.x == 5


@pytest.mark.parametrize("act, error, message", [
    (lambda s: s.z, AttributeError, "z"),
    (lambda s: setattr(s, "z", 1), AttributeError, "z"),
    (lambda s: s.set("z", 1), IndexError, "^field 'z' is not defined in structure 'Test::Point'.$"),
    (lambda s: s.at("z"), z.ZorunError, "the field z is not defined in struct Test::Point"),
    (lambda s: setattr(s, "x", "a"), z.ZorunError, "checkValue"),
    (lambda s: s.set("x", 2**40), z.ZorunError, "checkValue"),
    (lambda s: s.at("x", False), TypeError, None),
    (lambda s: delattr(s, "x"), TypeError, "cannot delete the field 'x'"),
    (lambda s: delattr(s, "z"), AttributeError, None),
    (lambda s: len(s), TypeError, None),
    (lambda s: s[0], TypeError, None),
])
def test_errors_leave_the_structure_unchanged(act, error, message):
    s = z.ValueStructure(POINT, {"x": 1, "y": 2})
    with pytest.raises(error, match=message):
        act(s)
    assert s == {"x": 1, "y": 2}


def test_attribute_names_must_be_strings():
    s = z.ValueStructure(POINT)
    with pytest.raises(TypeError, match="^attrib must be str, not int$"):
        type(s).__getattribute__(s, 5)
    with pytest.raises(TypeError, match="^attrib must be str, not bytes$"):
        type(s).__setattr__(s, b"x", 1)


@pytest.mark.parametrize("initial, message", [
    ({"z": 1}, "expected field 'z' for structure 'Test::Point' while decoding 'P_Zorun_ValueStructure.tp_new"),
    ({5: 1}, "expected type 'str', got 'int' while decoding 'P_Zorun_ValueStructure.tp_new"),
    ({"x": "a"}, "P_Zorun_ValueStructure.tp_new"),
    (5, "expected type 'mapping', got 'int' while decoding 'P_Zorun_ValueStructure.tp_new"),
])
def test_constructor_decode_errors(initial, message):
    with pytest.raises(z.ZorunError, match=message):
        z.ValueStructure(POINT, initial)


def test_constructor_from_a_list_of_pairs_fails():
    with pytest.raises((z.ZorunError, TypeError, AttributeError)):
        z.ValueStructure(POINT, [("x", 1)])


def test_comparison_with_a_dict_naming_no_field_raises():
    with pytest.raises(z.ZorunError, match="expected field 'z'"):
        z.ValueStructure(POINT) == {"z": 1}
    with pytest.raises(z.ZorunError):
        z.ValueStructure(POINT) == None  # noqa: E711

