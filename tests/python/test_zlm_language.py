"""The classes of the definition language from Python: a builder assembles sources
from texts, files and a folder, its parse gives a report with the errors at their
places, ZLM definitions and a run-time registry; the definitions convert, render and
encode, and the inspector looks their items up."""
import json

import pytest

import zlzorun as z
from zlm_support import NOT_INSTANTIABLE, SELF, check_class_docs, read_html

GEO_UUID = "6ba7b810-9dad-11d1-80b4-00c04fd430c8"
SHOP_UUID = "6ba7b811-9dad-11d1-80b4-00c04fd430c8"
POOL_UUID = "00000000-0000-0000-0000-000000000003"
APOOL_UUID = "00000000-0000-0000-0000-000000000004"
GEO = "namespace geo {" + GEO_UUID + "} {\n"
SHOP = "namespace shop {" + SHOP_UUID + "} {\n"
LIMIT = "18446744073709551615"

GEO_TEXT = GEO + '''"""A shape & <its> 'kind' &lt;."""
concept Shape;
concept Circle is a Shape;
club Drawable;
membership Drawable Circle;
enum Color { red, green };
struct Point {
  int32 x = 1;
  vec<float, 0> nothing;
  string label = "a&amp;b";
  Color color = .green;
  vector<int32> list = {1, 2};
};
attachment<Shape, Point> main;
};
'''
SHOP_TEXT = SHOP + '''struct Point { double w; };
struct Order { key<geo::Shape> shape; mat<double, 2, 3> m; optional<geo::Point> place; };
attachment<geo::Circle, Order> order;
};
'''
POOLS_TEXT = ('function_pool Tools {' + POOL_UUID + '} {\nint32 add(int32 a, int32 b);\nvoid ping();\n};\n'
              'attachment_function_pool Edits {' + APOOL_UUID + '} {\nmutable int32 grow(int32 by);\n'
              'string show();\n};\n')


def builder_of(*sources):
    builder = z.ZLMBuilder()
    for source, text in sources:
        builder.append(source, text)
    return builder


@pytest.fixture
def schema(tmp_path):
    """A schema from a folder of two files, a pool text appended and one more source;
    the file order within the folder is the byte order of the names."""
    folder = tmp_path / "defs"
    folder.mkdir()
    (folder / "a_geo.zlm").write_text(GEO_TEXT)
    (folder / "b_shop.zlm").write_text(SHOP_TEXT)
    (folder / "notes.txt").write_text("not a zlm file")
    builder = z.ZLMBuilder.assemble(str(folder))
    builder.append("pools", POOLS_TEXT)
    report, definitions, registry = builder.parse()
    assert not report.has_error(), report.errors()
    return builder, definitions, registry


def uuid(text):
    return z.ValueUUId(text)


def type_name(definitions, kind, text):
    """The TypeName of the item of that kind whose repr is text."""
    return next(item.type_name() for item in getattr(definitions, kind)() if repr(item) == text)


