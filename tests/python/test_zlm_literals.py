"""The literal classes of the definition-language model: scalar default values and
lists of them, each showing its ZLM text."""
import pytest

import zlzorun
import _zlzorun_testing as testing

UUID = "6ba7b810-9dad-11d1-80b4-00c04fd430c8"


def value(domain, text):
    return testing.zlm_literal_value(domain, text)


@pytest.mark.parametrize("name, form", [("ZLMLiteralList", "literal list"), ("ZLMLiteralValue", "literal value")])
def test_class_docs_and_no_instantiation(name, form):
    cls = getattr(zlzorun, name)
    assert cls.__doc__ == (
        "A class used to represent the definition of a " + form + ".\n\nNote: Not directly instantiable.\n")
    with pytest.raises(TypeError):
        cls()


def test_method_docs():
    for method, doc in [(zlzorun.ZLMLiteralList.members, "Return the list of members."),
                        (zlzorun.ZLMLiteralValue.domain, "Return the domain."),
                        (zlzorun.ZLMLiteralValue.value, "Return the value.")]:
        assert method.__doc__ == doc and method.__text_signature__ == "($self)"


@pytest.mark.parametrize("domain, text, name, shown", [
    (0, "", "None", ""),
    (1, "true", "Boolean", "true"),
    (2, "1", "Integer", "1"),
    (3, "2.5", "Float", "2.5"),
    (4, "1e3", "Double", "1e3"),
    (5, "abc", "String", '"abc"'),
    (5, 'a"b', "String", '"a"b"'),
    (6, UUID, "UUId", "{" + UUID + "}"),
    (7, "red", "EnumerationCase", ".red"),
    (8, "raw", "???", "raw"),
])
def test_values_by_domain(domain, text, name, shown):
    literal = value(domain, text)
    assert type(literal) is zlzorun.ZLMLiteralValue
    assert (literal.domain(), literal.value(), repr(literal)) == (name, text, shown)


def test_lists_nest_and_keep_their_order():
    inner = testing.zlm_literal_list([value(2, "2"), value(2, "3")])
    outer = testing.zlm_literal_list([value(2, "1"), inner])
    assert type(outer) is zlzorun.ZLMLiteralList
    assert repr(outer) == "{1, {2, 3}}"
    members = outer.members()
    assert [type(member) for member in members] == [zlzorun.ZLMLiteralValue, zlzorun.ZLMLiteralList]
    assert repr(members[1]) == "{2, 3}" and members[1] is not outer.members()[1]
    assert repr(testing.zlm_literal_list([])) == "{}" and testing.zlm_literal_list([]).members() == []


def test_empty_and_unknown_literals_wrap_as_none():
    _, _, empty_literal, foreign_literal = testing.zlm_wrap_unknown()
    assert empty_literal is None and foreign_literal is None
