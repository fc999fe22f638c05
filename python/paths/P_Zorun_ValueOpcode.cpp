// zlzorun.ValueOpcode: moves lists of opcodes between Python and their stored form,
// through a blob of a stream codec or along a stream writer or reader. A list given from
// Python is any sequence of opcode objects; a list handed back is a new list of new
// opcode objects sharing the core opcodes.
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/paths/P_Zorun_PathOperators.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_DecodeArguments.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/paths/Zorun_ValueOpcodeReader.h"
#include "core/paths/Zorun_ValueOpcodeWriter.h"

#include <algorithm>
#include <optional>

namespace P_ZorunValueOpcode {

struct ValueOpcodeTraits {
    using Held = void;
    static constexpr const char* name = "zlzorun.ValueOpcode";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A utility class to handle opcodes encoder and streamer.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

// The room reserved up front for the core list: a sequence's length is what its own
// __len__ says, so a huge claim only costs room as its items really arrive.
constexpr Py_ssize_t OpcodeListReservation = 1024;

// The core opcodes of a sequence of opcode objects, shared, in order; nothing with the
// Python error set when the object is no sequence, an item cannot be read, or an item is
// not an opcode (TypeError "element at index <i> must be an opcode, not <class>").
std::optional<Zorun::ValueOpcodes> opcodeListOf(PyObject* sequence) {
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        return std::nullopt;
    }
    Zorun::ValueOpcodes opcodes;
    opcodes.reserve(static_cast<std::size_t>(std::min(length, OpcodeListReservation)));
    for (Py_ssize_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef item(PySequence_GetItem(sequence, index));
        if (!item) {
            return std::nullopt;
        }
        std::shared_ptr<Zorun::ValueOpcode> opcode = P_Zorun::castOpcode(item.get());
        if (!opcode) {
            PyErr_Format(PyExc_TypeError, "element at index %zd must be an opcode, not %s", index,
                         Py_TYPE(item.get())->tp_name);
            return std::nullopt;
        }
        opcodes.push_back(std::move(opcode));
    }
    return opcodes;
}

PyObject* valueOpcodeEncode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"opcodes", "stream_codec_instancing", nullptr};
    PyObject* sequence = nullptr;
    P_Zorun::ClassArgument codec = P_Zorun::pathCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$O!:encode", const_cast<char**>(keywords), &sequence,
                                     codec.parserClass(), codec.target()) ||
        !codec.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::optional<Zorun::ValueOpcodes> opcodes = opcodeListOf(sequence);
        if (!opcodes) {
            return nullptr;
        }
        return P_Zorun::encodeBlob(Zorun::ValueOpcode::encode(*opcodes, P_Zorun::pathCodec(codec)));
    });
}

PyObject* valueOpcodeDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    P_Zorun::BlobDecodeArguments arguments;
    if (!arguments.parse(args, kwargs, "O!O!|O!:decode")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapOpcodes(Zorun::ValueOpcode::decode(P_Zorun_ValueBlob_held(arguments.blob())->blob(),
                                                               arguments.codec(), arguments.definitions()));
    });
}

PyObject* valueOpcodeWrite(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"opcodes", "stream_writing", nullptr};
    PyObject* sequence = nullptr;
    P_Zorun::ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO!:write", const_cast<char**>(keywords), &sequence,
                                     writing.parserClass(), writing.target()) ||
        !writing.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::optional<Zorun::ValueOpcodes> opcodes = opcodeListOf(sequence);
        if (!opcodes) {
            return nullptr;
        }
        Zorun::ValueOpcodeWriter::write(*opcodes, P_Zorun_StreamWriting_held(writing.object()));
        Py_RETURN_NONE;
    });
}

PyObject* valueOpcodeRead(PyObject*, PyObject* args, PyObject* kwargs) {
    P_Zorun::StreamDecodeArguments arguments;
    if (!arguments.parse(args, kwargs, "O!O!:read")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapOpcodes(Zorun::ValueOpcodeReader::read(arguments.reading(), arguments.definitions()));
    });
}

void ValueOpcodeTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int staticFlags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    static PyMethodDef methods[] = {
        {"encode", P_Zorun::withKeywords(valueOpcodeEncode), staticFlags,
         "encode($module, opcodes, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the list of "
         "opcodes with a StreamBinaryCodec if not\nspecified."},
        {"decode", P_Zorun::withKeywords(valueOpcodeDecode), staticFlags,
         "decode($module, blob, definitions, stream_codec_instancing=None)\n--\n\nReturn a list of opcodes decoded "
         "from the blob with a StreamBinaryCodec if not\nspecified."},
        {"write", P_Zorun::withKeywords(valueOpcodeWrite), staticFlags,
         "write($module, opcodes, stream_writing)\n--\n\nWrite the list of opcodes to the stream."},
        {"read", P_Zorun::withKeywords(valueOpcodeRead), staticFlags,
         "read($module, stream_reading, definitions)\n--\n\nRead and return the list of opcodes from the stream."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunValueOpcode

int P_Zorun_ValueOpcode_register(PyObject* module) {
    return P_Zorun::Class<P_ZorunValueOpcode::ValueOpcodeTraits>::registerIn(module);
}