# The class docs and, for each method, its text signature and doc, in method-table
# order. help() shows exactly these.
CLASS_DOCS = {
    "ZLMBuilder": ("A class used to assemble a collection of ZLM Definitions from various\nsources.", "()", [
        ("assemble", "($module, path)", "Return a ZLMBuilder with the concatenated content of the ZLM files found\n"
                                        "at the path where the path is a file or a folder."),
        ("append", "($self, source, content)", "Append a content from a source."),
        ("parse", SELF, "Parse and return (ZLMParseReport, ZLMDefinitions, Definitions)."),
        ("part", "($self, line)", "Return the part associated with the line number."),
        ("parts", SELF, "Return the list of parts."),
        ("content", SELF, "Return the content."),
        ("line_offset", SELF, "Return the line offset.")]),
    "ZLMBuilderPart": ("A class used to represent a part of the assembled definitions." + NOT_INSTANTIABLE, None, [
        ("source", SELF, "Return the source."), ("line_start", SELF, "Return the line start."),
        ("line_end", SELF, "Return the line end.")]),
    "ZLMParseReport": ("A class used to collect the error occurred while parsing the assembled\ndefinitions."
                       + NOT_INSTANTIABLE, None, [
                           ("has_error", SELF, "Return True if errors were occurred."),
                           ("errors", SELF, "Return the list of errors.")]),
    "ZLMParseError": ("A class used to represent a parse error." + NOT_INSTANTIABLE, None, [
        ("source", SELF, "Return the source."), ("line", SELF, "Return the line number."),
        ("pos", SELF, "Return the position in the line."), ("message", SELF, "Return the message.")]),
    "ZLMDefinitions": ("A class used to represent ZLM definitions. Available representations are\nplain-text, HTML, "
                       "JSON, Bson, binary. Use the static factory method to get the\ndefinitions from various "
                       "representation." + NOT_INSTANTIABLE, None, [
                           ("concepts", SELF, "Return the list of concepts."),
                           ("clubs", SELF, "Return the list of clubs."),
                           ("enumerations", SELF, "Return the list of enumerations."),
                           ("structures", SELF, "Return the list of structures."),
                           ("attachments", SELF, "Return the list of attachments."),
                           ("function_pools", SELF, "Return the list of function pools."),
                           ("attachment_function_pools", SELF, "Return the list of attachment function pools."),
                           ("to_zlm", "($self,  show_documentation=True, show_runtime_id=False, html=False, "
                                      "attachments=None)",
                            "Return the definitions in the ZLM language (ZLL) sorted by attachment dependencies.\n"
                            "All attachments are used, if the parameter attachments is not specified or empty."),
                           ("to_definitions", SELF, "Return a Definitions by converting all ZLM definitions."),
                           ("from_definitions", "($module, definitions)", "Convert to ZLM Definitions."),
                           ("from_function_pool", "($module, function_pool, definitions)",
                            "Convert to ZLM Definitions."),
                           ("from_attachment_function_pool", "($module, attachment_function_pool, definitions)",
                            "Convert to ZLM Definitions."),
                           ("encode", "($self, *, stream_codec_instancing=None)",
                            "Return the blob that encodes the definitions with a\nStreamTokenBinaryCodec if not "
                            "specified."),
                           ("decode", "($module, blob, *, stream_codec_instancing=None)",
                            "Return the decoded ZLMDefinitions with a StreamTokenBinaryCodec\nif not specified."),
                           ("write", "($self, stream_writing)",
                            "Write the definitions with the StreamWriting interface."),
                           ("read", "($module, stream_reading)", "Return a ZLMDefinitions."),
                           ("json_encode", "($self, indent=None)",
                            "Encode and return the definitions in a JSON encoded string.\nIf indent is specified, "
                            "the string is pretty printed."),
                           ("json_decode", "($module, json_string)",
                            "Return a ZLMDefinitions from a JSON encoded string."),
                           ("bson_encode", SELF, "Return the definitions in bson."),
                           ("bson_decode", "($module, blob)", "Return a ZLMDefinitions from a bson encoded blob.")]),
    "ZLMDefinitionsInspector": (
        "ZLMDefinitionsInspector(definitions).\nA class used to retrieve registered concepts, clubs, enumerations,\n"
        "structures from TypeName and attachments from identifier.", None, [
            ("concept_type_names", SELF, "Return the set of TypeName for all concepts."),
            ("query_concept", "($self, type_name)", "Return the concept or None."),
            ("check_concept", "($self, type_name)", "Return the concept or raise."),
            ("club_type_names", SELF, "Return the set of TypeName for all clubs."),
            ("query_club", "($self, type_name)", "Return the club or None."),
            ("check_club", "($self, type_name)", "Return the club or raise."),
            ("enumeration_type_names", SELF, "Return the set of TypeName for all enums."),
            ("query_enumeration", "($self, type_name)", "Return the enum or None."),
            ("check_enumeration", "($self, type_name)", "Return the enum or raise."),
            ("structure_type_names", SELF, "Return the set of TypeName for all structs."),
            ("query_structure", "($self, type_name)", "Return a struct or None."),
            ("check_structure", "($self, type_name)", "Return a struct or raise."),
            ("attachment_identifiers", SELF, "Return the set of identifiers for all attachments."),
            ("query_attachment", "($self, identifier)", "Return the attachment or None."),
            ("check_attachment", "($self, identifier)", "Return the attachment or raise."),
            ("function_pool_ids", SELF, "Return the set of uuid for all function pools."),
            ("query_function_pool", "($self, uuid)", "Return the function pool or None."),
            ("check_function_pool", "($self, uuid)", "Return the function pool or raise."),
            ("attachment_function_pool_ids", SELF, "Return the set of uuid for all function pools."),
            ("query_attachment_function_pool", "($self, uuid)", "Return the attachment function pool or None."),
            ("check_attachment_function_pool", "($self, uuid)", "Return the attachment function pool or raise."),
            ("representation", "($self, type_name)", "Return the shortest representation of the TypeName."),
            ("name_spaces", SELF, "Return the set of NameSpace for all TypNames.")]),
    "ZLMConcept": ("A class used to represent the definition of a concept." + NOT_INSTANTIABLE, None, [
        ("type_name", SELF, "Return the TypeName."),
        ("parent", SELF, "Return the type reference of the parent concept or None."),
        ("documentation", SELF, "Return the documentation."), ("type_reference", SELF, "Return the type reference."),
        ("runtime_id", SELF, "Return the uuid assigned by the runtime.")]),
    "ZLMClub": ("A class used to represent the definition of a club." + NOT_INSTANTIABLE, None, [
        ("type_name", SELF, "Return the TypeName."), ("members", SELF, "Return the list of members."),
        ("documentation", SELF, "Return the documentation."), ("type_reference", SELF, "Return the type reference."),
        ("runtime_id", SELF, "Return the uuid assigned by the runtime.")]),
    "ZLMAttachment": ("A class used to represent the definition of an attachment." + NOT_INSTANTIABLE, None, [
        ("type_name", SELF, "Return the TypeName."), ("key_type", SELF, "Return the type reference of the key."),
        ("document_type", SELF, "Return the type reference of the document."),
        ("documentation", SELF, "Return the documentation."),
        ("runtime_id", SELF, "Return the uuid assigned by the runtime."),
        ("representation", SELF, "Return the representation."), ("identifier", SELF, "Return the identifier.")]),
    "ZLMAttachmentFunctionPool": (
        "A class used to represent the definition of an attachment function pool." + NOT_INSTANTIABLE, None, [
            ("uuid", SELF, "Return the uuid."), ("name", SELF, "Return the name."),
            ("functions", SELF, "Return the list of functions."),
            ("documentation", SELF, "Return the documentation.")]),
    "ZLMAttachmentFunction": (
        "A class used to represent the definition of an attachment function." + NOT_INSTANTIABLE, None, [
            ("prototype", SELF, "Return the prototype."), ("is_mutable", SELF, "Return True if the function is mutable."),
            ("documentation", SELF, "Return the documentation.")]),
    "ZLMEnumeration": ("A class used to represent the definition of an enum." + NOT_INSTANTIABLE, None, [
        ("type_name", SELF, "Return the TypeName."), ("documentation", SELF, "Return the documentation."),
        ("members", SELF, "Return the list of members."), ("type_reference", SELF, "Return the type reference."),
        ("runtime_id", SELF, "Return the uuid assigned by the runtime.")]),
    "ZLMEnumerationCase": ("A class used to represent the definition of a case for an enum." + NOT_INSTANTIABLE, None, [
        ("name", SELF, "Return the name."), ("documentation", SELF, "Return the documentation.")]),
    "ZLMFunction": ("A class used to represent the definition of a function." + NOT_INSTANTIABLE, None, [
        ("prototype", SELF, "Return the prototype."), ("documentation", SELF, "Return the documentation.")]),
    "ZLMFunctionPool": ("A class used to represent the definition of a function pool." + NOT_INSTANTIABLE, None, [
        ("uuid", SELF, "Return the uuid."), ("name", SELF, "Return the name."),
        ("documentation", SELF, "Return the documentation."), ("functions", SELF, "Return the list of functions.")]),
    "ZLMFunctionPrototype": (
        "A class used to represent the definition of a function prototype." + NOT_INSTANTIABLE, None, [
            ("name", SELF, "Return the name."), ("parameters", SELF, "Return the list of parameters."),
            ("return_type", SELF, "Return the type of the returned value.")]),
    "ZLMStructure": ("A class used to represent the definition of a struct." + NOT_INSTANTIABLE, None, [
        ("type_name", SELF, "Return a TypeName."), ("fields", SELF, "Return the list of fields."),
        ("documentation", SELF, "Return the documentation."), ("type_reference", SELF, "Return the type reference."),
        ("runtime_id", SELF, "Return the uuid assigned by the runtime.")]),
    "ZLMStructureField": ("A class used to represent the definition of a field for a struct." + NOT_INSTANTIABLE, None, [
        ("name", SELF, "Return the name."), ("type", SELF, "Return the type."),
        ("default_value", SELF, "Return the default value."), ("documentation", SELF, "Return the documentation.")]),
}


