// Makers of the blob records and of a blob store in memory, for the classes that only
// the databases hand out: their objects are of the zlzorun module's own classes.
//   blob_getting(blobs): a zlzorun.BlobGetting over the (blob_layout, bytes) pairs, the
//     row id of the n-th pair being n (from 1), none chunked.
//   blob_stream(blob_layout, size): a new open zlzorun.BlobStream.
//   blob_stream_write(stream, bytes), blob_stream_close(stream): the core's operations.
//   blob_data(blob_layout, bytes): a zlzorun.BlobData of the bytes and their id.
#include "P_ZorunTesting.h"

#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_UUId.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// The blobs of an in-memory store, ordered by id.
class MemoryBlobGetting final : public Zorun::BlobGetting {
public:
    // The row id is the number of blobs held before the call plus one, so the n-th added blob gets
    // n as long as the ids differ. The id comes from the layout and the content together, which
    // makes the same layout and bytes the same key, and a repeated key replaces the stored record.
    void add(const Zorun::BlobLayout& blobLayout, Zorun::Blob blob) {
        const Zorun::BlobId blobId = Zorun::BlobId::fromContent(blobLayout, blob);
        const auto rowId = static_cast<std::int64_t>(blobs_.size() + 1);
        // Braced initialisers are evaluated from left to right, so blob.size() is read for the
        // info before the bytes are moved into the entry. Swapping the two members of Stored would
        // break this.
        blobs_.insert_or_assign(blobId, Stored{Zorun::BlobInfo::make(blobId, blobLayout, blob.size(), false, rowId),
                                               std::move(blob)});
    }

    std::shared_ptr<Zorun::BlobStatistics> blobStatistics() override {
        std::uint64_t total = 0;
        // Starting from the largest value lets the first blob set the minimum, while an empty
        // store reports 0 instead of that start value. Blobs of 3 and 5 bytes give a total of 8, a
        // smallest of 3 and a biggest of 5.
        std::uint64_t smallest = blobs_.empty() ? 0 : UINT64_MAX;
        std::uint64_t biggest = 0;
        for (const auto& entry : blobs_) {
            const std::uint64_t size = entry.second.blob.size();
            smallest = std::min(smallest, size);
            biggest = std::max(biggest, size);
            total += size;
        }
        return Zorun::BlobStatistics::make(blobs_.size(), total, smallest, biggest);
    }

    std::set<Zorun::BlobId> blobIds() override {
        std::set<Zorun::BlobId> ids;
        for (const auto& entry : blobs_) {
            ids.insert(entry.first);
        }
        return ids;
    }

    std::shared_ptr<Zorun::BlobInfo> blobInfo(const Zorun::BlobId& blobId) override {
        const auto found = blobs_.find(blobId);
        return found != blobs_.end() ? found->second.info : nullptr;
    }

    // Ids the store does not hold are skipped, so the result can be shorter than the request and
    // can't be matched to it by position. It follows the order of the id set.
    std::vector<std::shared_ptr<Zorun::BlobInfo>> blobInfos(const std::set<Zorun::BlobId>& blobIds) override {
        std::vector<std::shared_ptr<Zorun::BlobInfo>> infos;
        for (const Zorun::BlobId& blobId : blobIds) {
            if (std::shared_ptr<Zorun::BlobInfo> info = blobInfo(blobId)) {
                infos.push_back(std::move(info));
            }
        }
        return infos;
    }

    // Hands out a copy of the stored bytes. An unknown id gives nullopt, which stays distinct from
    // a stored blob of zero bytes.
    std::optional<Zorun::Blob> blob(const Zorun::BlobId& blobId) override {
        const auto found = blobs_.find(blobId);
        return found != blobs_.end() ? std::optional<Zorun::Blob>(found->second.blob) : std::nullopt;
    }

    void blobRead(std::int64_t, std::uint8_t*, std::uint64_t) override {}

private:
    struct Stored {
        std::shared_ptr<Zorun::BlobInfo> info;
        Zorun::Blob blob;
    };
    std::map<Zorun::BlobId, Stored> blobs_;
};

// The layout and a copy of the bytes of a (blob_layout, bytes) pair; false with the
// Python error set.
bool parseLayoutAndBytes(PyObject* args, Zorun::BlobLayout& blobLayout, Zorun::Blob& bytes) {
    PyObject* layout = nullptr;
    Py_buffer buffer;
    // The layout is a borrowed reference that the argument tuple keeps alive. The buffer is held
    // only when parsing succeeds, so the failing branch has nothing to release.
    if (!PyArg_ParseTuple(args, "O!y*", P_Zorun_BlobLayout_type(), &layout, &buffer)) {
        return false;
    }
    blobLayout = P_Zorun_BlobLayout_held(layout);
    const auto* first = static_cast<const std::uint8_t*>(buffer.buf);
    // The bytes are copied before the buffer is released, since the pointer must not be used after
    // that.
    bytes.assign(first, first + buffer.len);
    PyBuffer_Release(&buffer);
    return true;
}

