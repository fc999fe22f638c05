"""A short tour of zlzorun: what the library offers, end to end."""
import zlzorun

print("zlzorun", ".".join(str(part) for part in zlzorun.version()))

# Every failure of the core is an error record with a one-line text form that
# travels between processes and can be read back.
zlzorun.Error.set_process_name("demo")
error = zlzorun.Error("Zorun.Demo", "DemoErrors", 7, "something went wrong: badly")
text = "[{}@{}]:{}:{}:{}:{}".format(error.process_name(), error.hostname(), error.component(),
                                    error.domain(), error.code(), error.message())
print("error text:", text)
parsed = zlzorun.Error.parse(text)
print("read back: ", parsed.explained())
assert (parsed.component(), parsed.code(), parsed.message()) == ("Zorun.Demo", 7, "something went wrong: badly")

# Half-precision floats travel as their 16-bit storage.
storage = zlzorun.Float16.from_float(0.1)
print("float16 of 0.1: storage 0x{:04x}, reads back as {}".format(storage, zlzorun.Float16.to_float(storage)))
assert zlzorun.Float16.to_float(zlzorun.Float16.from_float(1.5)) == 1.5

# Loggers: a report collects what the core and the program log.
report = zlzorun.LoggerReport()
logging = report.logging()
logging.info("demo started")
logging.warning("nothing to store yet")
print("report:", report.messages())
assert report.messages() == ["INF:demo started", "WNG:nothing to store yet"]

# Types: the nineteen shared ones hang off zlzorun.Type, the others are built from
# them; types compare by kind, then identity, and digest their identity.
Type = zlzorun.Type
names = zlzorun.TypeMap(Type.STRING, zlzorun.TypeVector(Type.INT32))
print("type:", names, "| items:", names.items_type(), "| sha1 of its identity:", Type.hexdigest(names))
assert names == zlzorun.TypeMap(Type.STRING, zlzorun.TypeVector(Type.INT32)) and Type.BOOL < names
point = zlzorun.TypeStructureDescriptor("Point")
point.add_field("x", Type.FLOAT)
point.add_field("y", Type.FLOAT)
print("structure to be:", point, "| vec<float, 3> has a fixed size:", Type.is_sized(zlzorun.TypeVec(Type.FLOAT, 3)))

# Scalar values: one class per kind, seamless with the native Python objects they
# stand for, checked against the range of their kind.
small = zlzorun.ValueInt8(-5)
print("value:", small.description(), "| type:", small.type(), "| equals -5:", small == -5)
assert small.encoded() == -5 and {small: "found"}[-5] == "found"
try:
    zlzorun.ValueUInt8(256)
except zlzorun.ZorunError as refused:
    print("refused:", str(refused).rsplit(":", 1)[-1])
blob = zlzorun.ValueBlob(b"zlzorun")
print("blob:", blob, "| base64:", blob.base64_encode(), "| sha1:", zlzorun.HashSHA1.hash(blob))
assert bytes(memoryview(blob)) == b"zlzorun" and zlzorun.ValueBlob(blob.base64_encode()) == blob
box = zlzorun.ValueAny(2.5)
print("any:", box, "| unwrapped:", box.unwrap(), "| as a value:", repr(box.unwrap(encoded=False)))

# A registry of user types: a structure in a name space, a value of it changed along
# a path, and a vector holding it; the registry digests its runtime ids.
shop = zlzorun.NameSpace(zlzorun.ValueUUId("3f2504e0-4f89-11d3-9a0c-0305e82c3301"), "shop")
definitions = zlzorun.Definitions()
line_descriptor = zlzorun.TypeStructureDescriptor("Line")
line_descriptor.add_field("item", Type.STRING)
line_descriptor.add_field("qty", Type.INT32)
line = definitions.create_structure(shop, line_descriptor)
order = zlzorun.ValueStructure(line, {"item": "pen", "qty": 2})
zlzorun.Path.from_field("qty").const().set(order, 5)
lines = zlzorun.ValueVector(zlzorun.TypeVector(line))
lines.append(order)
print("structure:", line, "| value:", order.representation(), "| in a vector:", lines.representation())
print("registry digest:", definitions.const().hexdigest())
assert order.qty == 5 and len(lines) == 1