@pytest.mark.parametrize("name", sorted(CLASS_DOCS))
def test_class_docs_and_text_signatures(name):
    check_class_docs(getattr(z, name), *CLASS_DOCS[name])


def test_builder_numbers_its_sources_and_maps_lines_back():
    builder = z.ZLMBuilder()
    assert (builder.content(), builder.line_offset(), builder.parts(), builder.part(1)) == ("", 1, [], None)
    builder.append("a", "one\ntwo")
    builder.append(source="b", content="")
    builder.append("c", "last\n")
    assert [repr(part) for part in builder.parts()] == ["[1-2]:a", "[3-3]:b", "[4-5]:c"]
    assert builder.content() == "one\ntwo\n\nlast\n\n" and builder.line_offset() == 6
    assert [builder.part(line).source() if builder.part(line) else None for line in range(7)] == [
        None, "a", "a", "b", "c", "c", None]
    part = builder.part(line=5)
    assert (part.source(), part.line_start(), part.line_end()) == ("c", 4, 5)
    assert builder.part(-1) is None
    assert builder.parts()[0] is not builder.parts()[0]
    with pytest.raises(ValueError):
        builder.append("a\0b", "x")
    with pytest.raises(TypeError):
        builder.append("a", None)


def test_assemble_reads_a_file_or_the_zlm_files_of_a_folder(tmp_path):
    folder = tmp_path / "defs"
    folder.mkdir()
    for name, text in [("b.zlm", "// b\n"), ("a.b.zlm", "// ab"), ("x.ZLM", ""), ("x.zlm.bak", ""), (".zlm", "")]:
        (folder / name).write_text(text)
    (folder / "sub.zlm").mkdir()
    builder = z.ZLMBuilder.assemble(path=str(folder))
    assert [part.source() for part in builder.parts()] == [str(folder / "a.b.zlm"), str(folder / "b.zlm")]
    assert builder.content() == "// ab\n// b\n\n"
    assert [part.source() for part in z.ZLMBuilder.assemble(str(folder) + "/").parts()] == [
        str(folder / "a.b.zlm"), str(folder / "b.zlm")]
    single = z.ZLMBuilder.assemble(str(folder / "x.zlm.bak"))
    assert [repr(part) for part in single.parts()] == ["[1-1]:x.zlm.bak"]
    assert z.ZLMBuilder.assemble(str(tmp_path)).parts() == []
    missing = str(tmp_path / "missing.zlm")
    with pytest.raises(OSError, match="^" + missing + " doesn't exists$"):
        z.ZLMBuilder.assemble(missing)


