// The opcode, program and trace classes of the test module and the utility
// zlzorun.Value, registered as they are so that they work over this copy's value, path
// and stream classes, with this copy's zlzorun.Attachment; and the makers of what Python
// cannot build: opcodes,
// programs, traces, and the replay of opcodes on a document.
#include "P_ZorunTesting.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/paths/Zorun_ValueProcessor.h"
#include "core/paths/Zorun_ValueProcessorTraced.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/values/Zorun_Value.h"

#include <stdexcept>

namespace {

// The one attachment of the registry of the test types.
const std::shared_ptr<Zorun::Attachment>& testingAttachment() {
    // Looked up once, on the first call, and then kept for the life of the process. at(0) throws
    // if the registry has no attachment, so callers belong inside guardObject.
    static const std::shared_ptr<Zorun::Attachment> attachment = testingDefinitions()->attachments().at(0);
    return attachment;
}

// Gives tests the id that goes first in the key tuple of make_opcode.
PyObject* testingAttachmentRuntimeId(PyObject*, PyObject*) {
    return P_Zorun::guardObject([] { return P_Zorun::encodeUUId(testingAttachment()->runtimeId()); });
}

// A value object's core value as the opcode's class of content wants it.
template <typename Content>
std::shared_ptr<Content> testingContent(PyObject* object) {
    // A null from castValue and a value of another class both end as a null pointer here, so one
    // check covers them. With Content as Zorun::Value the cast accepts a value of whatever kind;
    // with ValueSet or ValueMap it narrows.
    std::shared_ptr<Content> content = std::dynamic_pointer_cast<Content>(P_Zorun::castValue(object));
    if (!content) {
        throw std::invalid_argument("the value is not of the opcode's kind");
    }
    return content;
}

// Accepts an object of either path class and returns the path it holds, not a copy. Anything else
// throws, so this must run under guardObject.
std::shared_ptr<Zorun::Path> testingPath(PyObject* object) {
    if (P_Zorun::isInstance(P_Zorun_Path_check(object))) {
        return P_Zorun_Path_held(object);
    }
    if (P_Zorun::isInstance(P_Zorun_PathConst_check(object))) {
        return P_Zorun_PathConst_held(object);
    }
    throw std::invalid_argument("a path is needed");
}

// Each kind reads only the parts it needs and ignores the others unchecked: DocumentSet, for
// instance, never looks at path, before or position. A needed part is checked only when its case
// is reached.
std::shared_ptr<Zorun::ValueOpcode> testingOpcode(long kind, const Zorun::ValueOpcodeKey& key, PyObject* path,
                                                  PyObject* value, PyObject* before, PyObject* position) {
    using Type = Zorun::ValueOpcodeType;
    // The number from Python is cast unchecked. A code that matches no case leaves the switch and
    // meets the throw at the end, so a new kind needs its own case here before tests can make it.
    switch (static_cast<Type>(kind)) {
        case Type::DocumentSet:
            return Zorun::ValueOpcodeDocumentSet::make(key, testingContent<Zorun::Value>(value));
        case Type::DocumentUpdate:
            return Zorun::ValueOpcodeDocumentUpdate::make(key, testingPath(path), testingContent<Zorun::Value>(value));
        case Type::SetUnion:
            return Zorun::ValueOpcodeSetUnion::make(key, testingPath(path), testingContent<Zorun::ValueSet>(value));
        case Type::SetSubtract:
            return Zorun::ValueOpcodeSetSubtract::make(key, testingPath(path), testingContent<Zorun::ValueSet>(value));
        case Type::MapUnion:
            return Zorun::ValueOpcodeMapUnion::make(key, testingPath(path), testingContent<Zorun::ValueMap>(value));
        // Subtracting from a map takes a ValueSet, while the union and update of a map take a
        // ValueMap.
        case Type::MapSubtract:
            return Zorun::ValueOpcodeMapSubtract::make(key, testingPath(path), testingContent<Zorun::ValueSet>(value));
        case Type::MapUpdate:
            return Zorun::ValueOpcodeMapUpdate::make(key, testingPath(path), testingContent<Zorun::ValueMap>(value));
        // An insert carries two position ids and no value; XArrayUpdate is the kind that takes a
        // value for a position. Both ids have the same type, so the compiler would not notice if
        // they were swapped.
        case Type::XArrayInsert:
            return Zorun::ValueOpcodeXArrayInsert::make(key, testingPath(path), P_Zorun::checkUUId(before),
                                                        P_Zorun::checkUUId(position));
        case Type::XArrayUpdate:
            return Zorun::ValueOpcodeXArrayUpdate::make(key, testingPath(path), P_Zorun::checkUUId(position),
                                                        testingContent<Zorun::Value>(value));
        case Type::XArrayRemove:
            return Zorun::ValueOpcodeXArrayRemove::make(key, testingPath(path), P_Zorun::checkUUId(position));
    }
    throw std::invalid_argument("no such opcode kind");
}

// opcode(kind, key, path=None, value=None, before_position=None, position=None): the
// core opcode of the kind code made from the parts (copied by the core), wrapped; the
// key is a tuple (attachment runtime id, instance id, concept runtime id) of uuids.
PyObject* testingMakeOpcode(PyObject*, PyObject* args, PyObject* kwargs) {
    // The names follow the order of the format string below. The three ids in parentheses count as
    // one argument, "key", so there are six names for eight variables.
    static const char* keywords[] = {"kind", "key", "path", "value", "before_position", "position", nullptr};
    long kind = 0;
    PyObject* attachment = nullptr;
    PyObject* instance = nullptr;
    PyObject* conceptId = nullptr;
    // The parser leaves the variable of an omitted optional argument untouched, so these start as
    // None. Passing only position, for example, leaves path, value and before as None.
    PyObject* path = Py_None;
    PyObject* value = Py_None;
    PyObject* before = Py_None;
    PyObject* position = Py_None;
    // The parsed objects are borrowed from the arguments and need no release. On failure the
    // parser has already set the Python error, so returning null is enough.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "l(OOO)|OOOO", const_cast<char**>(keywords), &kind, &attachment,
                                     &instance, &conceptId, &path, &value, &before, &position)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The order is attachment, instance, concept, as in the Python tuple. All three are uuids,
        // so a mix-up would compile and make a key for something else.
        const Zorun::ValueOpcodeKey key(P_Zorun::checkUUId(attachment), P_Zorun::checkUUId(instance),
                                        P_Zorun::checkUUId(conceptId));
        return P_Zorun::wrapOpcode(testingOpcode(kind, key, path, value, before, position));
    });
}

