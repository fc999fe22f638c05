"""The type-expression classes of the definition-language model: read-only views of
core expressions, chosen by the expression's class, each showing its ZLM text."""
import pytest

import zlzorun
import _zlzorun_testing as testing

GEO = "6ba7b810-9dad-11d1-80b4-00c04fd430c8"
OTHER = "6ba7b811-9dad-11d1-80b4-00c04fd430c8"
STRUCTURE, CONCEPT = 6, 2


def keyword(name):
    return testing.zlm_keyword(name)


def composite(kind, *arguments):
    return testing.zlm_composite(kind, arguments)


def geo(name, domain=STRUCTURE):
    return testing.zlm_reference(name, domain, GEO, "geo")


# Each class with its doc form and its methods' docs, in method-table order.
CLASSES = {
    "ZLMTypeKey": ("key<element_type>", [("element_type", "Return type the element.")]),
    "ZLMTypeMap": ("map<key_type, element_type>",
                   [("key_type", "Return the type of the key."), ("element_type", "Return the type of the element.")]),
    "ZLMTypeMat": ("mat<element_type, columns, rows>",
                   [("element_type", "Return the type of element."), ("columns", "Return the number of columns."),
                    ("rows", "Return the number of rows.")]),
    "ZLMTypeOptional": ("optional<element_type>", [("element_type", "Return the type of the element.")]),
    "ZLMTypeReference": (None, [("type_name", "Return a TypeName."), ("domain", "Return the domain.")]),
    "ZLMTypeSet": ("set<element_type>", [("element_type", "Return the type of element.")]),
    "ZLMTypeTuple": ("tuple<T0, ...>", [("types", "Return the list of types.")]),
    "ZLMTypeVariant": ("variant<T0, ...>", [("types", "Return the list of types.")]),
    "ZLMTypeVec": ("vec<element_type, size>",
                   [("element_type", "Return the type of element."), ("size", "Return the size.")]),
    "ZLMTypeVector": ("vector<element_type>", [("element_type", "Return type of element.")]),
    "ZLMTypeXArray": ("xarray<element_type>", [("element_type", "Return type of element.")]),
}


@pytest.mark.parametrize("name", sorted(CLASSES))
def test_class_docs_methods_and_no_instantiation(name):
    cls = getattr(zlzorun, name)
    form, methods = CLASSES[name]
    text = "a reference to a type" if form is None else "the type " + form
    assert cls.__doc__ == "A class used to represent " + text + ".\n\nNote: Not directly instantiable.\n"
    assert cls.__module__ == "zlzorun" and cls.__qualname__ == name
    for method, doc in methods:
        assert getattr(cls, method).__doc__ == doc
        assert getattr(cls, method).__text_signature__ == "($self)"
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})


def test_keyword_references_show_their_keyword_and_domain():
    for name, domain in [("int32", "Primitive"), ("void", "Primitive"), ("blob_id", "Primitive"),
                         ("any", "Any"), ("any_concept", "AnyConcept")]:
        reference = keyword(name)
        assert type(reference) is zlzorun.ZLMTypeReference
        assert repr(reference) == name
        assert reference.domain() == domain


@pytest.mark.parametrize("domain, name", [(0, "Any"), (1, "Primitive"), (2, "Concept"), (3, "Club"),
                                          (4, "AnyConcept"), (5, "Enumeration"), (6, "Structure"), (7, "???"),
                                          (9, "???")])
def test_reference_domain_names(domain, name):
    assert testing.zlm_reference("X", domain).domain() == name


def test_type_name_is_a_new_copy_of_the_referenced_name():
    point = geo("Point")
    first, second = point.type_name(), point.type_name()
    assert type(first) is zlzorun.TypeName
    assert first is not second and first == second
    assert (first.name(), repr(first)) == ("Point", "geo::Point")
    assert repr(keyword("uuid").type_name()) == "uuid"
    assert geo("Point").type_name() != testing.zlm_reference("Point", STRUCTURE, OTHER, "geo").type_name()


def test_reference_text_is_qualified_outside_the_global_name_space():
    assert repr(geo("Point")) == "geo::Point"
    assert repr(testing.zlm_reference("Point", STRUCTURE)) == "Point"


