// zlzorun.ZLMDefinitions: one set of ZLM definitions, read-only from Python. It hands
// out its seven element lists, converts itself to and from run-time registries,
// renders itself as ZLM text or HTML, and moves between its binary form (through a
// codec or a stream), JSON text and BSON.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/json/Zorun_JsonZLMDefinitionsDecoder.h"
#include "core/json/Zorun_JsonZLMDefinitionsEncoder.h"
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"
#include "zlm/convert/Zorun_ZLMDefinitionsReader.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderDriver.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererHtml.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererText.h"
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"
#include "zlm/convert/Zorun_ZLMDefinitionsWriter.h"
#include "zlm/parser/Zorun_ZLMHelper.h"

namespace {

using P_Zorun::ClassArgument;
using P_Zorun::guardObject;
using P_Zorun::encodeList;
using P_Zorun::wrapModelOrNone;
using Held = std::shared_ptr<Zorun::ZLMDefinitions>;

// Each element list: method name, core list, wrapper of its items, doc.
#define P_ZORUN_ZLM_DEFINITIONS_LISTS(X)                                                                  \
    X(concepts, concepts, ZLMConcept, "Return the list of concepts.")                                    \
    X(clubs, clubs, ZLMClub, "Return the list of clubs.")                                                \
    X(enumerations, enumerations, ZLMEnumeration, "Return the list of enumerations.")                    \
    X(structures, structures, ZLMStructure, "Return the list of structures.")                            \
    X(attachments, attachments, ZLMAttachment, "Return the list of attachments.")                        \
    X(function_pools, functionPools, ZLMFunctionPool, "Return the list of function pools.")              \
    X(attachment_function_pools, attachmentFunctionPools, ZLMAttachmentFunctionPool,                     \
      "Return the list of attachment function pools.")

#define P_ZORUN_ZLM_DEFINITIONS_LIST(Name, Field, Class, Doc)                                             \
    constexpr auto zlmDefinitions_##Name = [](const Zorun::ZLMDefinitions& core) {                       \
        return encodeList(core.Field, [](const auto& item) { return wrapModelOrNone(item, P_Zorun_##Class##_new); }); \
    };
P_ZORUN_ZLM_DEFINITIONS_LISTS(P_ZORUN_ZLM_DEFINITIONS_LIST)
#undef P_ZORUN_ZLM_DEFINITIONS_LIST

PyObject* zlmDefinitionsToZLM(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsToDefinitions(PyObject* self, PyObject*);
PyObject* zlmDefinitionsFromDefinitions(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsFromFunctionPool(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsFromAttachmentFunctionPool(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsEncode(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsDecode(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsWrite(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsRead(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsJsonEncode(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsJsonDecode(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmDefinitionsBsonEncode(PyObject* self, PyObject*);
PyObject* zlmDefinitionsBsonDecode(PyObject*, PyObject* args, PyObject* kwargs);

constexpr int zlmKeywords = METH_VARARGS | METH_KEYWORDS;
constexpr int zlmStaticKeywords = METH_VARARGS | METH_KEYWORDS | METH_STATIC;

struct ZLMDefinitionsTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMDefinitions, ZLMDefinitionsTraits> {
    static constexpr const char* name = "zlzorun.ZLMDefinitions";
    static constexpr const char* doc =
        "A class used to represent ZLM definitions. Available representations are\n"
        "plain-text, HTML, JSON, Bson, binary. Use the static factory method to get the\n"
        "definitions from various representation.\n\nNote: Not directly instantiable.\n";
#define P_ZORUN_ZLM_DEFINITIONS_ENTRY(Name, Field, Class, Doc) \
    {#Name, reader<zlmDefinitions_##Name>, METH_NOARGS, #Name "($self)\n--\n\n" Doc},
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_DEFINITIONS_LISTS(P_ZORUN_ZLM_DEFINITIONS_ENTRY)
#undef P_ZORUN_ZLM_DEFINITIONS_ENTRY
        {"to_zlm", P_Zorun::withKeywords(zlmDefinitionsToZLM), zlmKeywords,
         "to_zlm($self,  show_documentation=True, show_runtime_id=False, html=False, attachments=None)\n--\n\n"
         "Return the definitions in the ZLM language (ZLL) sorted by attachment dependencies.\n"
         "All attachments are used, if the parameter attachments is not specified or empty."},
        {"to_definitions", zlmDefinitionsToDefinitions, METH_NOARGS,
         "to_definitions($self)\n--\n\nReturn a Definitions by converting all ZLM definitions."},
        {"from_definitions", P_Zorun::withKeywords(zlmDefinitionsFromDefinitions), zlmStaticKeywords,
         "from_definitions($module, definitions)\n--\n\nConvert to ZLM Definitions."},
        {"from_function_pool", P_Zorun::withKeywords(zlmDefinitionsFromFunctionPool), zlmStaticKeywords,
         "from_function_pool($module, function_pool, definitions)\n--\n\nConvert to ZLM Definitions."},
        {"from_attachment_function_pool", P_Zorun::withKeywords(zlmDefinitionsFromAttachmentFunctionPool),
         zlmStaticKeywords,
         "from_attachment_function_pool($module, attachment_function_pool, definitions)\n--\n\n"
         "Convert to ZLM Definitions."},
        {"encode", P_Zorun::withKeywords(zlmDefinitionsEncode), zlmKeywords,
         "encode($self, *, stream_codec_instancing=None)\n--\n\nReturn the blob that encodes the definitions with a\n"
         "StreamTokenBinaryCodec if not specified."},
        {"decode", P_Zorun::withKeywords(zlmDefinitionsDecode), zlmStaticKeywords,
         "decode($module, blob, *, stream_codec_instancing=None)\n--\n\n"
         "Return the decoded ZLMDefinitions with a StreamTokenBinaryCodec\nif not specified."},
        {"write", P_Zorun::withKeywords(zlmDefinitionsWrite), zlmKeywords,
         "write($self, stream_writing)\n--\n\nWrite the definitions with the StreamWriting interface."},
        {"read", P_Zorun::withKeywords(zlmDefinitionsRead), zlmStaticKeywords,
         "read($module, stream_reading)\n--\n\nReturn a ZLMDefinitions."},
        {"json_encode", P_Zorun::withKeywords(zlmDefinitionsJsonEncode), zlmKeywords,
         "json_encode($self, indent=None)\n--\n\nEncode and return the definitions in a JSON encoded string.\n"
         "If indent is specified, the string is pretty printed."},
        {"json_decode", P_Zorun::withKeywords(zlmDefinitionsJsonDecode), zlmStaticKeywords,
         "json_decode($module, json_string)\n--\n\nReturn a ZLMDefinitions from a JSON encoded string."},
        {"bson_encode", zlmDefinitionsBsonEncode, METH_NOARGS,
         "bson_encode($self)\n--\n\nReturn the definitions in bson."},
        {"bson_decode", P_Zorun::withKeywords(zlmDefinitionsBsonDecode), zlmStaticKeywords,
         "bson_decode($module, blob)\n--\n\nReturn a ZLMDefinitions from a bson encoded blob."},
        {nullptr, nullptr, 0, nullptr}};
};

#undef P_ZORUN_ZLM_DEFINITIONS_LISTS

using ZLMDefinitionsClass = P_Zorun::Class<ZLMDefinitionsTraits>;

PyObject* zlmDefinitionsResult(Held&& definitions) { return P_Zorun_ZLMDefinitions_new(std::move(definitions)); }

// The core attachments of the elements of a sequence of ZLMAttachment, in index order;
// false with TypeError when it is no sequence or an element is no ZLMAttachment.
bool zlmDefinitionsAttachments(PyObject* sequence, std::vector<std::shared_ptr<Zorun::ZLMAttachment>>& attachments) {
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, "attachments must be a sequence, not %s", Py_TYPE(sequence)->tp_name);
        return false;
    }
    return P_Zorun::heldOfSequence(sequence, P_Zorun_ZLMAttachment_check, P_Zorun_ZLMAttachment_held,
                                   "element at index %ld must be a ZLMAttachment, not %s", attachments);
}

PyObject* zlmDefinitionsToZLM(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"show_documentation", "show_runtime_id", "html", "attachments", nullptr};
    int showDocumentation = 1;
    int showRuntimeId = 0;
    int html = 0;
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$pppO:to_zlm", const_cast<char**>(keywords), &showDocumentation,
                                     &showRuntimeId, &html, &sequence)) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Zorun::ZLMAttachment>> attachments;
    if (sequence != nullptr && !zlmDefinitionsAttachments(sequence, attachments)) {
        return nullptr;
    }
    return guardObject([&] {
        const auto configuration =
            Zorun::ZLMDefinitionsRenderConfiguration::make(showDocumentation != 0, showRuntimeId != 0);
        std::shared_ptr<Zorun::ZLMDefinitionsRendering> renderer;
        if (html != 0) {
            renderer = Zorun::ZLMDefinitionsRendererHtml::make(configuration);
        } else {
            renderer = Zorun::ZLMDefinitionsRendererText::make(configuration);
        }
        return P_Zorun::encodeString(
            Zorun::renderZLMDefinitions(ZLMDefinitionsClass::held(self), configuration, renderer, attachments));
    });
}

PyObject* zlmDefinitionsToDefinitions(PyObject* self, PyObject*) {
    return guardObject([&] {
        return P_Zorun_Definitions_new(Zorun::ZLMDefinitionsToDefinitions::convert(ZLMDefinitionsClass::held(self)));
    });
}

// The run-time converters only read the registry they are given.
std::shared_ptr<Zorun::Definitions> zlmDefinitionsRegistryOf(PyObject* definitions) {
    return std::const_pointer_cast<Zorun::Definitions>(P_Zorun_DefinitionsConst_held(definitions));
}

ClassArgument zlmDefinitionsConstArgument() { return {P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst"}; }

PyObject* zlmDefinitionsFromDefinitions(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    ClassArgument definitions = zlmDefinitionsConstArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:from_definitions", const_cast<char**>(keywords),
                                     definitions.parserClass(), definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(Zorun::DefinitionsToZLMDefinitionsConverter::fromDefinitions(
            zlmDefinitionsRegistryOf(definitions.object())));
    });
}

// A pool and a registry: the two arguments of the pool converters; false with the
// parser's error pending.
bool zlmDefinitionsParsePool(PyObject* args, PyObject* kwargs, const char* format, const char* poolKeyword,
                             ClassArgument& pool, ClassArgument& definitions) {
    const char* keywords[] = {poolKeyword, "definitions", nullptr};
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), pool.parserClass(),
                                       pool.target(), definitions.parserClass(), definitions.target()) &&
           pool.usable() && definitions.usable();
}

PyObject* zlmDefinitionsFromFunctionPool(PyObject*, PyObject* args, PyObject* kwargs) {
    ClassArgument pool(P_Zorun_FunctionPool_type(), "zlzorun.FunctionPool");
    ClassArgument definitions = zlmDefinitionsConstArgument();
    if (!zlmDefinitionsParsePool(args, kwargs, "O!O!:from_function_pool", "function_pool", pool, definitions)) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(Zorun::DefinitionsToZLMDefinitionsConverter::fromFunctionPool(
            P_Zorun_FunctionPool_held(pool.object()), zlmDefinitionsRegistryOf(definitions.object())));
    });
}

PyObject* zlmDefinitionsFromAttachmentFunctionPool(PyObject*, PyObject* args, PyObject* kwargs) {
    ClassArgument pool(P_Zorun_AttachmentFunctionPool_type(), "zlzorun.AttachmentFunctionPool");
    ClassArgument definitions = zlmDefinitionsConstArgument();
    if (!zlmDefinitionsParsePool(args, kwargs, "O!O!:from_attachment_function_pool", "attachment_function_pool", pool,
                                 definitions)) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(Zorun::DefinitionsToZLMDefinitionsConverter::fromAttachmentFunctionPool(
            P_Zorun_AttachmentFunctionPool_held(pool.object()), zlmDefinitionsRegistryOf(definitions.object())));
    });
}

PyObject* zlmDefinitionsEncode(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_codec_instancing", nullptr};
    ClassArgument codec = P_Zorun_DefinitionsCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O!:encode", const_cast<char**>(keywords), codec.parserClass(),
                                     codec.target()) ||
        !codec.usable()) {
        return nullptr;
    }
    return guardObject([&] {
        const Held& definitions = ZLMDefinitionsClass::held(self);
        Zorun::ZLMHelper::checkRuntimeIds(definitions, "encode");
        return P_Zorun::encodeBlob(definitions->encode(*P_Zorun_DefinitionsCodec(codec)));
    });
}

