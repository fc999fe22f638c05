"""The tables of the differential suite: the types, the sample values of each (seeded
random ones of every size and a table of edge values), the paths a value is read back
through, and the operations that a read-back value must answer as the value made does.

Each table is over types, classes and paths, not over internal forms: a new form of a
value (a new store, a new block) made by some path is met by every operation of its
class without a new test. A path reads a sample back afresh at every call, so that a
mutation acts on its own value."""
import hashlib
import math
import os
import pathlib
import struct

import zlzorun as z

# Every value class (they share no base class).
VALUE_CLASSES = tuple(getattr(z, name) for name in dir(z) if name.startswith("Value") and
                      hasattr(getattr(z, name), "type_code") and not name.startswith("ValueOpcode"))
VALUE_CLASS_SET = frozenset(VALUE_CLASSES)
CODECS = {"binary": z.Codec.STREAM_BINARY, "raw": z.Codec.STREAM_RAW, "token": z.Codec.STREAM_TOKEN_BINARY}
SEED = 20240611
# The element count of the "many" samples of a type with no nested container; nested
# types take their own (the leaves still number 100 and more).
MANY = 100
# The same for the containers without a fast path of their own (sets, maps, xarrays).
SOME = 30

SCHEMA_HEAD = """namespace diff {6ba7b812-9dad-11d1-80b4-00c04fd430c8} {
concept Thing;
concept Other;
club Party;
membership Party Thing;
membership Party Other;
enum Color { red, green, blue };
struct Flat { bool b; uint8 u; int32 i; int64 l; float f; double d; string s; };
struct Wide { uint8 a0; uint16 a1; uint32 a2; uint64 a3; int8 a4; int16 a5; int32 a6; int64 a7; float a8;
  double a9; bool a10; string a11; uuid a12; blob_id a13; Color a14; vec<float, 2> a15; double a16; };
struct Deep { string name; vector<int32> sizes; optional<Flat> flat; any anything; map<string, int64> scores;
  Color color; key<Thing> owner; };
struct Pair { float x; float y; };
"""

# The types, as ZLM texts, with the element count of their "many" samples: every type
# code that holds data, alone, in each container, and nested to depth 3.
NUMBERS = ["uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float", "double"]
SCALARS = ["bool"] + NUMBERS + ["blob_id", "commit_id", "uuid", "string", "blob", "Color", "key<Thing>",
                                "key<Party>", "key<any_concept>"]
TYPES = (
    [(text, MANY) for text in SCALARS] +
    [("Flat", MANY), ("Wide", MANY), ("Deep", 8), ("Pair", MANY), ("any", 8),
     ("vec<float, 3>", MANY), ("vec<int64, 1>", MANY), ("mat<double, 2, 3>", MANY), ("mat<uint8, 1, 2>", MANY),
     ("tuple<int32, string, double>", MANY), ("tuple<Flat, vector<int16>>", MANY),
     ("optional<int32>", MANY), ("optional<Flat>", MANY), ("optional<string>", MANY),
     ("variant<int32, string, Flat>", MANY), ("variant<double, vector<uint8>>", MANY)] +
    [("vector<%s>" % text, MANY) for text in SCALARS] +
    # Past several blocks of structures, and of packed elements.
    [("vector<%s>" % text, 40) for text in ["Flat", "Pair", "Wide", "vec<float, 3>", "mat<double, 2, 3>", "tuple<int32, string>",
                                            "optional<int16>", "variant<int32, string>"]] +
    [("vector<Deep>", 8), ("vector<any>", 8)] +
    [("set<%s>" % text, SOME) for text in ["int32", "uint8", "double", "float", "string", "uuid", "blob",
                                           "Color", "Flat", "tuple<int32, string>", "key<Thing>", "bool"]] +
    [("map<%s>" % text, SOME) for text in ["string, int64", "int32, double", "uint8, string", "Color, Flat",
                                           "uuid, vector<float>", "key<Thing>, bool"]] +
    [("map<string, Deep>", 8)] +
    [("xarray<%s>" % text, SOME) for text in ["int32", "double", "string", "Flat", "uint8"]] +
    [("xarray<Deep>", 8)] +
    # Depth 2 and 3.
    [("vector<vector<int32>>", 14), ("vector<vector<double>>", 14), ("vector<vector<Flat>>", 14),
     ("vector<set<string>>", 14), ("vector<map<int32, float>>", 14), ("vector<optional<vector<uint16>>>", 14),
     ("vector<xarray<int64>>", 14), ("vector<tuple<int32, vector<double>, Flat>>", 14),
     ("map<string, vector<Flat>>", 14), ("map<int64, set<int8>>", 14), ("set<vector<int8>>", 14),
     ("set<tuple<Flat, string>>", 14), ("optional<vector<float>>", MANY), ("optional<vector<Flat>>", MANY),
     ("xarray<vector<uint32>>", 14), ("vector<vector<vector<uint16>>>", 5), ("vector<vector<vector<Flat>>>", 5),
     ("map<string, vector<vector<double>>>", 5), ("vector<map<string, vector<int32>>>", 5),
     ("optional<vector<vector<int64>>>", 14), ("xarray<vector<Deep>>", 3), ("vector<vector<Deep>>", 3),
     ("tuple<vector<vector<int8>>, map<string, Flat>>", 14), ("variant<vector<Flat>, map<int32, string>>", 14),
     ("vector<variant<vector<double>, Flat>>", 14), ("vector<vector<any>>", 3)]
)

