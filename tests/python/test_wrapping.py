"""Wrapping and casting types and values by kind."""
import pytest

import zlzorun
import _zlzorun_testing as testing


@pytest.mark.parametrize("obj", [None, 5, "x", zlzorun.Error("m", "d", 1, "t")])
def test_cast_type_of_a_non_type_is_empty_without_an_error(obj):
    assert testing.cast_type(obj) == (True, False)


def test_cast_type_of_a_value_is_empty():
    assert testing.cast_type(testing.decode("bool", True)) == (True, False)


def test_unwrap_messages_name_the_class():
    with pytest.raises(RuntimeError) as raised:
        testing.unwrap_type(3)
    assert raised.value.args[0] == "the type must be a Zorun type, not int"
    with pytest.raises(RuntimeError) as raised:
        testing.unwrap_value("x")
    assert raised.value.args[0] == "type must be a Zorun value, not str"
    with pytest.raises(RuntimeError) as raised:
        testing.unwrap_value(zlzorun.Error)
    assert raised.value.args[0] == "type must be a Zorun value, not type"


def test_cast_and_unwrap_value_hand_back_the_held_value():
    wrapped = testing.decode("vector<int32>", [1, 2])
    assert testing.cast_value(wrapped) == "[1, 2]"
    assert testing.unwrap_value(wrapped) == "[1, 2]"
    assert testing.cast_value(5) is None


@pytest.mark.parametrize("type_text, class_name", [("bool", "TypeBool"), ("any", "TypeAny"),
                                                   ("vector<int32>", "TypeVector"), ("Test::Color", "TypeEnumeration"),
                                                   ("key<any_concept>", "TypeKey"), ("Test::Item", "TypeConcept")])
def test_wrapping_a_type_picks_the_class_of_its_code(type_text, class_name):
    wrapped = testing.wrap_type(type_text)
    assert type(wrapped) is getattr(zlzorun, class_name)
    assert wrapped.representation() == type_text
    assert testing.cast_type(wrapped) == (False, False)


def test_wrap_types_keeps_the_order():
    assert testing.wrap_types([]) == []
    wrapped = testing.wrap_types(["int8", "Test::Color", "int8"])
    assert [repr(t) for t in wrapped] == ["int8", "Test::Color", "int8"]
    assert wrapped[0] == zlzorun.Type.INT8 and wrapped[0] is not wrapped[2]


def test_wrapping_gives_a_new_object_sharing_the_value():
    wrapped = testing.decode("map<string, int64>", {"a": 1})
    again = testing.decode("map<string, int64>", wrapped)
    assert again is not wrapped and testing.is_same(again, wrapped)


def test_void_values_wrap_the_one_void_value():
    assert testing.is_same(testing.decode("void", 1), testing.decode("void", None))


def test_wrapping_an_attachment_function_picks_its_class_by_kind():
    assert testing.wrap_attachment_function("none") is None
    for kind, class_name in [("getting", "AttachmentGettingFunction"), ("mutating", "AttachmentMutatingFunction")]:
        with pytest.raises(RuntimeError) as raised:
            testing.wrap_attachment_function(kind)
        assert raised.value.args[0] == f"the class zlzorun.{class_name} is not registered"
