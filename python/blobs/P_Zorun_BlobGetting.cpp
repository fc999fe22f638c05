// zlzorun.BlobGetting: the read-only blob interface of a database or commit database,
// sharing the store it reads (which it keeps alive).
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"

namespace P_ZorunBlobGetting {

// Lets Python query the blobs of a store without changing them. An instance holds a shared pointer
// to the core interface and is made by the wrapping function at the end, as scripts cannot
// construct the class. Methods that take an argument parse it first, outside the guard, then ask
// the store inside it and wrap the answer. A single lookup that finds nothing gives None, not an
// error.
struct BlobGettingTraits {
    using Held = std::shared_ptr<Zorun::BlobGetting>;
    static constexpr const char* name = "zlzorun.BlobGetting";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to retreive blobs from a persistence layer.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobGettingClass = P_Zorun::Class<BlobGettingTraits>;

// A converter for the parser's "O&", which calls it with the argument and the address of the
// object pointer. It keeps the test for the blob id class in one place for both methods that take
// a single id.
constexpr auto blobIdArgument = &P_Zorun::checkedArgument<P_Zorun_ValueBlobId_check, P_Zorun::ValueBlobIdClassName>;

Zorun::BlobGetting& gettingOf(PyObject* self) noexcept { return *BlobGettingClass::held(self); }

// The blob id of the one "blob_id" argument (an instance of zlzorun.ValueBlobId);
// false with the parser's TypeError set otherwise.
bool parseBlobId(PyObject* args, PyObject* kwargs, const char* format, Zorun::BlobId& blobId) {
    static const char* keywords[] = {"blob_id", nullptr};
    PyObject* object = nullptr;
    // The format passed in must contain "O&", since that code consumes two arguments here, the
    // converter and the address. The text after its colon is the method name shown in the parser's
    // errors.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), blobIdArgument, &object)) {
        return false;
    }
    // The id is copied out, so the caller can go on without the Python object.
    blobId = P_Zorun_ValueBlobId_held(object)->id();
    return true;
}

PyObject* gettingBlobStatistics(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_BlobStatistics_new(gettingOf(self).blobStatistics()); });
}

PyObject* gettingBlobIds(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlobIdSet(gettingOf(self).blobIds()); });
}

PyObject* gettingBlobInfo(PyObject* self, PyObject* args, PyObject* kwargs) {
    Zorun::BlobId blobId;
    if (!parseBlobId(args, kwargs, "O&:blob_info", blobId)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        std::shared_ptr<Zorun::BlobInfo> info = gettingOf(self).blobInfo(blobId);
        // A null pointer from the store means there is no info to wrap. None is returned as a new
        // reference, because the caller of a method owns its result in either case.
        return info ? P_Zorun_BlobInfo_new(std::move(info)) : Py_NewRef(Py_None);
    });
}

PyObject* gettingBlobInfos(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_ids", nullptr};
    PyObject* ids = nullptr;
    // "O" accepts any object; the real test of the ids happens in checkBlobIdSet, inside the guard
    // and before the store is asked.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:blob_infos", const_cast<char**>(keywords), &ids)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::vector<std::shared_ptr<Zorun::BlobInfo>> infos = gettingOf(self).blobInfos(P_Zorun::checkBlobIdSet(ids));
        // The list is sized by the infos the store returned and not by the ids passed in, so
        // positions in it should not be matched to the argument. The owning reference frees the
        // list on an early return, and slots still empty at that point are null, which a list's
        // release tolerates.
        P_Zorun::PyRef list(PyList_New(static_cast<Py_ssize_t>(infos.size())));
        if (!list) {
            return nullptr;
        }
        for (std::size_t index = 0; index < infos.size(); ++index) {
            PyObject* info = P_Zorun_BlobInfo_new(std::move(infos[index]));
            if (info == nullptr) {
                return nullptr;
            }
            // This steals the reference to info and does no checks. It fits here because the list
            // is new, the index is below its size and the slot has not been filled before.
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), info);
        }
        // Gives up ownership without dropping the count, so the caller receives the list's one
        // reference.
        return list.release();
    });
}

PyObject* gettingBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
    Zorun::BlobId blobId;
    if (!parseBlobId(args, kwargs, "O&:blob", blobId)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        std::optional<Zorun::Blob> blob = gettingOf(self).blob(blobId);
        // An empty optional becomes None. A blob that was found is moved on to the encoder, as the
        // local is not used again.
        return blob ? P_Zorun::encodeBlob(std::move(*blob)) : Py_NewRef(Py_None);
    });
}

void BlobGettingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        P_ZORUN_BLOB_GETTER(blob_statistics, gettingBlobStatistics, "Return the statistics for blobs."),
        P_ZORUN_BLOB_GETTER(blob_ids, gettingBlobIds, "Return the set of blob_id."),
        {"blob_info", P_Zorun::withKeywords(gettingBlobInfo), METH_VARARGS | METH_KEYWORDS,
         "blob_info($self, blob_id)\n--\n\nReturn the info for the blob."},
        {"blob_infos", P_Zorun::withKeywords(gettingBlobInfos), METH_VARARGS | METH_KEYWORDS,
         "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo."},
        {"blob", P_Zorun::withKeywords(gettingBlob), METH_VARARGS | METH_KEYWORDS,
         "blob($self, blob_id)\n--\n\nReturn a blob or None."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunBlobGetting

PyObject* P_Zorun_BlobGetting_new(std::shared_ptr<Zorun::BlobGetting>&& blobGetting) {
    return P_ZorunBlobGetting::BlobGettingClass::wrap(std::move(blobGetting));
}

int P_Zorun_BlobGetting_register(PyObject* module) {
    return P_ZorunBlobGetting::BlobGettingClass::registerIn(module);
}

// Takes the class from a module that already has it, where the register function creates it there.
int P_Zorun_BlobGetting_adopt(PyObject* module) { return P_ZorunBlobGetting::BlobGettingClass::adoptFrom(module); }