def test_parse_of_an_empty_builder_gives_empty_definitions():
    report, definitions, registry = z.ZLMBuilder().parse()
    assert not report.has_error() and report.errors() == []
    for listing in ("concepts", "clubs", "enumerations", "structures", "attachments", "function_pools",
                    "attachment_function_pools"):
        assert getattr(definitions, listing)() == []
    assert registry.types() == [] and isinstance(registry, z.DefinitionsConst)


# Broken sources, each with exactly the entries of its report: (source, line, pos,
# message), in the report's order.
COUNT = "must be an integer from 0 to " + LIMIT + "."
BROKEN = {
    # The end of the text lies on the line after the last source, which no source holds.
    "syntax error in the second source": (
        [("a.zlm", GEO + "concept A;\n};\n"), ("b.zlm", GEO + "concept B\n};\n")],
        [("", 9, 0, "mismatched input '<EOF>' expecting '}'"),
         ("b.zlm", 3, 1, " extraneous input '}' expecting {';', 'is a'}.")]),
    "character no token accepts": (
        [("a.zlm", GEO + "concept $A;\n};\n")], [("a.zlm", 2, 9, " token recognition error at: '$'.")]),
    "unknown type": (
        [("a.zlm", GEO + "struct S { Point p; };\n};\n")], [("a.zlm", 2, 12, "The type geo::Point is unknown.")]),
    "identifier used in two sources": (
        [("a.zlm", GEO + "struct S { int32 x; };\n};\n"), ("b.zlm", GEO + "struct S { int32 y; };\n};\n")],
        [("b.zlm", 2, 8, "The identifier S is already used by struct S at a.zlm:2:1.")]),
    "default values that do not fit": (
        [("a.zlm", GEO + 'struct S { int32 x = "a"; vec<float, 2> v = {1}; };\n};\n')],
        [("a.zlm", 2, 22, 'the literal "a" is not a number.'), ("a.zlm", 2, 45, "the length of the list must be 2.")]),
    "vec and mat counts that are no 64-bit integers": (
        [("a.zlm", GEO + "struct S {\n  vec<float, 2.5> a;\n  vec<float, 1e3> b;\n  vec<float, -2> c;\n"
                         "  vec<float, 18446744073709551616> d;\n  mat<double, 4294967296, 4294967296> m;\n"
                         "  mat<double, 2, 0.0> n;\n};\n};\n")],
        [("a.zlm", 3, 14, "The count 2.5 in vec<T, size> " + COUNT),
         ("a.zlm", 4, 14, "The count 1e3 in vec<T, size> " + COUNT),
         ("a.zlm", 5, 14, "The count -2 in vec<T, size> " + COUNT),
         ("a.zlm", 6, 14, "The count 18446744073709551616 in vec<T, size> " + COUNT),
         ("a.zlm", 7, 15, "The element count 4294967296 x 4294967296 in mat<T, cols, rows> does not fit in 64 bits."),
         ("a.zlm", 8, 18, "The count 0.0 in mat<T, cols, rows> " + COUNT)]),
}