def test_nested_expressions_come_back_as_their_own_classes():
    field = composite("vector", composite("optional", geo("Point")))
    assert type(field) is zlzorun.ZLMTypeVector
    assert repr(field) == "vector<optional<geo::Point>>"
    inner = field.element_type()
    assert type(inner) is zlzorun.ZLMTypeOptional
    point = inner.element_type()
    assert type(point) is zlzorun.ZLMTypeReference
    assert point.domain() == "Structure" and repr(point) == "geo::Point"


@pytest.mark.parametrize("kind, cls", [("set", zlzorun.ZLMTypeSet), ("xarray", zlzorun.ZLMTypeXArray),
                                       ("optional", zlzorun.ZLMTypeOptional), ("vector", zlzorun.ZLMTypeVector)])
def test_single_element_forms(kind, cls):
    expression = composite(kind, keyword("string"))
    assert type(expression) is cls
    assert repr(expression) == kind + "<string>"
    assert repr(expression.element_type()) == "string"


def test_mat_vec_and_map_fields():
    mat = composite("mat", keyword("float"), 3, 4)
    assert type(mat) is zlzorun.ZLMTypeMat
    assert (mat.columns(), mat.rows(), repr(mat)) == (3, 4, "mat<float, 3, 4>")
    assert type(mat.element_type()) is zlzorun.ZLMTypeReference
    vec = composite("vec", keyword("double"), 3)
    assert type(vec) is zlzorun.ZLMTypeVec
    assert (vec.size(), repr(vec), repr(vec.element_type())) == (3, "vec<double, 3>", "double")
    assert composite("vec", keyword("double"), 2**64 - 1).size() == 2**64 - 1
    mapping = composite("map", keyword("string"), keyword("int64"))
    assert type(mapping) is zlzorun.ZLMTypeMap
    assert (repr(mapping.key_type()), repr(mapping.element_type()), repr(mapping)) == (
        "string", "int64", "map<string, int64>")


def test_key_element_is_a_reference_of_its_kind():
    key = composite("key", geo("Shape", CONCEPT))
    assert type(key) is zlzorun.ZLMTypeKey
    assert repr(key) == "key<geo::Shape>"
    element = key.element_type()
    assert type(element) is zlzorun.ZLMTypeReference and element.domain() == "Concept"


@pytest.mark.parametrize("kind, cls", [("tuple", zlzorun.ZLMTypeTuple), ("variant", zlzorun.ZLMTypeVariant)])
def test_member_lists_keep_their_order(kind, cls):
    members = [keyword("string"), composite("set", keyword("int8")), testing.zlm_reference("Colour", 5, OTHER, "other")]
    expression = composite(kind, members)
    assert type(expression) is cls
    assert repr(expression) == kind + "<string, set<int8>, other::Colour>"
    assert [repr(member) for member in expression.types()] == ["string", "set<int8>", "other::Colour"]
    assert [type(member) for member in expression.types()] == [
        zlzorun.ZLMTypeReference, zlzorun.ZLMTypeSet, zlzorun.ZLMTypeReference]
    assert repr(composite(kind, [keyword("int32")])) == kind + "<int32>"
    empty = composite(kind, [])
    assert repr(empty) == kind + "<>" and empty.types() == []


def test_each_call_makes_a_new_object_sharing_the_core_expression():
    expression = composite("optional", geo("Point"))
    first, second = expression.element_type(), expression.element_type()
    assert first is not second and first != second and first == first
    assert testing.zlm_same_core(first, second)
    del first, expression
    assert repr(second) == "geo::Point"


def test_empty_and_unknown_expressions_wrap_as_none():
    empty_type, foreign_type, _, _ = testing.zlm_wrap_unknown()
    assert empty_type is None and foreign_type is None


def test_methods_take_no_arguments():
    with pytest.raises(TypeError, match=r"element_type\(\) takes no arguments \(1 given\)"):
        composite("set", keyword("int8")).element_type(1)


def test_unknown_keyword_reaches_python_as_zorun_error():
    with pytest.raises(zlzorun.ZorunError) as raised:
        keyword("Int32")
    assert str(raised.value).endswith(
        ":Zorun.ZLMTypeReference:ZLMErrors:3:Unknown primitive type Int32 [ZLMTypeReference.byName].")
