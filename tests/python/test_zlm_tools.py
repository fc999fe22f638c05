"""The tools around definitions from Python: pooled functions of the native core, the
fuzzer, HTML rendering and document nodes."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing
from zlm_support import NOT_INSTANTIABLE, SELF, check_class_docs, read_html

GEO = "namespace geo {6ba7b810-9dad-11d1-80b4-00c04fd430c8} {\n"
PREDICATES = [
    ("is_container", "Return True it's a container."), ("is_readonly", "Return True if it's readonly."),
    ("is_editable", "Return True if it's editable."), ("is_expandable", "Return True the node is expandable."),
    ("is_primitive", "Return True the node is a primitive."), ("is_boolean", "Return True the node is a boolean."),
    ("is_numeric", "Return True the node is a number."), ("is_integer", "Return True the node is an integer."),
    ("is_uint8", "Return True the node is an uint8."), ("is_uint16", "Return True the node is an uint16."),
    ("is_uint32", "Return True the node is an uint32."), ("is_uint64", "Return True the node is an uint64."),
    ("is_int8", "Return True the node is an int8."), ("is_int16", "Return True the node is an int16."),
    ("is_int32", "Return True the node is an int32."), ("is_int64", "Return True the node is an int64."),
    ("is_real", "Return True the node is real."), ("is_float", "Return True the node is a float."),
    ("is_double", "Return True the node is a double."), ("is_string", "Return True the node is a string."),
    ("is_uuid", "Return True the node is an uuid."), ("is_blob_id", "Return True the node is a blob_id."),
    ("is_enumeration", "Return True the node is an enumeration."),
    ("is_collection", "Return True the node is a collection."), ("is_key", "Return True the node is a key.")]
SIZES = [("vector_size", "set_vector_size", "vector"), ("set_size", "set_set_size", "set"),
         ("map_size", "set_map_size", "map"), ("xarray_size", "set_xarray_size", "xarray"),
         ("string_size", "set_string_size", "string"), ("blob_size", "set_blob_size", "blob")]

# Each class: its doc, its text signature and its methods' signatures and docs in
# method-table order.
CLASS_DOCS = {
    "Function": ("A class used to call a function of the native core." + NOT_INSTANTIABLE, None, [
        ("prototype", SELF, "Return the prototype."), ("documentation", SELF, "Return the documentation.")]),
    "FunctionPrototype": ("A class used to represent the prototype of a function." + NOT_INSTANTIABLE, None, [
        ("return_type", SELF, "Return the type of the returned value."),
        ("parameters", SELF, "Return the list of parameters.")]),
    "FunctionPool": ("A class used to register and retrieve functions of the native core." + NOT_INSTANTIABLE, None, [
        ("uuid", SELF, "Return the uuid."), ("name", SELF, "Return the name."),
        ("documentation", SELF, "Return the documentation."),
        ("query", "($self, func_name)", "Return the function or None."),
        ("check", "($self, func_name)", "Return the function or raise.")]),
    "FunctionPoolFunctions": ("A class used to represent the functions of a pool." + NOT_INSTANTIABLE, None, [
        ("__dir__", SELF, "Return the list of function's names.")]),
    "Fuzzer": ("A class used to generate a random value.\n\nWith a seed (an int from 0 to 2**32-1) every draw "
               "comes from one generator seeded\nwith it, so that the same seed and the same calls give the same "
               "values.", "(definitions, *, seed=None)", [
        entry for getter, setter, kind in SIZES for entry in [
            (getter, SELF, ("Set" if kind == "map" else "Return") + " the size of the generated " + kind + "."),
            (setter, "($self, value)", "Set the size of the generated " + kind + ".")]] + [
        ("blob_id", SELF, "Return The special uniq blob_id or None."),
        ("set_blob_id", "($self, blob_id=None)", "Set The special uniq blob_id if specified."),
        ("fuzz", "($self, type)", "Generate and return a random value from the type."),
        ("types", SELF, "Return the list of types."),
        ("reseed", "($self, seed)", "Draw everything from now on from one generator seeded with the seed."),
        ("is_seeded", SELF, "Return True once seeded.")]),
    "Html": ("A class used to generate HTML representation." + NOT_INSTANTIABLE, None, [
        ("zlm_definitions", "($module, definitions, show_documentation=False, show_runtime_id=False)",
         "Return the HTML representation of the ZLM Definitions."),
        ("value", "($module, value, use_description=False)", "Return the representation of the value in HTML."),
        ("value_pretty", "($module, value, show_type=False)",
         "Return the representation of the value like the HTML pretty printer."),
        ("type", "($module, type)", "Return the representation of the type in HTML."),
        ("style", "($module)", "Return the default style."),
        ("body", "($module, content)", "Embed the content in a body."),
        ("document", "($module, title, style, body)", "Return an HTML document."),
        ("documents_details", "($module, documents, show_type)",
         "Return the HTML representation of the documents as a hierarchy of\ndetails.")]),
    "DocumentNode": ("A class used to represent a node in the tree representation of a value." + NOT_INSTANTIABLE,
                     None, [
                         ("type", SELF, "Return the type of node."), ("key", SELF, "Return the key."),
                         ("attachment", SELF, "Return the attachment."), ("document", SELF, "Return the document."),
                         ("path", SELF, "Return the path."), ("value", SELF, "Return the value."),
                         ("uuid", SELF, "Return the uuid."),
                         ("string_component", SELF, "Return the string component."),
                         ("string_component_tooltip", SELF, "Return the string component tooltip."),
                         ("string_value", SELF, "Return the string_value."),
                         ("string_value_tooltip", SELF, "Return the string value tooltip."),
                         ("string_path", SELF, "Return the string path."),
                         ("string_type", SELF, "Return the string type.")] +
                     [(name, SELF, doc) for name, doc in PREDICATES] + [
                         ("parent", SELF, "Return the parent or None."),
                         ("children", SELF, "Return the list of child."),
                         ("create_documents", "($module, key, attachment_getting)",
                          "Return a list of documents as a hierarchy of DocumentNode.")]),
}


@pytest.mark.parametrize("name", sorted(CLASS_DOCS))
def test_class_docs_and_text_signatures(name):
    check_class_docs(getattr(z, name), *CLASS_DOCS[name], attributes=["funcs"] if name == "FunctionPool" else [])


def parsed(body):
    builder = z.ZLMBuilder()
    builder.append("t.zlm", GEO + body + "};\n")
    report, definitions, registry = builder.parse()
    assert not report.has_error(), report.errors()
    return definitions, registry


def test_functions_of_a_pool_are_called_with_decoded_arguments():
    pool = testing.zlm_function_pool()
    assert (str(pool.uuid()), pool.name(), pool.documentation()) == (
        "00000000-0000-0000-0000-000000000005", "Tools", "Helpers.")
    functions = pool.funcs
    assert isinstance(functions, z.FunctionPoolFunctions) and pool.funcs is not functions
    assert len(functions) == 5 and dir(functions) == ["add", "echo", "evens", "ping", "wrong"]
    add = functions.add
    assert add(2, 3) == 5 and functions["ping"]() is None and pool.check("echo")("a&b") == "a&b"
    evens = pool.query(func_name="evens")(5)
    assert isinstance(evens, z.ValueVector) and list(evens) == [0, 2, 4]
    assert pool.query("missing") is None
    assert repr(add) == "add(a: int32, b: int32) -> int32" and repr(functions.echo) == "echo(s: string) -> string\nReturn s."
    prototype = add.prototype()
    assert [(name, repr(kind)) for name, kind in prototype.parameters()] == [("a", "int32"), ("b", "int32")]
    assert repr(prototype.return_type()) == "int32" and repr(prototype) == repr(add)
    assert functions.ping.prototype().parameters() == [] and add.documentation() == ""
    for call, message in [(lambda: add(1), "add(a: int32, b: int32) -> int32: takes 2 argument(s) but 1 were given."),
                          (lambda: functions.ping(1), "ping() -> void: takes 0 argument(s) but 1 were given."),
                          (lambda: add(a=1, b=2), "add(a: int32, b: int32) -> int32: takes 2 argument(s) but 0 were given.")]:
        with pytest.raises(TypeError) as raised:
            call()
        assert str(raised.value) == message
    with pytest.raises(z.ZorunError, match=r"while decoding 'call\.add\.argument\.b"):
        add(1, "two")
    with pytest.raises(z.ZorunError, match=r"expected string, got int32 \[checkResult\.wrong\]\.$"):
        functions.wrong(1)
    with pytest.raises(z.ZorunError, match=r"FunctionErrors:1:unregistered function nope\.$"):
        pool.check("nope")
    with pytest.raises(ValueError, match="^'nope' is not a registered function$"):
        functions["nope"]
    with pytest.raises(TypeError, match="^key must be str, not int$"):
        functions[1]
    with pytest.raises(TypeError, match="^attrib must be str, not int$"):
        functions.__getattribute__(1)
    with pytest.raises(AttributeError):
        functions.nope
    with pytest.raises(TypeError):
        pool.query(1)
    with pytest.raises(AttributeError):
        pool.funcs = None


def test_a_pool_converts_to_definitions_of_its_prototypes():
    _, registry = parsed("struct P { int32 x; };\n")
    definitions = z.ZLMDefinitions.from_function_pool(testing.zlm_function_pool(), registry)
    pool, = definitions.function_pools()
    assert pool.name() == "Tools" and sorted(function.prototype().name() for function in pool.functions()) == [
        "add", "echo", "evens", "ping", "wrong"]
    assert "string echo(string s);" in definitions.to_zlm()
    with pytest.raises(TypeError):
        z.ZLMDefinitions.from_function_pool(registry, registry)


def test_fuzzer_generates_values_with_its_sizes():
    definitions, registry = parsed("enum Color { red, green };\nstruct P { string s; vector<string> v; blob_id b; "
                                   "set<int64> t; map<int32, int32> m; xarray<int8> x; blob data; Color c; };\n")
    fuzzer = z.Fuzzer(definitions=registry)
    assert [getattr(fuzzer, getter)() for getter, _, _ in SIZES] == [3] * 6 and fuzzer.blob_id() is None
    assert [repr(kind) for kind in fuzzer.types()][-3:] == ["geo::Color", "geo::P", "key<any_concept>"]
    assert len(fuzzer.types()) == 18
    point = registry.structures()[0]
    fuzzer.set_vector_size(2)
    fuzzer.set_string_size(value=5)
    fuzzer.set_xarray_size(4)
    fuzzer.set_blob_size(0)
    fuzzer.set_set_size(5)
    fuzzer.set_map_size(1)
    value = fuzzer.fuzz(point)
    assert isinstance(value, z.ValueStructure)
    assert len(value.at("s")) == 5 and len(value.at("v")) == 2 and all(len(text) == 5 for text in value.at("v"))
    assert len(value.at("x")) == 4 and bytes(value.at("data")) == b"" and 1 <= len(value.at("t")) <= 5 and len(value.at("m")) == 1
    assert isinstance(fuzzer.fuzz(z.Type.INT32), z.ValueInt32)
    blob_id = z.ValueBlobId.try_parse("ab" * 20)
    fuzzer.set_blob_id(blob_id)
    assert fuzzer.fuzz(point).at("b") == blob_id and fuzzer.blob_id() == blob_id
    with pytest.raises(TypeError):
        fuzzer.set_blob_id(None)
    assert fuzzer.blob_id() == blob_id
    fuzzer.set_blob_id()
    assert fuzzer.blob_id() is None and not fuzzer.fuzz(point).at("b").is_valid()
    with pytest.raises(ValueError):
        fuzzer.set_vector_size(-1)
    with pytest.raises(OverflowError):
        fuzzer.set_vector_size(2 ** 40)
    assert fuzzer.vector_size() == 2
    with pytest.raises(RuntimeError, match="^the type must be a Zorun type, not int$"):
        fuzzer.fuzz(5)
    with pytest.raises(TypeError):
        z.Fuzzer(definitions.to_definitions())


def test_a_seeded_fuzzer_gives_the_same_values_for_the_same_seed():
    _, registry = parsed("enum Color { red, green };\nconcept Thing;\nstruct P { string s; vector<int8> v; any a; "
                         "optional<double> o; uuid u; key<Thing> k; set<float> t; Color c; };\n")
    point = registry.structures()[0]

    def drawn(fuzzer):
        fuzzer.set_vector_size(20)
        return [z.Value.json_encode(fuzzer.fuzz(point)) for _ in range(5)]

    first = drawn(z.Fuzzer(registry, seed=7))
    assert drawn(z.Fuzzer(registry, seed=7)) == first and len(set(first)) == 5
    assert drawn(z.Fuzzer(registry, seed=8)) != first
    reseeded = z.Fuzzer(registry)
    assert not reseeded.is_seeded()
    reseeded.reseed(seed=7)
    assert reseeded.is_seeded() and drawn(reseeded) == first
    assert z.Fuzzer(registry, seed=0).fuzz(z.Type.UUID).is_valid()
    assert z.Fuzzer(registry, seed=2 ** 32 - 1).fuzz(z.Type.UUID).is_valid()
    for seed, error in [(-1, OverflowError), (2 ** 32, OverflowError), ("1", TypeError), (1.5, TypeError)]:
        with pytest.raises(error):
            z.Fuzzer(registry, seed=seed)
        with pytest.raises(error):
            reseeded.reseed(seed)


def text_of(fragment):
    return read_html(fragment)[0]


def test_html_renders_values_types_and_pages_as_their_texts():
    definitions, registry = parsed("struct P { string s = \"x &amp; <y>\"; vector<int32> v = {1, 2}; };\n")
    point = registry.structures()[0]
    value = z.Fuzzer(registry).fuzz(point)
    value.set("s", "a &lt; b & <c>")
    assert "'a &lt; b & <c>'" in text_of(z.Html.value(value))
    assert "string" in text_of(z.Html.value(value, use_description=True))
    pretty = text_of(z.Html.value_pretty(value, show_type=True))
    assert "'a &lt; b & <c>'" in pretty and "int32" in pretty
    assert text_of(z.Html.type(point)) == "P" and text_of(z.Html.type(z.Type.INT32)) == "int32"
    rendered = z.Html.zlm_definitions(definitions)
    assert '"x &amp; <y>"' in text_of(rendered)
    assert z.Html.zlm_definitions(definitions, show_runtime_id=True) != rendered
    assert z.Html.body("") == "<body class='clr_background clr_text'>\n\n</body>\n"
    style = z.Html.style()
    assert style.startswith("<style>\n.clr_docstr { color: #A7ACBD; }\n") and style.endswith("</style>\n")
    page = z.Html.document("", style, z.Html.body(rendered))
    assert "\n<title></title>\n" in page and page.startswith("<!DOCTYPE html>\n<html lang='en'><head>\n")
    assert '"x &amp; <y>"' in text_of(page.split("\n", 1)[1])
    with pytest.raises(RuntimeError, match="^type must be a Zorun value, not int$"):
        z.Html.value(5)
    with pytest.raises(RuntimeError, match="^the type must be a Zorun type, not str$"):
        z.Html.type("int32")
    with pytest.raises(TypeError):
        z.Html.zlm_definitions(registry)
    assert z.Html.documents_details([], True) == ""
    with pytest.raises(TypeError, match="^the element at index 0 must be a DocumentNode, not int$"):
        z.Html.documents_details([5], True)
    with pytest.raises(TypeError):
        z.Html.documents_details(5, True)