ClassArgument zlmDefinitionsBlobArgument() { return {P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob"}; }

Zorun::Blob zlmDefinitionsBytesOf(const ClassArgument& blob) {
    const auto bytes = P_Zorun_ValueBlob_bytes(blob.object());
    return Zorun::Blob(bytes.begin(), bytes.end());
}

PyObject* zlmDefinitionsDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", "stream_codec_instancing", nullptr};
    ClassArgument blob = zlmDefinitionsBlobArgument();
    ClassArgument codec = P_Zorun_DefinitionsCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!|$O!:decode", const_cast<char**>(keywords), blob.parserClass(),
                                     blob.target(), codec.parserClass(), codec.target()) ||
        !blob.usable() || !codec.usable()) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(
            Zorun::ZLMDefinitions::decode(zlmDefinitionsBytesOf(blob), *P_Zorun_DefinitionsCodec(codec)));
    });
}

PyObject* zlmDefinitionsWrite(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_writing", nullptr};
    ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:write", const_cast<char**>(keywords), writing.parserClass(),
                                     writing.target()) ||
        !writing.usable()) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        Zorun::ZLMDefinitionsWriter::write(*ZLMDefinitionsClass::held(self), P_Zorun_StreamWriting_held(writing.object()));
        Py_RETURN_NONE;
    });
}