@pytest.mark.parametrize("case", sorted(BROKEN))
def test_broken_sources_give_exactly_their_entries(case):
    sources, expected = BROKEN[case]
    report, definitions, registry = builder_of(*sources).parse()
    assert (definitions, registry) == (None, None)
    assert report.has_error()
    errors = report.errors()
    assert [(error.source(), error.line(), error.pos(), error.message()) for error in errors] == expected
    assert repr(errors[0]) == "%s:%d:%d: %s" % expected[0]
    assert report.errors()[0] is not errors[0]


def test_vec_counts_within_the_limits_are_kept_as_written():
    report, definitions, _ = builder_of(
        ("a", GEO + "struct S { vec<float, 0> a; vec<int8, " + LIMIT + "> b; mat<float, 4294967296, 4294967295> m; };"
                    "\n};\n")).parse()
    assert not report.has_error(), report.errors()
    types = [field.type() for field in definitions.structures()[0].fields()]
    assert [vec.size() for vec in types[:2]] == [0, int(LIMIT)]
    assert (types[2].columns(), types[2].rows()) == (4294967296, 4294967295)


def test_parse_assembles_a_folder_and_texts_with_runtime_ids(schema):
    builder, definitions, registry = schema
    assert [part.source().rsplit("/", 1)[-1] for part in builder.parts()] == ["a_geo.zlm", "b_shop.zlm", "pools"]
    assert [repr(item) for item in definitions.concepts()] == ["geo::Shape", "geo::Circle"]
    assert [repr(item) for item in definitions.structures()] == ["geo::Point", "shop::Point", "shop::Order"]
    assert [item.identifier() for item in definitions.attachments()] == ["geo::Shape.main", "geo::Circle.order"]
    ids = {repr(concept): concept.runtime_id() for concept in definitions.concepts()}
    assert ids["geo::Shape"] == registry.query_types("Shape")[0].runtime_id()
    for item in definitions.concepts() + definitions.clubs() + definitions.enumerations() + definitions.structures():
        assert registry.check_type(item.runtime_id()).type_name() == item.type_name()
    assert {attachment.runtime_id() for attachment in definitions.attachments()} == registry.attachment_runtime_ids()