PyObject* testingBlobGetting(PyObject*, PyObject* blobs) {
    auto store = std::make_shared<MemoryBlobGetting>();
    // PySequence_Fast gives back a list or tuple as it is and copies other iterables into a list.
    // The items read from it below are borrowed and stay valid while this reference is held.
    P_Zorun::PyRef items(PySequence_Fast(blobs, "blob_getting takes a sequence of (blob_layout, bytes)"));
    if (!items) {
        return nullptr;
    }
    for (Py_ssize_t index = 0; index < PySequence_Fast_GET_SIZE(items.get()); ++index) {
        PyObject* pair = PySequence_Fast_GET_ITEM(items.get(), index);
        Zorun::BlobLayout blobLayout;
        Zorun::Blob bytes;
        // The tuple check comes first because PyArg_ParseTuple needs a tuple. When it fails no
        // Python error is set yet, and the test below then adds the TypeError; an error from the
        // parsing itself is kept.
        if (!PyTuple_Check(pair) || !parseLayoutAndBytes(pair, blobLayout, bytes)) {
            if (!PyErr_Occurred()) {
                PyErr_SetString(PyExc_TypeError, "expected a tuple (blob_layout, bytes)");
            }
            return nullptr;
        }
        store->add(blobLayout, std::move(bytes));
    }
    return P_Zorun::guardObject([&] { return P_Zorun_BlobGetting_new(std::move(store)); });
}

PyObject* testingBlobStream(PyObject*, PyObject* args) {
    PyObject* layout = nullptr;
    unsigned long long size = 0;
    if (!PyArg_ParseTuple(args, "O!K", P_Zorun_BlobLayout_type(), &layout, &size)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Each call creates a new id, so two streams of the same layout and size are still
        // different streams.
        return P_Zorun_BlobStream_new(
            Zorun::BlobStream::make(Zorun::UUId::create(), P_Zorun_BlobLayout_held(layout), size));
    });
}

PyObject* testingBlobStreamWrite(PyObject*, PyObject* args) {
    PyObject* stream = nullptr;
    Py_buffer buffer;
    if (!PyArg_ParseTuple(args, "O!y*", P_Zorun_BlobStream_type(), &stream, &buffer)) {
        return nullptr;
    }
    // The result is kept in a variable so that the buffer is released after a failed write as well
    // as a good one. A bytearray whose buffer stays exported can't be resized.
    PyObject* result = P_Zorun::guardObject([&] {
        P_Zorun_BlobStream_held(stream)->write(static_cast<const std::uint8_t*>(buffer.buf),
                                               static_cast<std::uint64_t>(buffer.len));
        return Py_NewRef(Py_None);
    });
    PyBuffer_Release(&buffer);
    return result;
}

PyObject* testingBlobStreamClose(PyObject*, PyObject* args) {
    PyObject* stream = nullptr;
    if (!PyArg_ParseTuple(args, "O!", P_Zorun_BlobStream_type(), &stream)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        P_Zorun_BlobStream_held(stream)->close();
        return Py_NewRef(Py_None);
    });
}

PyObject* testingBlobData(PyObject*, PyObject* args) {
    Zorun::BlobLayout blobLayout;
    Zorun::Blob bytes;
    if (!parseLayoutAndBytes(args, blobLayout, bytes)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The id has to be computed before the next line moves the bytes away.
        const Zorun::BlobId blobId = Zorun::BlobId::fromContent(blobLayout, bytes);
        return P_Zorun_BlobData_new(Zorun::BlobData::make(blobId, blobLayout, std::move(bytes)));
    });
}

// The functions made from this table keep pointing into it, so it needs static storage. The null
// entry marks its end.
PyMethodDef blobFunctions[] = {
    {"blob_getting", testingBlobGetting, METH_O, "blob_getting(blobs): a blob store in memory."},
    {"blob_stream", testingBlobStream, METH_VARARGS, "blob_stream(blob_layout, size): a new open stream."},
    {"blob_stream_write", testingBlobStreamWrite, METH_VARARGS, "blob_stream_write(stream, bytes)."},
    {"blob_stream_close", testingBlobStreamClose, METH_VARARGS, "blob_stream_close(stream)."},
    {"blob_data", testingBlobData, METH_VARARGS, "blob_data(blob_layout, bytes): a blob data record."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingBlobFunctions(PyObject* module, PyObject* zlzorun) {
    // The zlzorun classes are adopted first, and the functions are added only if that worked.
    // PyModule_AddFunctions returns 0 on success, so the comparison turns it into this function's
    // nonzero for success.
    return P_Zorun_BlobClasses_adopt(zlzorun) && PyModule_AddFunctions(module, blobFunctions) == 0;
}