// Turns a Python sequence into core opcodes in the same order. It reports failure by throwing, so
// its callers run it inside guardObject. An empty sequence gives an empty list.
Zorun::ValueOpcodes testingOpcodes(PyObject* sequence) {
    const P_Zorun::PyRef items(PySequence_Fast(sequence, "opcodes must be a sequence"));
    if (!items) {
        // PySequence_Fast has already set a Python error here, so this exception carries no
        // message of its own.
        throw P_Zorun::PythonErrorRaised{};
    }
    Zorun::ValueOpcodes opcodes;
    // For a list, PySequence_Fast returns that same list and not a copy, so the size is read again
    // on each round. The items are borrowed, and items keeps their container alive meanwhile.
    for (Py_ssize_t index = 0; index < PySequence_Fast_GET_SIZE(items.get()); ++index) {
        std::shared_ptr<Zorun::ValueOpcode> opcode = P_Zorun::castOpcode(PySequence_Fast_GET_ITEM(items.get(), index));
        if (!opcode) {
            throw std::invalid_argument("an opcode is needed");
        }
        opcodes.push_back(std::move(opcode));
    }
    return opcodes;
}

// program(opcodes): a new program of the opcodes, in order.
PyObject* testingProgram(PyObject*, PyObject* sequence) {
    // The conversion sits inside the guard because testingOpcodes throws on a bad item.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_ValueProgram_new(Zorun::ValueProgram::make(testingOpcodes(sequence))); });
}