# Edge values in Python form, by type text; each is made with Value.create.
INT_LIMITS = {"uint8": (0, 255), "uint16": (0, 65535), "uint32": (0, 2 ** 32 - 1), "uint64": (0, 2 ** 64 - 1),
              "int8": (-128, 127), "int16": (-32768, 32767), "int32": (-2 ** 31, 2 ** 31 - 1),
              "int64": (-2 ** 63, 2 ** 63 - 1)}
FLOAT_EDGES = [0.0, -0.0, 1.0, -1.0, math.nan, math.inf, -math.inf, 1e-45, 3.4028234663852886e38, 0.1, 2.5]
DOUBLE_EDGES = [0.0, -0.0, 1.0, -1.0, math.nan, math.inf, -math.inf, 5e-324, 1.7976931348623157e308, 0.1,
                2.5, 2.2250738585072014e-308]
STRING_EDGES = ["", "a", "x" * 15, "y" * 16, "z" * 100, "é漢字🙂", "tab\tnew\nline", "\u0001\u007f"]
BLOB_EDGES = [b"", b"\x00", bytes(range(256))]
UUID_EDGES = [z.ValueUUId.INVALID, z.ValueUUId("00112233-4455-6677-8899-aabbccddeeff"),
              z.ValueUUId("ffffffff-ffff-ffff-ffff-ffffffffffff")]
# The bytes of the one blob that the documents refer to, and its content id (the SHA-1
# of the blob's data type and component count, then its bytes).
BLOB_BYTES = b"the blob of the samples"
DIGEST_TEXT = hashlib.sha1(struct.pack("<qQ", 0, 1) + BLOB_BYTES).hexdigest()


def number_edges(text):
    if text in INT_LIMITS:
        low, high = INT_LIMITS[text]
        return [low, high, 0, 1, low + 1, high - 1] + ([-1] if low < 0 else [])
    return FLOAT_EDGES if text == "float" else DOUBLE_EDGES