def test_elements_show_their_fields(schema):
    _, definitions, _ = schema
    shape, circle = definitions.concepts()
    assert shape.parent() is None and shape.documentation() == "A shape & <its> 'kind' &lt;."
    assert repr(circle.parent()) == "geo::Shape" and circle.parent().domain() == "Concept"
    assert circle.type_reference().domain() == "Concept" and circle.type_reference().type_name() == circle.type_name()
    club, = definitions.clubs()
    assert [repr(member) for member in club.members()] == ["geo::Circle"]
    assert club.type_reference().domain() == "Club" and club.members() is not club.members()
    color, = definitions.enumerations()
    assert [repr(case) for case in color.members()] == [".red", ".green"]
    assert [case.name() for case in color.members()] == ["red", "green"]
    assert color.type_reference().domain() == "Enumeration"
    point = definitions.structures()[0]
    assert point.type_reference().domain() == "Structure"
    fields = point.fields()
    assert [repr(field) for field in fields] == ["x", "nothing", "label", "color", "list"]
    defaults = [field.default_value() for field in fields]
    assert [(value.domain(), value.value()) for value in defaults if isinstance(value, z.ZLMLiteralValue)] == [
        ("Integer", "1"), ("None", ""), ("String", "a&amp;b"), ("EnumerationCase", "green")]
    assert repr(defaults[2]) == '"a&amp;b"' and repr(defaults[4]) == "{1, 2}"
    assert isinstance(fields[1].type(), z.ZLMTypeVec) and fields[1].type().size() == 0
    main, order = definitions.attachments()
    assert repr(main) == main.representation() == "attachment<Shape, Point> geo::main"
    assert repr(order.key_type()) == "geo::Circle" and repr(order.document_type()) == "shop::Order"
    pool, = definitions.function_pools()
    assert (repr(pool.uuid()), pool.name()) == (POOL_UUID, "Tools")
    add, ping = [function.prototype() for function in pool.functions()]
    assert add.name() == "add" and [(name, repr(kind)) for name, kind in add.parameters()] == [
        ("a", "int32"), ("b", "int32")]
    assert ping.parameters() == [] and repr(ping.return_type()) == "void"
    edits, = definitions.attachment_function_pools()
    assert [(function.prototype().name(), function.is_mutable()) for function in edits.functions()] == [
        ("grow", True), ("show", False)]