// The document a replay starts from: a copy of the value object, or none for None.
std::shared_ptr<Zorun::Value> testingDocument(PyObject* object) {
    // The copy keeps a replay from changing the value that the Python caller still holds. The null
    // pointer stands for "no document" and is what testingDocumentObject turns back into None.
    return object == Py_None ? nullptr : Zorun::Value::copy(P_Zorun::unwrapValue(object));
}

// The way back from testingDocument: a null pointer becomes None, and a document is wrapped. The
// caller gets a new reference in both cases.
PyObject* testingDocumentObject(const std::shared_ptr<Zorun::Value>& document) {
    if (!document) {
        Py_RETURN_NONE;
    }
    return P_Zorun::wrapValue(document);
}

// apply(document, opcodes): the document (None when there is none) after the opcodes
// replayed as an enabled commit, errors raised.
PyObject* testingApply(PyObject*, PyObject* args) {
    PyObject* documentObject = nullptr;
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTuple(args, "OO", &documentObject, &sequence)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // This variable is both the start and the result of the replay: process works on it, and
        // the line after reads the outcome from it. It may be null before the replay, when the
        // caller passed None.
        std::shared_ptr<Zorun::Value> document = testingDocument(documentObject);
        Zorun::ValueProcessor::process(false, true, testingOpcodes(sequence), document);
        return testingDocumentObject(document);
    });
}

// trace(document, opcodes, enabled=True): (the document after the traced replay, the
// trace).
PyObject* testingTrace(PyObject*, PyObject* args) {
    PyObject* documentObject = nullptr;
    PyObject* sequence = nullptr;
    // The "p" format writes an int, not a bool, and accepts any object by its truth value. Left
    // out, the argument keeps the 1 set here.
    int enabled = 1;
    if (!PyArg_ParseTuple(args, "OO|p", &documentObject, &sequence, &enabled)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::shared_ptr<Zorun::Value> document = testingDocument(documentObject);
        // The trace is made first and handed to the replay, which leaves its records there while
        // the document variable takes the result. The opcodes are converted before the replay
        // starts, so a bad one throws before anything is applied.
        const auto trace = Zorun::ValueProcessorTrace::make(enabled != 0);
        Zorun::ValueProcessorTraced::process(trace, testingOpcodes(sequence), document);
        // Each result is owned by a PyRef, so if one of the two cannot be made the other is still
        // released on return.
        const P_Zorun::PyRef documentResult(testingDocumentObject(document));
        const P_Zorun::PyRef traceResult(
            P_Zorun_ValueProcessorTrace_new(std::shared_ptr<Zorun::ValueProcessorTrace>(trace)));
        if (!documentResult || !traceResult) {
            return nullptr;
        }
        // PyTuple_Pack adds its own references, so the two PyRefs may drop theirs afterwards.
        return PyTuple_Pack(2, documentResult.get(), traceResult.get());
    });
}