def edge_values(text):
    """The edge values of the type text in Python form (a list, maybe empty)."""
    if text == "bool":
        return [False, True]
    if text in NUMBERS:
        return number_edges(text)
    if text == "string":
        return STRING_EDGES
    if text == "blob":
        return BLOB_EDGES
    if text == "uuid":
        return UUID_EDGES
    if text == "blob_id":
        return [z.ValueBlobId.INVALID, z.ValueBlobId.try_parse(DIGEST_TEXT)]
    if text == "commit_id":
        return [z.ValueCommitId.INVALID, z.ValueCommitId.try_parse(DIGEST_TEXT)]
    if text == "Color":
        return ["red", "blue"]
    if text == "Flat":
        return [{"b": True, "u": 255, "i": -2 ** 31, "l": 2 ** 63 - 1, "f": math.nan, "d": -0.0, "s": "y" * 40},
                {"b": False, "u": 0, "i": 0, "l": 0, "f": 0.0, "d": 1.0, "s": ""}]
    if text.startswith("vector<") and text[7:-1] in NUMBERS:
        element = text[7:-1]
        edges = number_edges(element)
        # Past a run of numbers, with the shared instances among them.
        return [[], edges, (edges * (300 // len(edges) + 1))[:300]]
    if text in ("vector<string>", "set<string>"):
        return [STRING_EDGES]
    if text == "vector<bool>":
        return [[True] * 130 + [False] * 5]
    if text == "vector<Flat>":
        return [edge_values("Flat") * 70]
    if text == "set<double>":
        return [set(DOUBLE_EDGES) - {math.nan}]
    if text == "set<float>":
        return [set(FLOAT_EDGES) - {math.nan}]
    if text == "optional<int32>":
        return [None, -2 ** 31]
    if text == "optional<vector<float>>":
        return [None, [], FLOAT_EDGES * 20]
    if text == "any":
        return [None]
    if text == "map<string, int64>":
        return [{"": 2 ** 63 - 1, "k" * 40: -2 ** 63}]
    if text == "vector<vector<double>>":
        return [[[], DOUBLE_EDGES, [math.nan] * 200]]
    return []


def schema_text():
    text = SCHEMA_HEAD
    for index, (type_text, _) in enumerate(TYPES):
        text += "struct H%d { %s v; };\nattachment<Thing, %s> a%d;\n" % (index, type_text, type_text, index)
    return text + "};\n"


def parsed(text):
    builder = z.ZLMBuilder()
    builder.append("differential.zlm", text)
    report, _, definitions = builder.parse()
    assert not report.has_error(), report.errors()
    return definitions


def registry():
    """(definitions, {index: attachment}, {index: holder structure type})."""
    definitions = parsed(schema_text())
    attachments = {int(attachment.identifier().rsplit(".a", 1)[1]): attachment
                   for attachment in definitions.attachments()}
    holders = {int(structure.type_name().name()[1:]): structure for structure in definitions.structures()
               if structure.type_name().name()[:1] == "H" and structure.type_name().name()[1:].isdigit()}
    return definitions, attachments, holders


class Sample:
    """A value made, of the type at an index of TYPES, with what its mutations take."""

    def __init__(self, index, type_text, kind, value, arguments):
        self.index = index
        self.type_text = type_text
        self.kind = kind
        self.value = value
        self.type = value.type()
        self.arguments = arguments

    def __repr__(self):
        return "%s [%s]" % (self.type_text, self.kind)


def wrap(value, type_):
    """A Value object of the type: objects that are values already pass as they are."""
    return value if isinstance(value, VALUE_CLASSES) else z.Value.create(type_, value)


def samples(definitions, attachments):
    """Every sample: for each type, seeded random values of 0, 1 and many elements, and
    its edge values, in a fixed order."""
    # Over the registry of the schema's head alone, so that an any holds none of the
    # holder structures (their values would be as large as any sample's).
    fuzzer = z.Fuzzer(parsed(SCHEMA_HEAD + "};\n"), seed=SEED)
    made = []
    for index, (type_text, many) in enumerate(TYPES):
        type_ = attachments[index].document_type()
        for kind, size in [("empty", 0), ("one", 1), ("many", many)]:
            for setter in ("set_vector_size", "set_set_size", "set_map_size", "set_xarray_size"):
                getattr(fuzzer, setter)(size)
            fuzzer.set_string_size(min(size, 40))
            fuzzer.set_blob_size(min(size, 40))
            if size:
                fuzzer.set_blob_id(z.ValueBlobId.try_parse(DIGEST_TEXT))
            else:
                fuzzer.set_blob_id()
            value = fuzzer.fuzz(type_)
            made.append(Sample(len(made), type_text, kind, wrap(value, type_), arguments_of(fuzzer, type_)))
        fuzzer.set_vector_size(3)
        for number, edge in enumerate(edge_values(type_text)):
            value = z.Value.create(type_, edge)
            made.append(Sample(len(made), type_text, "edge %d" % number, value, arguments_of(fuzzer, type_)))
    return made


def arguments_of(fuzzer, type_):
    """What the mutations of a value of the type take, drawn by the fuzzer: values of
    its elements, keys, members and fields."""
    draw = lambda kind: wrap(fuzzer.fuzz(kind), kind)
    arguments = {}
    if isinstance(type_, (z.TypeVector, z.TypeSet, z.TypeXArray, z.TypeOptional, z.TypeVec, z.TypeMat)):
        element_type = type_.element_type()
        arguments["element"] = draw(element_type)
        arguments["other"] = draw(element_type)
    if isinstance(type_, z.TypeMap):
        arguments["key"] = draw(type_.key_type())
        arguments["element"] = draw(type_.element_type())
    if isinstance(type_, (z.TypeTuple, z.TypeVariant)):
        arguments["members"] = [draw(member) for member in type_.types()]
    if isinstance(type_, z.TypeStructure):
        arguments["fields"] = [(field.name(), draw(field.type())) for field in type_.fields()]
    if isinstance(type_, z.TypeAny):
        arguments["element"] = draw(z.TypeVector(z.Type.INT32))
    return arguments


# Paths: each is opened once over every sample (what a batch path stores is stored
# then) and then reads the sample at an index back afresh at every call.
class Path:
    """A path reads back what it carries; REFUSED lists the texts of the errors with
    which it refuses a value it cannot carry (a limit of its format)."""
    REFUSED = ()

    def open(self, context):
        self.definitions = context.definitions

    def carries(self, sample):
        """Whether the path carries the sample's type whole."""
        return True

    def refuses(self, error):
        return any(text in str(error) for text in self.REFUSED)


class DecodePath(Path):
    """Value.encode and Value.decode in a codec, with or without pack_sized."""

    def __init__(self, codec, pack_sized):
        self.codec, self.pack_sized = codec, pack_sized

    def read(self, sample):
        blob = z.Value.encode(sample.value, stream_codec_instancing=self.codec)
        return z.Value.decode(blob, sample.type, self.definitions, stream_codec_instancing=self.codec,
                              pack_sized=self.pack_sized)


class StreamPath(DecodePath):
    """Value.write through an encoder of the codec, Value.read from its decoder."""

    def read(self, sample):
        encoder = self.codec.create_encoder()
        z.Value.write(sample.value, encoder.stream_writing())
        decoder = self.codec.create_decoder(encoder.end_encoding())
        return z.Value.read(sample.type, decoder.stream_reading(), self.definitions, pack_sized=self.pack_sized)


class FilePath(Path):
    """Value.write into a file through a token-binary writer, Value.read back from it."""

    def open(self, context):
        super().open(context)
        self.folder = context.folder / "values"
        self.folder.mkdir()

    def read(self, sample):
        path = str(self.folder / ("%d.bin" % sample.index))
        if not os.path.exists(path):
            sink = z.StreamWriterFile(path)
            z.Value.write(sample.value, z.StreamTokenBinaryWriter(sink.stream_raw_writing()).stream_writing())
            sink.close()
        source = z.StreamReaderFile(path)
        return z.Value.read(sample.type, z.StreamTokenBinaryReader(source.stream_raw_reading()).stream_reading(),
                            self.definitions)


class JsonPath(Path):
    # JSON has no NaN nor infinities: they are written as null, which no number reads.
    REFUSED = ("expected json double",)

    def read(self, sample):
        return z.Value.json_decode(z.Value.json_encode(sample.value), sample.type, self.definitions)


class BsonPath(Path):
    """The value as the field of its holder structure, through BSON."""
    # BSON's integers are signed 64-bit ones, and it has no NaN nor infinities in JSON.
    REFUSED = ("cannot be represented by BSON", "expected json double")

    def open(self, context):
        super().open(context)
        self.holders = context.holders

    def read(self, sample):
        holder_type = self.holders[sample.index_of_type]
        holder = z.Value.create(holder_type)
        holder.set("v", sample.value)
        return z.Value.bson_decode(z.Value.bson_encode(holder), holder_type, self.definitions).at("v")


class LoadsPath(Path):
    # The plain Python form of an any holds no type: loads deduces one (a float as a
    # double, a blob id as a string), so the path does not carry an any.
    def carries(self, sample):
        return "any" not in sample.type_text and "Deep" not in sample.type_text

    def read(self, sample):
        try:
            dumped = z.Value.dumps(sample.value)
        except TypeError:
            # A set of members that Python holds as dicts or lists cannot be a Python set.
            dumped = z.Value.dumps(sample.value, json=True)
        return z.Value.loads(dumped, sample.type, self.definitions)


class CopyPath(Path):
    def read(self, sample):
        return sample.value.copy()


def built(value, make_vector):
    """The value made anew from its parts in Python, as a program builds one: a vector
    by make_vector(type) and append of each item (a vector of numbers then keeps them
    as appended), a structure by Value.create and set of each field, an optional by
    Value.create and wrap; the values of the other classes are copied."""
    again = lambda part: built(part, make_vector) if isinstance(part, VALUE_CLASSES) else part
    if isinstance(value, z.ValueVector):
        made = make_vector(value.type())
        for item in value:
            made.append(again(item))
        return made
    if isinstance(value, z.ValueStructure):
        made = z.Value.create(value.type())
        for field in value.type_structure().fields():
            made.set(field.name(), again(value.at(field.name(), encoded=False)))
        return made
    if isinstance(value, z.ValueOptional):
        made = z.Value.create(value.type())
        if not value.is_nil():
            made.wrap(again(value.unwrap()))
        return made
    return value.copy()


class BuiltPath(Path):
    """The value built in Python, its vectors made by make_vector."""

    def __init__(self, make_vector):
        self.make_vector = make_vector

    def read(self, sample):
        return built(sample.value, self.make_vector)


class DatabasePath(Path):
    """Each sample a document of its type's attachment in a Database file, got back
    after the file is reopened."""

    def open(self, context):
        path = str(context.folder / "documents.db")
        database = z.Database.create(path)
        database.extend_definitions(context.definitions)
        self.keys = {}
        database.begin_transaction()
        database.create_blob_from_buffer(BLOB_BYTES)
        for sample in context.samples:
            attachment = context.attachments[sample.index_of_type]
            key = attachment.create_key()
            database.set(attachment, key, sample.value)
            self.keys[sample.index] = (attachment, key)
        database.commit()
        database.close()
        self.database = z.Database.open(path)

    def read(self, sample):
        attachment, key = self.keys[sample.index]
        return self.database.get(attachment, key).unwrap()

    def close(self):
        self.database.close()


def commit_samples(context, path):
    """A commit database file holding every sample as a document of its type's
    attachment, in one commit; ({sample index: (attachment, key)}, head commit id)."""
    database = z.CommitDatabase.create(path)
    database.extend_definitions(context.definitions)
    database.create_blob_from_buffer(BLOB_BYTES)
    store = z.CommitStore()
    store.use(database)
    mutable = store.mutable_state()
    keys = {}
    for sample in context.samples:
        attachment = context.attachments[sample.index_of_type]
        key = attachment.create_key()
        mutable.attachment_mutating().set(attachment, key, sample.value)
        keys[sample.index] = (attachment, key)
    store.commit_mutations("samples", mutable)
    (head,) = database.head_commit_ids()
    store.close()
    database.close()
    return keys, head


class CommitStatePath(Path):
    """The samples committed to a commit database file, read from the head's state once
    the file is reopened."""

    def open(self, context):
        path = str(context.folder / "commits.db")
        self.keys, head = commit_samples(context, path)
        self.database = z.CommitDatabase.open(path)
        self.getting = self.database.state(head).attachment_getting()

    def read(self, sample):
        attachment, key = self.keys[sample.index]
        return self.getting.get(attachment, key).unwrap()

    def close(self):
        self.database.close()


class RemotePath(CommitStatePath):
    """The same file served on 127.0.0.1 by a CommitDatabaseServer in this process,
    read through a remote commit database."""

    def open(self, context):
        from server_support import serving
        path = str(context.folder / "served.db")
        self.keys, head = commit_samples(context, path)
        self.serving = serving(path, "inet")
        served = self.serving.__enter__()
        _, host, port = served.connect_arguments
        # The factory sends nothing: the server accepts before the first call, which
        # holds the interpreter lock until its reply.
        self.remote = z.CommitDatabaseRemote.connect(host, service=port)
        assert served.server.step(5) is True
        self.database = z.CommitDatabase(self.remote.commit_databasing())
        self.getting = self.database.state(head).attachment_getting()

    def close(self):
        self.remote.close()
        self.serving.__exit__(None, None, None)


PATHS = {"decode %s%s" % (name, " packed" if packed else ""): DecodePath(codec, packed)
         for name, codec in CODECS.items() for packed in (False, True)}
# The stream readers are those of decode; one codec through them, another through a file.
PATHS["stream binary"] = StreamPath(CODECS["binary"], False)
PATHS.update({"file": FilePath(), "json": JsonPath(), "bson": BsonPath(), "loads": LoadsPath(),
              "copy": CopyPath(), "built": BuiltPath(z.Value.create), "built by constructor": BuiltPath(z.ValueVector),
              "database": DatabasePath(), "commit state": CommitStatePath(),
              "remote": RemotePath()})
# The paths whose vectors of fixed-size elements hand out decoded copies by design, so
# that changing an element handed out changes nothing stored.
PACKED_PATHS = {name for name in PATHS if name.endswith(" packed")}


class Context:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.definitions, self.attachments, self.holders = registry()
        self.samples = samples(self.definitions, self.attachments)
        for sample in self.samples:
            sample.index_of_type = TYPES_INDEX[sample.type_text]


TYPES_INDEX = {text: index for index, (text, _) in enumerate(TYPES)}


# What a result is made of, in a form compared with ==: floats by their bits, values by
# their class and representation and, when deep, their contents (their iteration, fields
# and what they hold, walked to the leaves).
PLAIN = {int, str, bytes, bool, type(None)}


def canonical_items(items, deep, depth):
    """A list of results: plain ones as they are with their classes, floats by their
    bits in one piece, others one by one."""
    if all(type(item) in PLAIN for item in items):
        return ("plain", tuple(map(type, items)), items)
    if all(type(item) is float for item in items):
        return ("floats", struct.pack("<%dd" % len(items), *items))
    return [canonical(item, deep, depth) for item in items]


def canonical(result, deep=False, depth=0):
    kind = type(result)
    if kind in PLAIN:
        return (kind.__name__, result)
    if kind is float:
        return ("float", struct.pack("<d", result))
    if kind in VALUE_CLASS_SET:
        if not deep:
            return (kind.__name__, result.representation())
        return (kind.__name__, result.representation() if depth == 0 else None, contents(result, depth))
    if kind in (list, tuple):
        return (kind.__name__, canonical_items(list(result), deep, depth + 1))
    if kind is dict:
        return ("dict", [(canonical(k, deep, depth + 1), canonical(v, deep, depth + 1)) for k, v in result.items()])
    if kind in (set, frozenset):
        return ("set", sorted(repr(canonical(item, deep, depth + 1)) for item in result))
    if isinstance(result, Exception):
        return ("error", kind.__name__, str(result))
    if hasattr(result, "__next__"):
        return ("iterator", canonical_items(list(result), deep, depth + 1))
    return (kind.__name__, repr(result))


def contents(value, depth):
    """The parts of a value seen through its class, walked to the leaves: what
    iteration gives (twice, the second after the first ended), a map's entries, a
    structure's fields, what an optional, an any or a variant holds."""
    below = depth + 1
    if isinstance(value, (z.ValueVector, z.ValueSet, z.ValueXArray, z.ValueTuple, z.ValueVec, z.ValueMat)):
        first = canonical_items(list(value), True, below)
        again = canonical_items(list(value), True, below)
        return ("items", first, again == first)
    if isinstance(value, z.ValueMap):
        return ("entries", [(canonical(key, True, below), canonical(value[key], True, below)) for key in value])
    if isinstance(value, z.ValueStructure):
        return ("fields", [canonical(value.at(field.name()), True, below)
                           for field in value.type_structure().fields()])
    if isinstance(value, (z.ValueOptional, z.ValueAny)):
        return ("holds", None if value.is_nil() else canonical(value.unwrap(), True, below))
    if isinstance(value, z.ValueVariant):
        return ("holds", canonical(value.unwrap(), True, below))
    return None


def outcome(act, *arguments):
    """What act(*arguments) gives, or the exception it raises, canonically."""
    try:
        return canonical(act(*arguments))
    except Exception as error:  # the same error is what behaving alike asks for
        return canonical(error)


def observed(value, sample):
    """What is compared of a value after a mutation: its representation, JSON text,
    binary encoding and hash; for an xarray, whose new elements take fresh random
    positions, its contents alone."""
    if "xarray" in sample.type_text:
        return (value.representation(), canonical(value, deep=True))
    return (value.representation(), z.Value.json_encode(value), bytes(z.Value.encode(value)), hash(value))


def positions(value):
    """The indexes an indexing operation tries: from each end, and one past each."""
    size = len(value)
    return sorted({0, 1, size - 1, size, -1, -2, -size, -size - 1, size // 2})


def some_items(value):
    """A few of the value's items in iteration order: the first, middle and last."""
    items = list(value)
    return [items[i] for i in sorted({0, len(items) // 2, len(items) - 1}) if 0 <= i < len(items)]


ALL = VALUE_CLASSES
SEQUENCES = (z.ValueVector, z.ValueSet, z.ValueXArray, z.ValueTuple, z.ValueVec, z.ValueMat)
SIZED = SEQUENCES + (z.ValueMap, z.ValueBlob)


def at_each(value, read):
    return [outcome(read, value, index) for index in positions(value)]


# Operations that change nothing: (name, classes, act(value, sample) -> result). Each
# is applied to the value made and to the value read back, and the outcomes compared.
OBSERVATIONS = [
    ("repr", ALL, lambda v, s: repr(v)),
    ("str", ALL, lambda v, s: str(v)),
    ("representation", ALL, lambda v, s: v.representation()),
    ("description", ALL, lambda v, s: v.description()),
    ("type", ALL, lambda v, s: (repr(v.type()), v.type().runtime_id(), v.type_code())),
    ("json", ALL, lambda v, s: z.Value.json_encode(v)),
    ("json indented", ALL, lambda v, s: z.Value.json_encode(v, indent=2)),
    ("dumps", ALL, lambda v, s: z.Value.dumps(v)),
    ("dumps json", ALL, lambda v, s: z.Value.dumps(v, json=True)),
    ("encoded bytes", ALL, lambda v, s: [bytes(z.Value.encode(v, stream_codec_instancing=codec))
                                          for codec in CODECS.values()]),
    ("hash", ALL, lambda v, s: hash(v)),
    ("hexdigest", ALL, lambda v, s: z.Value.hexdigest(v)),
    ("equal to made", ALL, lambda v, s: (v == s.value, s.value == v, v != s.value, v < s.value, s.value < v)),
    ("equal to itself", ALL, lambda v, s: (v == v, v != v)),
    ("copy", ALL, lambda v, s: (canonical(v.copy()), v.copy() == v, z.Value.copy(v) == s.value)),
    ("contents", ALL, lambda v, s: canonical(v, deep=True)),
    ("encoded", ALL, lambda v, s: v.encoded() if hasattr(v, "encoded") else None),
    ("collect blob ids", ALL, lambda v, s: sorted(map(repr, z.Value.collect_blob_ids(v)))),
    ("html", ALL, lambda v, s: z.Html.value(v)),
    ("len", SIZED, lambda v, s: (len(v), v.size() if hasattr(v, "size") else None)),
    # Iteration, twice and of the nested containers, is what "contents" walks.
    ("reversed", SIZED, lambda v, s: [canonical(x) for x in reversed(v)]),
    ("indexing", SIZED, lambda v, s: at_each(v, lambda w, i: w[i])),
    ("at", (z.ValueVector, z.ValueSet, z.ValueXArray, z.ValueTuple, z.ValueVec),
     lambda v, s: at_each(v, lambda w, i: w.at(i))),
    ("at decoded", (z.ValueVector, z.ValueTuple), lambda v, s: at_each(v, lambda w, i: w.at(i, encoded=False))),
    ("in", SEQUENCES + (z.ValueMap,), lambda v, s: [x in v for x in some_items(v)] +
     [arg in v for arg in (s.arguments.get("element"), s.arguments.get("key")) if arg is not None]),
    ("index and count", (z.ValueVector,),
     lambda v, s: [(outcome(v.index, x), outcome(v.count, x)) for x in some_items(v) + [s.arguments["element"]]]),
    ("front and back", (z.ValueVector,), lambda v, s: (outcome(v.front), outcome(v.back), v.empty())),
    ("set queries", (z.ValueSet,), lambda v, s: (outcome(v.min), outcome(v.max), v.empty(),
                                                 [outcome(v.index, x) for x in some_items(v)],
                                                 v.issubset(s.value), v.issuperset(s.value),
                                                 v.isdisjoint(s.value))),
    ("set algebra", (z.ValueSet,), lambda v, s: [canonical(f(s.value)) for f in (
        v.union, v.intersection, v.difference, v.symmetric_difference)] +
        [canonical(f(s.value)) for f in (v.__or__, v.__and__, v.__sub__, v.__xor__)]),
    ("map queries", (z.ValueMap,), lambda v, s: (canonical(v.keys()), canonical(v.values()), canonical(v.items()),
                                                 [outcome(v.get, k) for k in some_items(v)],
                                                 outcome(v.get, s.arguments["key"]), outcome(v.min),
                                                 outcome(v.max), v.empty())),
    ("map union", (z.ValueMap,), lambda v, s: canonical(v | s.value)),
    ("xarray queries", (z.ValueXArray,), lambda v, s: (canonical(v.positions()), canonical(v.items()),
                                                       canonical(v.to_vector()),
                                                       [outcome(v.index, x) for x in some_items(v)],
                                                       [outcome(v.position, i) for i in positions(v)])),
    ("to tuple", (z.ValueVec, z.ValueMat), lambda v, s: canonical(v.to_tuple())),
    ("mat shape", (z.ValueMat,), lambda v, s: (v.columns(), v.rows(), outcome(v.at, 0, 0), outcome(v.at, -1, -1))),
    ("fields", (z.ValueStructure,), lambda v, s: [outcome(v.at, field.name()) for field in
                                                  v.type_structure().fields()] + [outcome(v.at, "nope")]),
    ("held", (z.ValueOptional, z.ValueAny), lambda v, s: (v.is_nil(), bool(v), outcome(v.unwrap))),
    ("optional get", (z.ValueOptional,), lambda v, s: outcome(v.get)),
    ("variant", (z.ValueVariant,), lambda v, s: outcome(v.unwrap)),
    ("enumeration", (z.ValueEnumeration,), lambda v, s: (v.index(), v.name())),
    ("key", (z.ValueKey,), lambda v, s: (v.instance_id(), repr(v.type_concept()), v.detail_representation(),
                                         v.is_member(), v.has_parent_key())),
    ("blob", (z.ValueBlob,), lambda v, s: (bytes(v), v.sha1(), v.base64_encode())),
    ("ids", (z.ValueUUId, z.ValueBlobId, z.ValueCommitId), lambda v, s: v.is_valid()),
]


def change_in_place(inner):
    """Changes the container in place, observably, and tells how (None when it is not
    a container or has nothing to change)."""
    if isinstance(inner, z.ValueStructure):
        fields = inner.type_structure().fields()
        if not fields:
            return None
        inner.set(fields[0].name(), z.Value.create(fields[0].type()))
        return "set"
    if isinstance(inner, (z.ValueVector, z.ValueXArray)) and len(inner):
        inner.append(inner[0])
        return "append"
    if isinstance(inner, z.ValueMap) and len(inner):
        del inner[next(iter(inner))]
        return "delete"
    if isinstance(inner, z.ValueSet) and len(inner):
        return canonical(inner.pop())
    if isinstance(inner, z.ValueOptional) and not inner.is_nil():
        inner.clear()
        return "clear"
    return None


def change_nested(value, sample):
    """The first item of the value that is a container changed in place, which must
    reach the value."""
    items = [value[k] for k in value] if isinstance(value, z.ValueMap) else list(value)
    for item in items:
        changed = change_in_place(item)
        if changed is not None:
            return changed
    return None


def change_fields(value, sample):
    """Every field that is a container changed in place."""
    return [change_in_place(value.at(field.name())) for field in value.type_structure().fields()]


def change_held(value, sample):
    if isinstance(value, (z.ValueOptional, z.ValueAny)) and value.is_nil():
        return None
    return change_in_place(value.unwrap())


def iterate_while_setting(value, sample):
    """An iteration that sets the element it reached: it goes on, and sees the sets."""
    seen = []
    for index, item in enumerate(value):
        seen.append(canonical(item))
        if index == 0:
            value.set(len(value) - 1, sample.arguments["element"])
    return seen


def append_beside_copy(value, sample):
    """Appends to a copy of the value and then to the value, each its own element:
    the copy as it is after: neither sees what the other was given."""
    copied = value.copy()
    copied.append(sample.arguments["other"])
    value.append(sample.arguments["element"])
    return canonical(copied, deep=True)


def set_each_field(value, sample):
    return [outcome(value.set, name, given) for name, given in sample.arguments["fields"]]


# Operations that change the value: (name, classes, act(value, sample) -> result). Each
# is applied to a copy of the value made and to a value read back afresh; their
# outcomes and everything of both values after are compared.
MUTATIONS = [
    # An xarray's append and insert give the new element's fresh random position.
    ("append", (z.ValueVector, z.ValueXArray), lambda v, s: (v.append(s.arguments["element"]) and None, len(v))),
    ("insert first", (z.ValueVector, z.ValueXArray), lambda v, s: v.insert(0, s.arguments["element"]) and None),
    ("insert middle", (z.ValueVector,), lambda v, s: v.insert(len(v) // 2, s.arguments["element"])),
    ("set first", (z.ValueVector, z.ValueXArray, z.ValueVec), lambda v, s: v.set(0, s.arguments["element"])),
    ("set last by index", (z.ValueVector, z.ValueXArray, z.ValueVec),
     lambda v, s: v.__setitem__(-1, s.arguments["element"])),
    ("pop last", (z.ValueVector,), lambda v, s: v.pop()),
    ("pop first", (z.ValueVector,), lambda v, s: v.pop(0)),
    ("pop middle decoded", (z.ValueVector,), lambda v, s: v.pop(len(v) // 2, encoded=False)),
    ("delete first", (z.ValueVector, z.ValueXArray), lambda v, s: v.__delitem__(0)),
    ("delete last", (z.ValueVector, z.ValueXArray), lambda v, s: v.__delitem__(-1)),
    ("remove first item", (z.ValueVector, z.ValueXArray), lambda v, s: [v.remove(x) for x in some_items(v)[:1]]),
    ("remove absent", (z.ValueVector, z.ValueSet, z.ValueXArray), lambda v, s: v.remove(s.arguments["other"])),
    ("clear", (z.ValueVector, z.ValueSet, z.ValueMap, z.ValueOptional, z.ValueAny), lambda v, s: v.clear()),
    ("clear then append", (z.ValueVector,), lambda v, s: (v.clear(), v.append(s.arguments["element"]))),
    ("extend by itself", (z.ValueVector,), lambda v, s: v.extend(v)),
    ("extend by a copy", (z.ValueVector, z.ValueXArray, z.ValueSet), lambda v, s: v.extend(v.copy())),
    ("extend by the made", (z.ValueVector,), lambda v, s: v.extend(s.value)),
    ("add in place", (z.ValueVector,), lambda v, s: canonical(v.__iadd__(s.value))),
    ("concatenate", (z.ValueVector,), lambda v, s: (canonical(v + s.value), canonical(s.value + v))),
    ("exchange ends", (z.ValueVector,), lambda v, s: v.exchange(0, len(v) - 1)),
    ("resize up", (z.ValueVector,), lambda v, s: v.resize(len(v) + 3)),
    ("resize down", (z.ValueVector,), lambda v, s: v.resize(len(v) // 2)),
    ("reserve", (z.ValueVector,), lambda v, s: v.reserve(len(v) + 1000)),
    ("shrink to fit", (z.ValueVector,), lambda v, s: v.shrink_to_fit()),
    ("add", (z.ValueSet,), lambda v, s: (v.add(s.arguments["element"]), v.add(s.arguments["other"]))),
    ("remove member", (z.ValueSet,), lambda v, s: [v.remove(x) for x in some_items(v)[:1]]),
    ("discard", (z.ValueSet,), lambda v, s: [v.discard(x) for x in some_items(v)] +
     [v.discard(s.arguments["other"])]),
    ("pop", (z.ValueSet,), lambda v, s: v.pop()),
    ("pop max", (z.ValueSet,), lambda v, s: v.pop_max()),
    ("update", (z.ValueSet,), lambda v, s: v.update(s.value)),
    ("update in place", (z.ValueSet,), lambda v, s: canonical(v.__ior__(s.value))),
    ("difference update", (z.ValueSet,), lambda v, s: v.difference_update(s.value)),
    ("intersection update", (z.ValueSet,), lambda v, s: v.intersection_update(s.value)),
    ("symmetric difference update", (z.ValueSet,), lambda v, s: v.symmetric_difference_update(s.value)),
    ("map set", (z.ValueMap,), lambda v, s: (v.set(s.arguments["key"], s.arguments["element"]),
                                             v.__setitem__(s.arguments["key"], s.arguments["element"]))),
    ("map set first", (z.ValueMap,), lambda v, s: [v.set(k, s.arguments["element"]) for k in some_items(v)[:1]]),
    ("map delete", (z.ValueMap,), lambda v, s: [v.__delitem__(k) for k in some_items(v)[:1]]),
    ("map pop", (z.ValueMap,), lambda v, s: [canonical(v.pop(k)) for k in some_items(v)] +
     [outcome(v.pop, s.arguments["key"])]),
    ("map popitem", (z.ValueMap,), lambda v, s: v.popitem()),
    ("map setdefault", (z.ValueMap,), lambda v, s: v.setdefault(s.arguments["key"], s.arguments["element"])),
    ("map update", (z.ValueMap,), lambda v, s: v.update(s.value)),
    ("map update in place", (z.ValueMap,), lambda v, s: canonical(v.__ior__(s.value))),
    ("map remove and discard", (z.ValueMap,), lambda v, s: (outcome(v.remove, s.arguments["key"]),
                                                            v.discard(s.arguments["key"]))),
    ("tuple set", (z.ValueTuple,), lambda v, s: [outcome(v.set, i, m) for i, m in enumerate(s.arguments["members"])]),
    ("tuple replace", (z.ValueTuple,), lambda v, s: [outcome(v.replace, i, m)
                                                    for i, m in enumerate(s.arguments["members"])]),
    ("mat set", (z.ValueMat,), lambda v, s: (v.set(0, 0, s.arguments["element"]), v.set(-1, -1, s.arguments["other"]))),
    ("optional wrap", (z.ValueOptional, z.ValueAny), lambda v, s: v.wrap(s.arguments["element"])),
    ("variant wrap", (z.ValueVariant,), lambda v, s: [outcome(v.wrap, m) for m in s.arguments["members"]]),
    ("structure set", (z.ValueStructure,), set_each_field),
    # A set's members are shared by its copies and kept in order: none is changed.
    ("nested change", (z.ValueVector, z.ValueXArray, z.ValueTuple, z.ValueVec, z.ValueMat, z.ValueMap),
     change_nested),
    ("nested field change", (z.ValueStructure,), change_fields),
    ("nested held change", (z.ValueOptional, z.ValueAny, z.ValueVariant), change_held),
    ("set then iterate", (z.ValueVector,), lambda v, s: (outcome(v.set, 0, s.arguments["element"]),
                                                        [canonical(x) for x in v])),
    ("iterate while setting", (z.ValueVector,), iterate_while_setting),
    ("append beside a copy", (z.ValueVector,), append_beside_copy),
    ("shrink then append", (z.ValueVector,), lambda v, s: (v.shrink_to_fit(), v.append(s.arguments["element"]))),
]
# The mutations that change an element handed out in place: a packed vector hands out
# decoded copies by design, so these are not compared on the packed paths.
NESTED_MUTATIONS = {"nested change", "nested field change", "nested held change"}