def test_inspector_looks_items_up_by_kind(schema):
    _, definitions, _ = schema
    inspector = z.ZLMDefinitionsInspector(definitions=definitions)
    assert {repr(name) for name in inspector.concept_type_names()} == {"geo::Shape", "geo::Circle"}
    assert {repr(name) for name in inspector.structure_type_names()} == {"geo::Point", "shop::Point", "shop::Order"}
    assert {repr(space) for space in inspector.name_spaces()} == {"geo::", "shop::"}
    assert inspector.attachment_identifiers() == {"geo::Shape.main", "geo::Circle.order"}
    assert {repr(pool) for pool in inspector.function_pool_ids()} == {POOL_UUID}
    shape = type_name(definitions, "concepts", "geo::Shape")
    order = type_name(definitions, "structures", "shop::Order")
    point = type_name(definitions, "structures", "geo::Point")
    assert repr(inspector.query_concept(shape)) == "geo::Shape"
    assert inspector.query_concept(shape) is not inspector.query_concept(shape)
    assert inspector.query_club(shape) is None and inspector.query_structure(shape) is None
    assert repr(inspector.check_structure(type_name=order)) == "shop::Order"
    assert (inspector.representation(order), inspector.representation(point)) == ("Order", "geo::Point")
    assert repr(inspector.query_attachment("geo::Circle.order")) == "attachment<geo::Circle, Order> shop::order"
    assert inspector.query_attachment(identifier="nothing") is None
    assert inspector.query_function_pool(uuid(POOL_UUID)).name() == "Tools"
    assert inspector.check_attachment_function_pool(uuid(APOOL_UUID)).name() == "Edits"
    assert inspector.query_attachment_function_pool(uuid(POOL_UUID)) is None
    failures = [
        (inspector.check_club, shape, "TypeErrors:90:Unknown type name id geo::Shape [checkClub]."),
        (inspector.check_enumeration, order, "TypeErrors:90:Unknown type name id shop::Order [checkEnumeration]."),
        (inspector.check_attachment, "x.y", "TypeErrors:91:Unknown attachment identifier x.y [checkAttachment]."),
        (inspector.check_function_pool, uuid(APOOL_UUID),
         "TypeErrors:92:Unknown function pooluuid {" + APOOL_UUID + "} [checkFunctionPool]."),
        (inspector.check_attachment_function_pool, uuid(POOL_UUID),
         "TypeErrors:92:Unknown attachment function pooluuid {" + POOL_UUID + "} [checkAttachmentFunctionPool]."),
    ]
    for check, key, message in failures:
        with pytest.raises(z.ZorunError) as raised:
            check(key)
        assert str(raised.value).endswith(":Zorun.ZLMDefinitionsInspector:" + message)
    for wrong in [lambda: inspector.query_attachment(shape), lambda: inspector.query_function_pool(POOL_UUID),
                  lambda: inspector.query_concept("geo::Shape"), lambda: z.ZLMDefinitionsInspector(),
                  lambda: z.ZLMDefinitionsInspector(z.ZLMBuilder().parse()[2])]:
        with pytest.raises(TypeError):
            wrong()


def canonical(definitions):
    """The JSON document of the definitions with every list in a fixed order, for
    comparing definitions whose producers list the items in different orders."""
    document = json.loads(definitions.json_encode())
    return {key: sorted(value, key=lambda item: json.dumps(item, sort_keys=True)) if isinstance(value, list) else value
            for key, value in document.items()}


def parse_text(text):
    report, definitions, registry = builder_of(("rendered.zlm", text)).parse()
    assert not report.has_error(), [repr(error) for error in report.errors()]
    return definitions, registry


def test_definitions_convert_to_a_registry_and_back(schema):
    _, definitions, registry = schema
    converted = definitions.to_definitions()
    assert isinstance(converted, z.Definitions) and converted.const().is_equal(registry)
    method = z.DefinitionsConst.to_zlm_definitions
    assert (method.__text_signature__, method.__doc__) == ("($self)", "Convert and return a ZLMDefinition.")
    back = z.ZLMDefinitions.from_definitions(registry)
    assert back.function_pools() == [] and [repr(item) for item in back.structures()] == [
        repr(item) for item in z.DefinitionsConst.to_zlm_definitions(registry).structures()]
    assert {repr(item) for item in back.concepts() + back.structures()} == {
        repr(item) for item in definitions.concepts() + definitions.structures()}
    assert canonical(back)["attachments"] == canonical(definitions)["attachments"]
    assert canonical(back)["structures"] == canonical(definitions)["structures"]