PyObject* zlmDefinitionsRead(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_reading", nullptr};
    ClassArgument reading(P_Zorun_StreamReading_type(), "zlzorun.StreamReading");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:read", const_cast<char**>(keywords), reading.parserClass(),
                                     reading.target()) ||
        !reading.usable()) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(Zorun::ZLMDefinitionsReader::read(P_Zorun_StreamReading_held(reading.object())));
    });
}

// "i" refuses an explicit None with TypeError; a negative indent gives compact text.
PyObject* zlmDefinitionsJsonEncode(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"indent", nullptr};
    int indent = -1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|i:json_encode", const_cast<char**>(keywords), &indent)) {
        return nullptr;
    }
    return guardObject([&] {
        return P_Zorun::encodeString(
            Zorun::JsonZLMDefinitionsEncoder::jsonEncode(ZLMDefinitionsClass::held(self), indent < 0 ? -1 : indent));
    });
}

PyObject* zlmDefinitionsJsonDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"json_string", nullptr};
    const char* text = nullptr;
    Py_ssize_t length = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#:json_decode", const_cast<char**>(keywords), &text, &length)) {
        return nullptr;
    }
    return guardObject([&] {
        return zlmDefinitionsResult(
            Zorun::JsonZLMDefinitionsDecoder::jsonDecode(std::string(text, static_cast<std::size_t>(length))));
    });
}

PyObject* zlmDefinitionsBsonEncode(PyObject* self, PyObject*) {
    return guardObject(
        [&] { return P_Zorun::encodeBlob(Zorun::JsonZLMDefinitionsEncoder::bsonEncode(ZLMDefinitionsClass::held(self))); });
}

PyObject* zlmDefinitionsBsonDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", nullptr};
    ClassArgument blob = zlmDefinitionsBlobArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:bson_decode", const_cast<char**>(keywords), blob.parserClass(),
                                     blob.target()) ||
        !blob.usable()) {
        return nullptr;
    }
    return guardObject(
        [&] { return zlmDefinitionsResult(Zorun::JsonZLMDefinitionsDecoder::bsonDecode(zlmDefinitionsBytesOf(blob))); });
}

}  // namespace

P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMDefinitions)
