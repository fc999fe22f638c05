// zlzorun.CommitData: one commit as it travels between two commit databases, with its
// data still encoded; decodes it on request and sorts records into storing order.
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/paths/Zorun_ValueOpcode.h"

namespace {
namespace commitDataFile {

struct CommitDataTraits {
    using Held = std::shared_ptr<Zorun::CommitData>;
    static constexpr const char* name = "zlzorun.CommitData";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent data associated with a commit during the\nsynchronization of two databases.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDataClass = P_Zorun::Class<CommitDataTraits>;
using Held = std::shared_ptr<Zorun::CommitData>;

constexpr char StreamCodecInstancingClassName[] = "zlzorun.StreamCodecInstancing";
constexpr auto codecArgument =
    &P_Zorun::heldArgument<P_Zorun::instanceOf<P_Zorun_StreamCodecInstancing_type>, P_Zorun_StreamCodecInstancing_held,
                           StreamCodecInstancingClassName>;

PyObject* header(const Held& record) { return P_Zorun_CommitHeader_new(std::shared_ptr(record->header)); }
PyObject* data(const Held& record) { return P_Zorun::encodeBlob(Zorun::Blob(record->data)); }

// The record's opcodes, decoded with the codec and definitions given as arguments (none
// for a commit that is not of mutations); false with the parser's error pending.
bool decodeOpcodes(PyObject* self, PyObject* args, PyObject* kwargs, const char* format, Zorun::ValueOpcodes& opcodes) {
    static const char* keywords[] = {"stream_codec_instancing", "definitions", nullptr};
    std::shared_ptr<Zorun::StreamCodecInstancing> codec;
    Zorun::DefinitionsConst definitions;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), codecArgument, &codec,
                                     P_Zorun::definitionsConstArgument, &definitions)) {
        return false;
    }
    const Zorun::CommitData& record = *CommitDataClass::held(self);
    if (record.header->commit_type == static_cast<std::uint32_t>(Zorun::CommitType::Mutations)) {
        opcodes = Zorun::ValueOpcode::decode(record.data, codec, definitions);
    }
    return true;
}

PyObject* commitDataOpcodes(PyObject* self, PyObject* args, PyObject* kwargs) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        Zorun::ValueOpcodes opcodes;
        if (!decodeOpcodes(self, args, kwargs, "O&O&:opcodes", opcodes)) {
            return nullptr;
        }
        return P_Zorun::wrapOpcodes(opcodes);
    });
}

PyObject* commitDataBlobIds(PyObject* self, PyObject* args, PyObject* kwargs) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        Zorun::ValueOpcodes opcodes;
        if (!decodeOpcodes(self, args, kwargs, "O&O&:blob_ids", opcodes)) {
            return nullptr;
        }
        return P_Zorun::encodeBlobIdSet(Zorun::collectBlobIds(opcodes));
    });
}

PyObject* commitDataSort(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_datas", nullptr};
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:sort", const_cast<char**>(keywords), &sequence)) {
        return nullptr;
    }
    if (!PySequence_Check(sequence)) {
        return PyErr_Format(PyExc_TypeError, "commit_datas must be a sequence, not %s", Py_TYPE(sequence)->tp_name);
    }
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Zorun::CommitData>> records;
    records.reserve(static_cast<std::size_t>(length));
    for (Py_ssize_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef element(PySequence_GetItem(sequence, index));
        if (!element) {
            return nullptr;
        }
        const int answer = CommitDataClass::check(element.get());
        if (answer < 0) {
            return nullptr;
        }
        if (answer == 0) {
            return PyErr_Format(PyExc_TypeError, "element at index %zd must be CommitData, not %s", index,
                                Py_TYPE(element.get())->tp_name);
        }
        records.push_back(CommitDataClass::held(element.get()));
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        return P_Zorun::encodeList(Zorun::CommitData::sort(records),
                                   [](const auto& record) { return CommitDataClass::wrap(std::shared_ptr(record)); });
    });
}

void CommitDataTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("header", P_Zorun::heldGetter<CommitDataClass, header>,
                          "header($self)\n--\n\nReturn the header."),
         noArgumentMethod("data", P_Zorun::heldGetter<CommitDataClass, data>,
                          "data($self)\n--\n\nReturn the blob of the encoded opcodes."),
         {"opcodes", P_Zorun::withKeywords(commitDataOpcodes), keywordFlags,
          "opcodes($self, stream_codec_instancing, definitions)\n--\n\nReturn the list of opcodes."},
         {"blob_ids", P_Zorun::withKeywords(commitDataBlobIds), keywordFlags,
          "blob_ids($self, stream_codec_instancing, definitions)\n--\n\n"
          "Return the set of blob_id referenced by the opcodes."},
         {"sort", P_Zorun::withKeywords(commitDataSort), keywordFlags | METH_STATIC,
          "sort($module, commit_datas)\n--\n\nReturn the list of CommitDatas topologically sorted."}});
}

}  // namespace commitDataFile

using commitDataFile::CommitDataClass;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(CommitData, CommitDataClass)

int P_Zorun_CommitData_register(PyObject* module) { return CommitDataClass::registerIn(module); }