def test_zlm_text_parses_again_to_equal_definitions(schema):
    _, definitions, registry = schema
    text = definitions.to_zlm()
    assert text == definitions.to_zlm(attachments=[]) and "A shape & <its> 'kind' &lt;." in text
    again, again_registry = parse_text(text)
    assert canonical(again) == canonical(definitions)
    assert again_registry.is_equal(registry)
    main, order = definitions.attachments()
    only_order = definitions.to_zlm(attachments=[order], show_documentation=False)
    assert only_order.startswith("// Types for geo::Circle.order") and "function_pool" not in only_order
    assert "geo::Shape.main" not in only_order and "A shape" not in only_order
    both = definitions.to_zlm(attachments=(order, main))
    assert both.index("// Types for geo::Circle.order") < both.index("// Types for geo::Shape.main")
    assert "Runtime ID" not in text and str(main.runtime_id()) in definitions.to_zlm(show_runtime_id=True)
    for arguments, message in [({"attachments": None}, "attachments must be a sequence, not NoneType"),
                               ({"attachments": [main, 1]}, "element at index 1 must be a ZLMAttachment, not int"),
                               ({"attachments": "ab"}, "element at index 0 must be a ZLMAttachment, not str")]:
        with pytest.raises(TypeError, match="^" + message + "$"):
            definitions.to_zlm(**arguments)
    with pytest.raises(TypeError):
        definitions.to_zlm(True)


def test_html_rendering_balances_its_tags_and_shows_the_texts(schema):
    _, definitions, _ = schema
    rendered = definitions.to_zlm(html=True)
    assert rendered == z.Html.zlm_definitions(definitions, show_documentation=True)
    text, attributes = read_html(rendered)
    for shown in ["\"\"\"A shape & <its> 'kind' &lt;.\"\"\"", '"a&amp;b"', "concept Shape;", "enum Color", "attachment<Shape, "
                  "Point> main", "int32 add(int32 a, int32 b)", "mutable int32 grow", "// Types for geo::Shape.main"]:
        assert shown in text, shown
    assert "geo::Shape" in attributes and "#geo::Point" in attributes
    page = z.Html.document("Schema & <co>", z.Html.style(), z.Html.body(rendered))
    page_text, _ = read_html(page)
    assert "Schema & <co>" in page_text and "A shape & <its>" in page_text


def test_binary_json_and_bson_forms_round_trip(schema):
    _, definitions, _ = schema
    form = definitions.json_encode()
    assert "\n" not in form and json.loads(definitions.json_encode(2)) == json.loads(form)
    assert definitions.json_encode(indent=2).startswith('{\n  "')
    assert z.ZLMDefinitions.json_decode(form).json_encode() == form
    assert z.ZLMDefinitions.decode(definitions.encode()).json_encode() == form
    token = z.Codec.STREAM_TOKEN_BINARY
    assert bytes(definitions.encode(stream_codec_instancing=token)) == bytes(definitions.encode())
    binary = z.Codec.STREAM_BINARY
    assert z.ZLMDefinitions.decode(definitions.encode(stream_codec_instancing=binary),
                                   stream_codec_instancing=binary).json_encode() == form
    assert z.ZLMDefinitions.bson_decode(definitions.bson_encode()).json_encode() == form
    encoder = token.create_encoder()
    definitions.write(encoder.stream_writing())
    decoder = token.create_decoder(encoder.end_encoding())
    assert z.ZLMDefinitions.read(decoder.stream_reading()).json_encode() == form
    for wrong in [lambda: definitions.json_encode(indent=None), lambda: definitions.encode(token),
                  lambda: z.ZLMDefinitions.decode(b"\x00"), lambda: definitions.write(None)]:
        with pytest.raises(TypeError):
            wrong()
    for malformed in [lambda: z.ZLMDefinitions.json_decode("{"), lambda: z.ZLMDefinitions.json_decode("[]"),
                      lambda: z.ZLMDefinitions.decode(z.ValueBlob(b"\x01\x02")),
                      lambda: z.ZLMDefinitions.bson_decode(z.ValueBlob(b"\x05\x00"))]:
        with pytest.raises(z.ZorunError):
            malformed()


def test_encode_refuses_definitions_without_runtime_ids():
    report, definitions, _ = builder_of(("a", GEO + "struct Point { int32 x; };\n};\n")).parse()
    bare = z.ZLMDefinitions.json_decode(definitions.json_encode().replace(
        str(definitions.structures()[0].runtime_id()), "00000000-0000-0000-0000-000000000000"))
    with pytest.raises(z.ZorunError, match=r"missing runtimeId for struct geo::Point \[encode\]\.$"):
        bare.encode()
    assert bare.bson_encode() and bare.json_encode()
