"""Generates the remote-call packet classes from the table of packets.py.

Usage: generate.py <output folder>. Writes, for each packet of the table, the class
header Zorun_<class>.h and its source Zorun_<class>.cpp; the umbrella header
Zorun_RPCPackets.h; the registry's table Zorun_RPCPacketRegistryTable.cpp; and the
sample table of the round-trip tests, RPCPacketSamples.h. A file whose text does not
change is left untouched, so that nothing is rebuilt for nothing.
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packets import PACKETS  # noqa: E402


class Kind:
    """How a field of one kind is held, passed, written, read and sampled.

    type: the C++ type of the member; passing: "value" (copied by value), "cref"
    (const reference, copied), "move" (rvalue reference, moved in) or "shared" (a
    shared pointer by value, moved in); write and read: the statement and the
    expression with {v} the value and "stream" the stream; samples: test values, the
    n-th field of the kind in a class taking the n-th (cycling); empty: the test value
    of an empty packet."""

    def __init__(self, type, passing, write, read, samples, empty, include=None):
        self.type = type
        self.passing = passing
        self.write = write
        self.read = read
        self.samples = samples
        self.empty = empty
        self.include = include


def stream_kind(type, operation, passing, samples, empty, include=None):
    return Kind(type, passing, "stream->write%s({v});" % operation, "stream->read%s()" % operation, samples, empty,
                include)


def coder_kind(type, form, passing, samples, empty, include="core/packets/Zorun_RPCPacketCoders.h",
               read=None):
    return Kind(type, passing, "write%s({v}, stream);" % form, read or "read%s(stream)" % form, samples, empty,
                include)


def shared(record):
    return "std::shared_ptr<%s>" % record


KINDS = {
    "Bool": stream_kind("bool", "Bool", "value", ["true"], "false"),
    "UInt64": stream_kind("std::uint64_t", "UInt64", "value", ["3", "7"], "0"),
    "Int64": stream_kind("std::int64_t", "Int64", "value", ["-5"], "0"),
    "BlobId": stream_kind("BlobId", "BlobId", "cref", ["Testing::sampleBlobId()"], "BlobId()"),
    "CommitId": stream_kind("CommitId", "CommitId", "cref", ["Testing::sampleCommitId()"], "CommitId()"),
    "UUId": stream_kind("UUId", "UUId", "cref", ["Testing::sampleUUId(%d)" % n for n in (1, 2, 3, 4)], "UUId()"),
    "String": stream_kind("std::string", "String", "move", ['std::string("a,b(c)")'], "std::string()",
                          "<string>"),
    "Blob": stream_kind("Blob", "Blob", "move", ["Blob(3, 0xab)", "Blob(2, 0x01)", "Blob(17, 0x7f)"], "Blob()"),
    # A byte count that travels as a blob of that many zero bytes.
    "SizeAsBlob": Kind("std::uint64_t", "value", "stream->writeBlob(Blob({v}, 0));", "stream->readBlob().size()",
                       ["3"], "0"),
    "TransactionMode": coder_kind("TransactionMode", "TransactionMode", "value", ["TransactionMode::Exclusive"],
                                  "TransactionMode::Deferred"),
    "Key": coder_kind("RPCPacketKey", "Key", "cref", ["Testing::sampleKey()"], "RPCPacketKey()"),
    "BlobLayout": coder_kind("BlobLayout", "BlobLayout", "cref", ["BlobLayout(BlobLayout::Float, 3)"],
                             "BlobLayout()"),
    "SetOfBlobId": coder_kind("std::set<BlobId>", "SetOfBlobId", "move", ["Testing::sampleBlobIds()"],
                              "std::set<BlobId>()"),
    "SetOfCommitId": coder_kind("std::set<CommitId>", "SetOfCommitId", "move", ["Testing::sampleCommitIds()"],
                                "std::set<CommitId>()"),
    "SetOfUUId": coder_kind("std::set<UUId>", "SetOfUUId", "move", ["Testing::sampleUUIds()"], "std::set<UUId>()"),
    "VectorOfString": coder_kind("std::vector<std::string>", "VectorOfString", "move", ["Testing::sampleStrings()"],
                                 "std::vector<std::string>()"),
    "VectorOfKey": coder_kind("std::vector<RPCPacketKey>", "VectorOfKey", "move", ["Testing::sampleKeys()"],
                              "std::vector<RPCPacketKey>()"),
    "VectorOfBlobData": coder_kind("std::vector<std::shared_ptr<BlobData>>", "VectorOfBlobData", "move",
                                   ["Testing::sampleBlobDatas()"], "std::vector<std::shared_ptr<BlobData>>()"),
    "VectorOfBlobInfo": coder_kind("std::vector<std::shared_ptr<BlobInfo>>", "VectorOfBlobInfo", "move",
                                   ["Testing::sampleBlobInfos()"], "std::vector<std::shared_ptr<BlobInfo>>()"),
    "VectorOfCommitData": coder_kind("std::vector<std::shared_ptr<CommitData>>", "VectorOfCommitData", "move",
                                     ["Testing::sampleCommitDatas()"], "std::vector<std::shared_ptr<CommitData>>()"),
    "OptionalInt64": coder_kind("std::optional<std::int64_t>", "OptionalInt64", "move",
                                ["std::optional<std::int64_t>(-5)"], "std::optional<std::int64_t>()"),
    "OptionalString": coder_kind("std::optional<std::string>", "OptionalString", "move",
                                 ['std::optional<std::string>("a,b(c)")'], "std::optional<std::string>()"),
    "OptionalCommitId": coder_kind("std::optional<CommitId>", "OptionalCommitId", "move",
                                   ["std::optional<CommitId>(Testing::sampleCommitId())"], "std::optional<CommitId>()"),
    "OptionalUUId": coder_kind("std::optional<UUId>", "OptionalUUId", "move",
                               ["std::optional<UUId>(Testing::sampleUUId(1))"], "std::optional<UUId>()"),
    "OptionalBlob": coder_kind("std::optional<Blob>", "OptionalBlob", "move", ["std::optional<Blob>(Blob(3, 0xab))"],
                               "std::optional<Blob>()"),
    "BlobInfo": coder_kind(shared("BlobInfo"), "BlobInfo", "shared", ["Testing::sampleBlobInfo()"], "nullptr"),
    "BlobStatistics": coder_kind(shared("BlobStatistics"), "BlobStatistics", "shared",
                                 ["Testing::sampleBlobStatistics()"], "nullptr"),
    "CommitHeader": coder_kind(shared("CommitHeader"), "CommitHeader", "shared", ["Testing::sampleCommitHeader()"],
                               "nullptr"),
    "CommitData": coder_kind(shared("CommitData"), "CommitData", "shared", ["Testing::sampleCommitData()"],
                             "nullptr"),
    "CommitSyncData": coder_kind(shared("CommitSyncData"), "CommitSyncData", "shared",
                                 ["Testing::sampleCommitSyncData()"], "nullptr"),
    # Definitions behind a presence flag, or, inline, a registry that must be there.
    "Definitions": coder_kind("DefinitionsConst", "Definitions", "shared", ["Testing::sampleDefinitions()"],
                              "nullptr"),
    "DefinitionsInline": coder_kind("DefinitionsConst", "DefinitionsInline", "shared",
                                    ["Testing::sampleDefinitions()"], "Definitions::make()"),
    "DefinitionsExtendInfo": coder_kind("DefinitionsExtendInfo", "DefinitionsExtendInfo", "move",
                                        ["Testing::sampleExtendInfo()"], "DefinitionsExtendInfo()"),
    "Error": coder_kind("Error", "ThrowError", "cref", ["Testing::sampleError()"],
                        'Error("", "", "", "", 0, "")'),
    # The pools of a service description, whose types the definitions read before resolve.
    "FunctionPools": coder_kind("std::vector<ServiceRemoteFunctionPoolDescription>",
                                "VectorOfServiceRemoteFunctionPool", "move", ["Testing::sampleFunctionPools()"],
                                "std::vector<ServiceRemoteFunctionPoolDescription>()",
                                "core/packets/Zorun_RPCPacketServiceCoders.h",
                                "readVectorOfServiceRemoteFunctionPool(stream, definitions)"),
    "AttachmentFunctionPools": coder_kind("std::vector<ServiceRemoteAttachmentFunctionPoolDescription>",
                                          "VectorOfServiceRemoteAttachmentFunctionPool", "move",
                                          ["Testing::sampleAttachmentFunctionPools()"],
                                          "std::vector<ServiceRemoteAttachmentFunctionPoolDescription>()",
                                          "core/packets/Zorun_RPCPacketServiceCoders.h",
                                          "readVectorOfServiceRemoteAttachmentFunctionPool(stream, definitions)"),
}

# The test texts of the sample values behind the placeholders of the expected
# descriptions (constants of the test support header).
PLACEHOLDERS = {
    "{B}": "Testing::BlobIdText",
    "{C}": "Testing::CommitIdText",
    "{U1}": "Testing::UUIdText1",
    "{U2}": "Testing::UUIdText2",
    "{U3}": "Testing::UUIdText3",
    "{U4}": "Testing::UUIdText4",
    "{KI}": "Testing::KeyInstanceText",
    "{KC}": "Testing::KeyConceptText",
}

PROTOCOL_FLAGS = {"C": "RPCPacketRegistry::CommitDatabasing", "D": "RPCPacketRegistry::Databasing",
                  "S": "RPCPacketRegistry::Service"}

HEADER_NOTE = "// Generated by core/packets/generate.py from core/packets/packets.py; do not edit.\n"


def cpp_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"%s"' % escaped


def parameter(name, kind):
    if kind.passing == "cref":
        return "const %s& %s" % (kind.type, name)
    if kind.passing == "move":
        return "%s&& %s" % (kind.type, name)
    return "%s %s" % (kind.type, name)


def forwarded(name, kind):
    return "std::move(%s)" % name if kind.passing in ("move", "shared") else name


def fields_of(packet):
    return [(name, KINDS[kind]) for name, kind in packet.fields]


def includes_of(packet):
    includes = {"core/packets/Zorun_RPCPacket.h", "core/streams/Zorun_StreamReading.h",
                "core/streams/Zorun_StreamWriting.h"}
    for _, kind in fields_of(packet):
        if kind.include and not kind.include.startswith("<"):
            includes.add(kind.include)
    system = {"<memory>", "<string>"}
    for _, kind in fields_of(packet):
        if "std::set" in kind.type:
            system.add("<set>")
        if "std::vector" in kind.type:
            system.add("<vector>")
        if "std::optional" in kind.type:
            system.add("<optional>")
        if "std::uint64_t" in kind.type or "std::int64_t" in kind.type:
            system.add("<cstdint>")
    return sorted(includes), sorted(system)


def header(packet):
    fields = fields_of(packet)
    parameters = ", ".join(parameter(name, kind) for name, kind in fields)
    local, system = includes_of(packet)
    names = ", ".join(name for name, _ in fields) or "no field"
    lines = ["#pragma once", "", HEADER_NOTE]
    lines += ['#include "%s"' % include for include in local] + [""]
    lines += ["#include %s" % include for include in system] + [""]
    lines += ["namespace Zorun {", ""]
    lines += ["// The %s \"%s\": %s, in declaration and wire order." % (packet.kind, packet.name, names)]
    lines += ["class %s final : public RPCPacket {" % packet.className, "public:"]
    lines += ["    // The packet id, fixed at start-up."]
    lines += ["    static const UUId ID;", ""]
    lines += ["    explicit %s(%s);" % (packet.className, parameters) if len(fields) == 1
              else "    %s(%s);" % (packet.className, parameters)]
    lines += ["    // A new packet of the fields, made in one allocation."]
    lines += ["    static std::shared_ptr<%s> make(%s);" % (packet.className, parameters)]
    lines += ["    // Reads the fields in wire order and makes the packet; the stream's and the",
              "    // coders' errors pass through, and no packet is made then."]
    lines += ["    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& stream);"]
    if fields:
        lines += ["", "    void encode(const std::shared_ptr<StreamWriting>& stream) const override;"]
    if packet.describe:
        lines += ["    std::string description() const override;"]
    if fields:
        lines += ["", "    // Set by the constructor; a receiver about to drop the packet may move them out."]
        lines += ["    %s %s;" % (kind.type, name) for name, kind in fields]
    lines += ["};", "", "}  // namespace Zorun", ""]
    return "\n".join(lines)


def source(packet):
    fields = fields_of(packet)
    parameters = ", ".join(parameter(name, kind) for name, kind in fields)
    arguments = ", ".join(forwarded(name, kind) for name, kind in fields)
    cls = packet.className
    lines = [HEADER_NOTE, '#include "core/packets/Zorun_%s.h"' % cls, ""]
    if packet.describe and "transactionModeName" in packet.describe:
        lines += ['#include "core/foundation/Zorun_Formatting.h"', ""]
    lines += ["#include <utility>", "", "namespace Zorun {", ""]
    lines += ['const UUId %s::ID("%s");' % (cls, packet.uuid), ""]
    initializers = "".join(", %s(%s)" % (name, forwarded(name, kind)) for name, kind in fields)
    lines += ["%s::%s(%s)" % (cls, cls, parameters)]
    lines += ["    : RPCPacket(ID, std::string(%s))%s {}" % (cpp_string(packet.name), initializers), ""]
    lines += ["std::shared_ptr<%s> %s::make(%s) {" % (cls, cls, parameters)]
    lines += ["    return std::make_shared<%s>(%s);" % (cls, arguments), "}", ""]
    stream = " stream" if fields else ""
    lines += ["std::shared_ptr<RPCPacket> %s::decode(const std::shared_ptr<StreamReading>&%s) {" % (cls, stream)]
    for name, kind in fields:
        lines += ["    %s %s = %s;" % ("const auto" if kind.passing in ("value", "cref") else "auto", name, kind.read)]
    lines += ["    return make(%s);" % arguments, "}", ""]
    if fields:
        lines += ["void %s::encode(const std::shared_ptr<StreamWriting>& stream) const {" % cls]
        lines += ["    " + kind.write.format(v=name) for name, kind in fields]
        lines += ["}", ""]
    if packet.describe:
        lines += ["std::string %s::description() const { return %s; }" % (cls, packet.describe), ""]
    lines += ["}  // namespace Zorun", ""]
    return "\n".join(lines)


def umbrella():
    lines = ["#pragma once", "", HEADER_NOTE, "// Every packet class of the remote protocols."]
    lines += ['#include "core/packets/Zorun_%s.h"' % packet.className for packet in PACKETS] + [""]
    return "\n".join(lines)


def registry_table():
    lines = [HEADER_NOTE, '#include "core/packets/Zorun_RPCPacketRegistry.h"',
             '#include "core/packets/Zorun_RPCPackets.h"', "",
             "namespace Zorun {", "", "const std::vector<RPCPacketRegistry::Entry>& RPCPacketRegistry::entries() {"]
    lines += ["    static const std::vector<Entry> table{"]
    for packet in PACKETS:
        flags = " | ".join(PROTOCOL_FLAGS[p] for p in packet.protocols)
        lines += ['        {%s::ID, "%s", "%s", &%s::decode, %s},' % (packet.className, packet.className,
                                                                       packet.name, packet.className, flags)]
    lines += ["    };", "    return table;", "}", "", "}  // namespace Zorun", ""]
    return "\n".join(lines)


def expected_text(packet):
    if packet.expect is None:
        return cpp_string(packet.name)
    pieces = [packet.expect]
    for placeholder, constant in PLACEHOLDERS.items():
        split = []
        for piece in pieces:
            if isinstance(piece, str):
                parts = piece.split(placeholder)
                for i, part in enumerate(parts):
                    if i:
                        split.append((constant,))
                    split.append(part)
            else:
                split.append(piece)
        pieces = split
    rendered = [cpp_string(p) if isinstance(p, str) else p[0] for p in pieces if p != ""]
    return "std::string(%s)" % rendered[0] + "".join(" + " + r for r in rendered[1:]) if rendered[0].startswith('"') \
        else "std::string() + " + " + ".join(rendered)


def sample_arguments(packet, empty):
    used = {}
    arguments = []
    for _, kind_name in packet.fields:
        kind = KINDS[kind_name]
        if empty:
            arguments.append(kind.empty)
        else:
            n = used.get(kind_name, 0)
            used[kind_name] = n + 1
            arguments.append(kind.samples[n % len(kind.samples)])
    return ", ".join(arguments)


def samples():
    lines = ["#pragma once", "", HEADER_NOTE,
             "// The sample packets of the round-trip tests, one entry per packet class of the table;",
             "// the test support header provides the Testing:: samples and comparisons.", "",
             '#include "core/packets/Zorun_RPCPackets.h"', '#include "packets/RPCPacketTestSupport.h"', "",
             "#include <vector>", "", "namespace Zorun::Testing {", "",
             "inline std::vector<PacketSample> packetSamples() {", "    return {"]
    for packet in PACKETS:
        cls = packet.className
        compare = "".join('expectSameField(a.%s, b.%s, "%s"); ' % (name, name, name) for name, _ in packet.fields)
        lines += ["        {%s, %s::ID," % (cpp_string(cls), cls)]
        lines += ["         [] { return %s::make(%s); }," % (cls, sample_arguments(packet, False))]
        lines += ["         [] { return %s::make(%s); }," % (cls, sample_arguments(packet, True))]
        lines += ["         [](const RPCPacket& left, const RPCPacket& right) {"]
        lines += ["             [[maybe_unused]] const auto& a = dynamic_cast<const %s&>(left);" % cls]
        lines += ["             [[maybe_unused]] const auto& b = dynamic_cast<const %s&>(right);" % cls]
        lines += ["             %s}," % compare]
        lines += ["         %s}," % expected_text(packet)]
    lines += ["    };", "}", "", "}  // namespace Zorun::Testing", ""]
    return "\n".join(lines)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path) as existing:
            if existing.read() == text:
                return
    with open(path, "w") as out:
        out.write(text)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for packet in PACKETS:
        write_if_changed(os.path.join(folder, "Zorun_%s.h" % packet.className), header(packet))
        write_if_changed(os.path.join(folder, "Zorun_%s.cpp" % packet.className), source(packet))
    write_if_changed(os.path.join(folder, "Zorun_RPCPackets.h"), umbrella())
    write_if_changed(os.path.join(folder, "Zorun_RPCPacketRegistryTable.cpp"), registry_table())
    write_if_changed(os.path.join(folder, "RPCPacketSamples.h"), samples())


if __name__ == "__main__":
    main()