// trace_records(opcode, texts): a disabled trace with one record of the opcode per item
// of texts, the error text given as bytes (any bytes) or None.
PyObject* testingTraceRecords(PyObject*, PyObject* args) {
    PyObject* opcodeObject = nullptr;
    PyObject* texts = nullptr;
    // "O!" refuses anything but a list, a tuple included, which is what allows the unchecked
    // PyList macros below.
    if (!PyArg_ParseTuple(args, "OO!", &opcodeObject, &PyList_Type, &texts)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueOpcode> opcode = P_Zorun::castOpcode(opcodeObject);
        if (!opcode) {
            throw std::invalid_argument("an opcode is needed");
        }
        // Nothing is replayed here: the records are added by hand, each for the same opcode.
        const auto trace = Zorun::ValueProcessorTrace::make(false);
        for (Py_ssize_t index = 0; index < PyList_GET_SIZE(texts); ++index) {
            PyObject* const text = PyList_GET_ITEM(texts, index);
            // None makes a record without an error text, through the other overload of add. Empty
            // bytes are different: they make a record whose error text is empty.
            if (text == Py_None) {
                trace->add(opcode);
            } else if (PyBytes_Check(text)) {
                // The length comes from the bytes object, so zero bytes inside are kept: b"a\0b"
                // gives three characters, where the pointer alone would give one. No decoding
                // happens, so bytes that are not valid UTF-8 reach the trace too.
                const auto size = static_cast<std::size_t>(PyBytes_GET_SIZE(text));
                trace->add(opcode, std::string(PyBytes_AS_STRING(text), size));
            } else {
                // One bad item fails the whole call: the records made so far go with the local
                // trace.
                throw std::invalid_argument("bytes or None are needed");
            }
        }
        return P_Zorun_ValueProcessorTrace_new(std::shared_ptr<Zorun::ValueProcessorTrace>(trace));
    });
}

// The flags must match each function's signature. make_opcode takes a third parameter for the
// keywords, so it needs METH_KEYWORDS and the conversion by withKeywords. The table has to outlive
// the functions made from it.
PyMethodDef opcodeFunctions[] = {
    {"attachment_runtime_id", testingAttachmentRuntimeId, METH_NOARGS,
     "attachment_runtime_id()\n--\n\nThe runtime id of the attachment of the test registry."},
    {"make_opcode", P_Zorun::withKeywords(testingMakeOpcode), METH_VARARGS | METH_KEYWORDS,
     "make_opcode(kind, key, path=None, value=None, before_position=None, position=None)\n--\n\nA new opcode."},
    {"program", testingProgram, METH_O, "program(opcodes)\n--\n\nA new program of the opcodes."},
    {"apply", testingApply, METH_VARARGS, "apply(document, opcodes)\n--\n\nThe document after the opcodes."},
    {"trace", testingTrace, METH_VARARGS, "trace(document, opcodes, enabled=True)\n--\n\n(document, trace)."},
    {"trace_records", testingTraceRecords, METH_VARARGS,
     "trace_records(opcode, texts)\n--\n\nA trace with one record of the opcode per text."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

// Stops at the first registration that fails and returns 0; 1 means all are done. The functions
// come last, so they are on the module only once the classes that they wrap their results in are
// registered.
int addTestingOpcodeClasses(PyObject* module) {
    return P_Zorun_Attachment_register(module) && P_Zorun_ValueOpcodeKey_register(module) &&
           P_Zorun_ValueOpcodeDocumentSet_register(module) && P_Zorun_ValueOpcodeDocumentUpdate_register(module) &&
           P_Zorun_ValueOpcodeSetUnion_register(module) && P_Zorun_ValueOpcodeSetSubtract_register(module) &&
           P_Zorun_ValueOpcodeMapUnion_register(module) && P_Zorun_ValueOpcodeMapSubtract_register(module) &&
           P_Zorun_ValueOpcodeMapUpdate_register(module) && P_Zorun_ValueOpcodeXArrayInsert_register(module) &&
           P_Zorun_ValueOpcodeXArrayUpdate_register(module) && P_Zorun_ValueOpcodeXArrayRemove_register(module) &&
           P_Zorun_ValueOpcode_register(module) && P_Zorun_ValueProgram_register(module) &&
           P_Zorun_ValueProcessorTrace_register(module) && P_Zorun_ValueProcessorTraceOpcode_register(module) &&
           P_Zorun_Value_register(module) && PyModule_AddFunctions(module, opcodeFunctions) == 0;
}
