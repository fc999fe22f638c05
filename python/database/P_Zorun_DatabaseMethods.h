/*
 * Turns Python method calls on a database object into calls on a core object, for more than one
 * Python class. Each method parses its arguments into core types, then runs the core call and the
 * encoding of its result inside guardObject. A table pairs names and signatures with these
 * functions and takes in the optional groups only if the core type has the matching operations. A
 * class picks its methods from that table by name and adds its own summaries. The static factories
 * at the end work the same way, with the core type and the wrapping function as template
 * arguments.
 */
#pragma once

#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/blobs/P_Zorun_BlobLayout.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/storage/P_Zorun_StorageClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/blobs/Zorun_BlobStream.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/values/Zorun_ValueBlob.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The methods that zlzorun.Database and zlzorun.Databasing share: the same names and
// arguments over the core facade and the core driver, which offer these operations
// under the same names. ClassType is the class whose instances hold the core object;
// the doc summaries, which differ between the two classes, are given by name.
namespace P_Zorun {

// Named arrays because a string literal cannot be a template argument; heldArgument takes the
// class name as one.
inline constexpr char BlobLayoutClassName[] = "zlzorun.BlobLayout";
inline constexpr char BlobStreamClassName[] = "zlzorun.BlobStream";
// Into a Zorun::BlobLayout.
inline constexpr auto blobLayoutArgument =
    &heldArgument<P_Zorun_BlobLayout_check, P_Zorun_BlobLayout_held, BlobLayoutClassName>;

// Into a std::shared_ptr<Zorun::BlobStream>.
inline constexpr auto blobStreamArgument =
    &heldArgument<P_Zorun_BlobStream_check, P_Zorun_BlobStream_held, BlobStreamClassName>;

// The mode number of a transaction mode word ("Deferred" 0, "Immediate" 1, "Exclusive"
// 2, compared whole and case-sensitively), or nothing for any other word.
inline std::optional<std::int32_t> transactionMode(std::string_view word) noexcept {
    if (word == "Deferred") {
        return 0;
    }
    if (word == "Immediate") {
        return 1;
    }
    if (word == "Exclusive") {
        return 2;
    }
    return std::nullopt;
}

// Parses the optional mode word of begin_transaction into its number; false with
// TypeError (not a str) or ValueError (another word) pending.
inline bool parseTransactionMode(PyObject* args, PyObject* kwargs, std::int32_t& mode) {
    static const char* keywords[] = {"mode", nullptr};
    // The parser leaves this untouched when no argument is given, so begin_transaction() gets mode
    // 0. "Exclusive" gives 2, while "exclusive" matches no word and raises ValueError.
    const char* word = "Deferred";
    // The format takes a str only; None is a TypeError and does not stand for the default. The
    // resulting pointer borrows from the str object and is used only during this call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|s:begin_transaction", const_cast<char**>(keywords), &word)) {
        return false;
    }
    const std::optional<std::int32_t> number = transactionMode(word);
    if (!number) {
        PyErr_SetString(PyExc_ValueError, "mode must be 'Deferred', 'Immediate' or 'Exclusive'");
        return false;
    }
    // Written only on success, so a caller's mode keeps its value when false is returned.
    mode = *number;
    return true;
}

// The contiguous buffer of the object, its dimensions as the exporter reports them;
// false with TypeError pending for an object without the buffer protocol or a buffer
// that is not contiguous.
inline bool contiguousBuffer(PyObject* object, Py_buffer& buffer) {
    // No writable access is asked for, so read-only objects such as bytes pass. After true the
    // caller owes a PyBuffer_Release; after false there is nothing to release.
    if (PyObject_GetBuffer(object, &buffer, PyBUF_C_CONTIGUOUS) == 0) {
        return true;
    }
    // An exporter reports a layout it cannot provide as BufferError, for example
    // memoryview(b"abcdef")[::2], and this is replaced by a TypeError. The error for an object
    // without the buffer protocol is a TypeError already and is left as it is.
    if (PyErr_ExceptionMatches(PyExc_BufferError)) {
        PyErr_Format(PyExc_TypeError, "create_blob_from_buffer() argument 1 must be a contiguous buffer, not %s",
                     Py_TYPE(object)->tp_name);
    }
    return false;
}

// The content id of the whole buffer as raw bytes ("uchar-1"), through one stream of
// the facade.
template <typename Facade>
Zorun::BlobId bufferBlobId(Facade& facade, const Py_buffer& buffer) {
    // buffer.len counts bytes, not items: four 8-byte numbers give 32, which fits the one-byte
    // layout used for the stream.
    const auto length = static_cast<std::uint64_t>(buffer.len);
    // The stream is created with the same length that is then appended in one piece. An empty
    // buffer takes the same three calls with length 0, so it too gets its id from blobStreamClose.
    const std::shared_ptr<Zorun::BlobStream> stream = facade.blobStreamCreate(Zorun::BlobLayout(0, 1), length);
    facade.blobStreamAppend(stream, static_cast<const std::uint8_t*>(buffer.buf), length);
    return facade.blobStreamClose(stream);
}

// The bytes to read for read_blob: refused from 2^63 on, before anything is allocated,
// with the standard library's text for a buffer that large.
inline std::uint64_t readSize(unsigned long long size) {
    // A size of -1 from Python arrives as 2^64 - 1, because the parser's "K" does not check the
    // range, and is refused here. 2^63 - 1 passes this test and is left to the allocation itself.
    if (size >= (1ULL << 63)) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    return size;
}

// Stateless: the functions are static and reach the core object through ClassType::held(self).
// Members of a class template are compiled only when used, so a function calling an operation that
// the core lacks does no harm as long as table() does not name it.
template <typename ClassType>
class DatabaseMethods {
public:
    // A method of the class: its name, its doc summary and, where the class names it
    // otherwise, the name of the shared entry that serves it.
    struct Summary {
        const char* name;
        const char* summary;
        // Null means the entry has the same name as the method. With name "extend_definitions" and
        // entry "extend_definitions_other", Python sees extend_definitions, whose keyword is then
        // "other".
        const char* entry = nullptr;
    };

    // The entries of the named methods, each with its summary, in the order given.
    static std::vector<PyMethodDef> methods(const std::vector<Summary>& summaries) {
        // The entries point into these strings, so they must neither move nor die. A deque keeps
        // its elements in place on push_back, where a vector would relocate them and leave earlier
        // pointers dangling.
        static std::deque<std::string> docs;
        std::vector<PyMethodDef> entries;
        for (const Summary& summary : summaries) {
            // The lookup goes by the entry name, while the doc and the Python method use the
            // summary's name.
            const std::string_view wanted = summary.entry != nullptr ? summary.entry : summary.name;
            for (const Entry& entry : table()) {
                // A name that the table does not have adds nothing and raises no error, so a
                // misspelt name, or one whose group the core type lacks, shows up only as an
                // absent Python method.
                if (wanted == entry.name) {
                    // For "blob" this makes "blob($self, blob_id)", the "--" marker and the
                    // summary. The text starts with the name Python sees, since CPython recognises
                    // the signature only if the two agree.
                    docs.push_back(std::string(summary.name) + entry.signature + "\n--\n\n" + summary.summary);
                    entries.push_back({summary.name, entry.function, entry.flags, docs.back().c_str()});
                }
            }
        }
        return entries;
    }

private:
    // One callable operation. The signature has no name in front, so that methods() can put the
    // Python name there, and flags must match the way the function takes its arguments.
    struct Entry {
        const char* name;
        const char* signature;
        PyCFunction function;
        int flags;
    };

    using Core = std::remove_reference_t<decltype(*ClassType::held(nullptr))>;

    // Gives a reference without taking a share in the core object; the caller's reference to self
    // keeps it alive during the method.
    static auto& held(PyObject* self) { return *ClassType::held(self); }

    static PyObject* close(PyObject* self, PyObject*) {
        // The core call is made inside guardObject here and in the methods below, as a C++
        // exception must not run into the interpreter's C frames. Argument parsing stays outside
        // because it reports through a pending Python error and a null return.
        return guardObject([&]() -> PyObject* {
            held(self).close();
            Py_RETURN_NONE;
        });
    }
    static PyObject* isClosed(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeBool(held(self).isClosed()); });
    }
    static PyObject* beginTransaction(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::int32_t mode = 0;
        // A bad mode word is refused before the core is called, so no transaction has been started
        // when this returns null.
        if (!parseTransactionMode(args, kwargs, mode)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            held(self).beginTransaction(mode);
            Py_RETURN_NONE;
        });
    }
    static PyObject* commit(PyObject* self, PyObject*) {
        return guardObject([&]() -> PyObject* {
            held(self).commit();
            Py_RETURN_NONE;
        });
    }
    static PyObject* rollback(PyObject* self, PyObject*) {
        return guardObject([&]() -> PyObject* {
            held(self).rollback();
            Py_RETURN_NONE;
        });
    }
    static PyObject* inTransaction(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeBool(held(self).inTransaction()); });
    }
    static PyObject* path(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(held(self).path().string()); });
    }
    static PyObject* codecName(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(held(self).codecName()); });
    }
    static PyObject* uuid(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeUUId(held(self).uuid()); });
    }
    static PyObject* documentation(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(held(self).documentation()); });
    }
    static PyObject* definitions(PyObject* self, PyObject*) {
        // The conversion yields the same const type into which extend_definitions parses its
        // argument.
        return guardObject([&] { return P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(held(self).definitions())); });
    }
    // The keyword of the one argument is the class's own ("definitions" or "other").
    template <const char* Keyword>
    static PyObject* extendDefinitions(PyObject* self, PyObject* args, PyObject* kwargs) {
        // Each instantiation has its own array and its own C function. Two table entries can thus
        // serve one operation under different keywords, although a C method receives nothing that
        // tells which entry was called.
        static const char* keywords[] = {Keyword, nullptr};
        Zorun::DefinitionsConst other;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:extend_definitions", const_cast<char**>(keywords),
                                         definitionsConstArgument, &other)) {
            return nullptr;
        }
        return guardObject([&] {
            // The drivers only read the definitions they merge from.
            Zorun::DefinitionsExtendInfo info =
                held(self).extendDefinitions(std::const_pointer_cast<Zorun::Definitions>(other));
            return P_Zorun_DefinitionsExtendInfo_new(info);
        });
    }
    static PyObject* definitionsHexDigest(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(held(self).definitionsHexDigest()); });
    }

    static PyObject* blobStatistics(PyObject* self, PyObject*) {
        return guardObject([&] { return P_Zorun_BlobStatistics_new(held(self).blobStatistics()); });
    }
    static PyObject* blobIds(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeBlobIdSet(held(self).blobIds()); });
    }
    // The blob id of a method whose one argument is it; false with the parser's error.
    static bool parseBlobId(PyObject* args, PyObject* kwargs, const char* format, Zorun::BlobId& blobId) {
        static const char* keywords[] = {"blob_id", nullptr};
        // Each "O&" takes two arguments, the converter and the address it fills; their order and
        // types are not checked by the compiler.
        return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), blobIdArgument,
                                           &blobId) != 0;
    }
    static PyObject* blobInfo(PyObject* self, PyObject* args, PyObject* kwargs) {
        Zorun::BlobId blobId;
        if (!parseBlobId(args, kwargs, "O&:blob_info", blobId)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            std::shared_ptr<Zorun::BlobInfo> info = held(self).blobInfo(blobId);
            // A null pointer is the core's answer for a blob without information, and it becomes
            // None rather than an error.
            if (!info) {
                Py_RETURN_NONE;
            }
            return P_Zorun_BlobInfo_new(std::move(info));
        });
    }
    static PyObject* blobInfos(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_ids", nullptr};
        PyObject* ids = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:blob_infos", const_cast<char**>(keywords), &ids)) {
            return nullptr;
        }
        // The return type is spelled out because the branches return both nullptr and PyObject*,
        // from which a lambda cannot deduce one type.
        return guardObject([&]() -> PyObject* {
            // The Python set is turned into core ids before blobInfos is entered, and inside the
            // guard, because checkBlobIdSet has no error result that is tested here.
            std::vector<std::shared_ptr<Zorun::BlobInfo>> infos = held(self).blobInfos(checkBlobIdSet(ids));
            // The new list has its full length with empty slots. Until the loop has filled them
            // all it must not reach Python code.
            PyRef list(PyList_New(static_cast<Py_ssize_t>(infos.size())));
            if (!list) {
                return nullptr;
            }
            for (std::size_t index = 0; index < infos.size(); ++index) {
                PyObject* const info = P_Zorun_BlobInfo_new(std::move(infos[index]));
                if (info == nullptr) {
                    // PyRef drops the list here. Freeing a list copes with empty slots, so a
                    // failure at index 2 of 5 releases the two objects already stored and nothing
                    // else.
                    return nullptr;
                }
                // The list takes over the reference, so info is not released here. The macro does
                // not free an old item, which is right only for the empty slots of a new list.
                PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), info);
            }
            // Hands the one reference to the caller; without release() the PyRef would free the
            // list on return.
            return list.release();
        });
    }
    static PyObject* blob(PyObject* self, PyObject* args, PyObject* kwargs) {
        Zorun::BlobId blobId;
        if (!parseBlobId(args, kwargs, "O&:blob", blobId)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            // The optional keeps an absent blob, which becomes None, apart from a present blob of
            // zero bytes.
            std::optional<Zorun::Blob> bytes = held(self).blob(blobId);
            if (!bytes) {
                Py_RETURN_NONE;
            }
            return encodeBlob(std::move(*bytes));
        });
    }
    static PyObject* createBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_layout", "blob", nullptr};
        Zorun::BlobLayout layout;
        std::shared_ptr<Zorun::ValueBlob> blob;
        // Both converters must succeed before the core is called, so a wrong layout or blob type
        // creates nothing.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&:create_blob", const_cast<char**>(keywords),
                                         blobLayoutArgument, &layout, blobArgument, &blob)) {
            return nullptr;
        }
        // The core reads the bytes held by the ValueBlob in place, and the local shared pointer
        // keeps them alive until the call returns.
        return guardObject([&] { return encodeBlobId(held(self).createBlob(layout, blob->blob())); });
    }
    static PyObject* readBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        // size comes before offset: read_blob(id, 16, 32) asks for the 16 bytes that start at byte
        // 32.
        static const char* keywords[] = {"blob_id", "size", "offset", nullptr};
        Zorun::BlobId blobId;
        unsigned long long size = 0;
        unsigned long long offset = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&KK:read_blob", const_cast<char**>(keywords), blobIdArgument,
                                         &blobId, &size, &offset)) {
            return nullptr;
        }
        return guardObject([&] {
            // The whole result is allocated before the core is asked, so memory use follows the
            // requested size and not the size of the blob. readSize is called inside the guard
            // because it throws.
            Zorun::Blob bytes(readSize(size));
            // The core writes into the buffer and reports no shorter count, so a call that returns
            // without an exception gives Python exactly size bytes.
            held(self).readBlob(blobId, bytes.data(), bytes.size(), offset);
            return encodeBlob(std::move(bytes));
        });
    }
    static PyObject* blobStreamCreate(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_layout", "size", nullptr};
        Zorun::BlobLayout layout;
        // size is the number of bytes announced for the stream, as in bufferBlobId. A blob of 10
        // bytes would be created with 10, appended as 4 and then 6, and closed to obtain its id.
        unsigned long long size = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&K:blob_stream_create", const_cast<char**>(keywords),
                                         blobLayoutArgument, &layout, &size)) {
            return nullptr;
        }
        // The stream reaches Python as an object of its own, which blob_stream_append and
        // blob_stream_close then take back as their first argument.
        return guardObject([&] { return P_Zorun_BlobStream_new(held(self).blobStreamCreate(layout, size)); });
    }
    static PyObject* blobStreamAppend(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_stream", "blob", nullptr};
        std::shared_ptr<Zorun::BlobStream> stream;
        std::shared_ptr<Zorun::ValueBlob> blob;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&:blob_stream_append", const_cast<char**>(keywords),
                                         blobStreamArgument, &stream, blobArgument, &blob)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            // The core gets a bare pointer and a length. The local shared pointer keeps the bytes
            // alive for this call and promises nothing beyond it.
            held(self).blobStreamAppend(stream, blob->blob().data(), blob->blob().size());
            Py_RETURN_NONE;
        });
    }
    static PyObject* blobStreamClose(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_stream", nullptr};
        std::shared_ptr<Zorun::BlobStream> stream;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:blob_stream_close", const_cast<char**>(keywords),
                                         blobStreamArgument, &stream)) {
            return nullptr;
        }
        // The id comes from this last step, so a caller that fills a stream learns it only here.
        return guardObject([&] { return encodeBlobId(held(self).blobStreamClose(stream)); });
    }
    static PyObject* delBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        Zorun::BlobId blobId;
        if (!parseBlobId(args, kwargs, "O&:del_blob", blobId)) {
            return nullptr;
        }
        // The core's answer is passed on as a bool.
        return guardObject([&] { return encodeBool(held(self).delBlob(blobId)); });
    }

    static PyObject* keys(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"attachment", nullptr};
        std::shared_ptr<Zorun::Attachment> attachment;
        // The converter has to accept the attachment before the core is asked, so another type of
        // argument ends in the parser's error.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:keys", const_cast<char**>(keywords), attachmentArgument,
                                         &attachment)) {
            return nullptr;
        }
        return guardObject([&] { return P_Zorun_ValueSet_new(held(self).keys(attachment)); });
    }
    static PyObject* has(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        // has, get and delete share this parser, so they take the same two arguments; the format
        // differs only in the method name used in errors.
        if (!parseAttachmentKey(args, kwargs, "O&O&:has", attachment, key)) {
            return nullptr;
        }
        return guardObject([&] { return encodeBool(held(self).has(attachment, key)); });
    }
    static PyObject* get(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        if (!parseAttachmentKey(args, kwargs, "O&O&:get", attachment, key)) {
            return nullptr;
        }
        return guardObject([&] { return wrapValue(held(self).get(attachment, key)); });
    }
    // The value is decoded against the attachment's document type before the store is
    // touched.
    static PyObject* set(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"attachment", "key", "value", nullptr};
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        PyObject* value = nullptr;
        // The value is parsed as a bare object because its converter would need the document type,
        // which is known only once the attachment has been parsed. The reference is borrowed and
        // is used only within this call.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O:set", const_cast<char**>(keywords), attachmentArgument,
                                         &attachment, keyArgument, &key, &value)) {
            return nullptr;
        }
        return guardObject([&] {
            return encodeBool(held(self).set(attachment, key, checkValue(value, attachment->documentType())));
        });
    }
    // Named del because delete is a C++ keyword; the table gives it the Python name "delete", as
    // does the parser format.
    static PyObject* del(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        if (!parseAttachmentKey(args, kwargs, "O&O&:delete", attachment, key)) {
            return nullptr;
        }
        return guardObject([&] { return encodeBool(held(self).del(attachment, key)); });
    }

    // Static members, since a pointer used as a template argument must refer to an object with
    // static storage and not to a string literal.
    static constexpr char definitionsKeyword[] = "definitions";
    static constexpr char otherKeyword[] = "other";
    static constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;

    // The entries of the operations that the core object has: every class's, then the
    // transactions (drivers and document databases), whole-blob creation by content,
    // the facades' streams, and the documents of a document database.
    static const std::vector<Entry>& table() {
        // Built once for each ClassType, on the first call. The lambda is there so that the list
        // can be assembled step by step and still initialise a const static.
        static const std::vector<Entry> all = [] {
            std::vector<Entry> list = {
                {"close", "($self)", close, METH_NOARGS},
                {"is_closed", "($self)", isClosed, METH_NOARGS},
                {"path", "($self)", path, METH_NOARGS},
                {"codec_name", "($self)", codecName, METH_NOARGS},
                {"uuid", "($self)", uuid, METH_NOARGS},
                {"documentation", "($self)", documentation, METH_NOARGS},
                {"definitions", "($self)", definitions, METH_NOARGS},
                {"extend_definitions", "($self, definitions)", withKeywords(extendDefinitions<definitionsKeyword>),
                 keywordFlags},
                {"extend_definitions_other", "($self, other)", withKeywords(extendDefinitions<otherKeyword>),
                 keywordFlags},
                {"definitions_hexdigest", "($self)", definitionsHexDigest, METH_NOARGS},
                {"blob_statistics", "($self)", blobStatistics, METH_NOARGS},
                {"blob_ids", "($self)", blobIds, METH_NOARGS},
                {"blob_info", "($self, blob_id)", withKeywords(blobInfo), keywordFlags},
                {"blob_infos", "($self, blob_ids)", withKeywords(blobInfos), keywordFlags},
                {"blob", "($self, blob_id)", withKeywords(blob), keywordFlags},
                {"read_blob", "($self, blob_id, size, offset)", withKeywords(readBlob), keywordFlags},
            };
            // inTransaction stands for the whole group: a core type that has it must have
            // beginTransaction, commit and rollback too, or this branch does not compile. For
            // other types the branch is discarded, and the functions named in it are not
            // instantiated.
            if constexpr (requires(Core& core) { core.inTransaction(); }) {
                list.insert(list.end(), {
                    {"begin_transaction", "($self, mode='Deferred')", withKeywords(beginTransaction), keywordFlags},
                    {"commit", "($self)", commit, METH_NOARGS},
                    {"rollback", "($self)", rollback, METH_NOARGS},
                    {"in_transaction", "($self)", inTransaction, METH_NOARGS},
                });
            }
            // Tests for the exact call that createBlob makes, a layout and the whole bytes, so an
            // operation of the same name with other parameters does not bring the entry in.
            if constexpr (requires(Core& core, const Zorun::BlobLayout& layout, const Zorun::Blob& bytes) {
                              core.createBlob(layout, bytes);
                          }) {
                list.push_back({"create_blob", "($self, blob_layout, blob)", withKeywords(createBlob), keywordFlags});
            }
            // blobStreamClose taking a stream pointer is the test for all three entries, so
            // creating and appending must come with it.
            if constexpr (requires(Core& core, const std::shared_ptr<Zorun::BlobStream>& stream) {
                              core.blobStreamClose(stream);
                          }) {
                list.insert(list.end(), {
                    {"blob_stream_create", "($self, blob_layout, size)", withKeywords(blobStreamCreate), keywordFlags},
                    {"blob_stream_append", "($self, blob_stream, blob)", withKeywords(blobStreamAppend), keywordFlags},
                    {"blob_stream_close", "($self, blob_stream)", withKeywords(blobStreamClose), keywordFlags},
                });
            }
            // delBlob also decides about the document operations: a core type with delBlob must
            // offer keys, has, get, set and del as well. Splitting them in a core class means
            // splitting this test.
            if constexpr (requires(Core& core, const Zorun::BlobId& blobId) { core.delBlob(blobId); }) {
                list.insert(list.end(), {
                    {"del_blob", "($self, blob_id)", withKeywords(delBlob), keywordFlags},
                    {"keys", "($self, attachment)", withKeywords(keys), keywordFlags},
                    {"has", "($self, attachment, key)", withKeywords(has), keywordFlags},
                    {"get", "($self, attachment, key)", withKeywords(get), keywordFlags},
                    {"set", "($self, attachment, key, value)", withKeywords(set), keywordFlags},
                    {"delete", "($self, attachment, key)", withKeywords(del), keywordFlags},
                });
            }
            return list;
        }();
        return all;
    }
};

// The static factories that zlzorun.Database and zlzorun.DatabaseSQLite share, over the
// core class Core (the facade or the SQLite driver, whose factories have the same
// names), each result made into a new object by Wrap.
template <typename Core, PyObject* (*Wrap)(std::shared_ptr<Core>&&)>
class DatabaseFactories {
public:
    // The entries, with the doc summary of is_compatible, which differs between the two.
    static std::vector<PyMethodDef> methods(const char* isCompatibleDoc) {
        // Passes fixed docs on to the overload below. The pointers are stored as given, so
        // whatever a caller passes must live as long as the Python type; literals do.
        return methods(isCompatibleDoc, "create_in_memory($module)\n--\n\nCreate and return a database in memory.",
                       "create($module, file_path, *, documentation=None)\n--\n\nCreate and return a database.",
                       "open($module, file_path, readonly=False)\n--\n\nOpen and return a database.");
    }
    // The same with every doc given.
    static std::vector<PyMethodDef> methods(const char* isCompatibleDoc, const char* createInMemoryDoc,
                                            const char* createDoc, const char* openDoc) {
        // With METH_STATIC the functions receive null in place of an instance, which is why their
        // first parameter has no name and is not used.
        constexpr int staticFlags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
        return {{"is_compatible", withKeywords(isCompatible), staticFlags, isCompatibleDoc},
                {"create_in_memory", createInMemory, METH_NOARGS | METH_STATIC, createInMemoryDoc},
                {"create", withKeywords(create), staticFlags, createDoc},
                {"open", withKeywords(open), staticFlags, openDoc}};
    }

private:
    static PyObject* isCompatible(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"file_path", nullptr};
        const char* path = nullptr;
        // The format takes a str only, so a pathlib.Path raises TypeError and has to be converted
        // by the caller.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:is_compatible", const_cast<char**>(keywords), &path)) {
            return nullptr;
        }
        // The filesystem path is built inside the guard because its constructor may throw.
        return guardObject([&] { return encodeBool(Core::isCompatible(std::filesystem::path(path))); });
    }
    static PyObject* createInMemory(PyObject*, PyObject*) {
        // The pointer returned by the core is a temporary, which binds to the rvalue parameter of
        // Wrap, so it is handed on without a named variable.
        return guardObject([] { return Wrap(Core::createInMemory()); });
    }
    // documentation, left out, is empty, which the core stores as "not documented.".
    static PyObject* create(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"file_path", "documentation", nullptr};
        const char* path = nullptr;
        const char* documentation = "";
        // The "$" makes documentation keyword-only: create("a.db", documentation="x") is accepted,
        // while create("a.db", "x") raises TypeError.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|$s:create", const_cast<char**>(keywords), &path,
                                         &documentation)) {
            return nullptr;
        }
        return guardObject([&] { return Wrap(Core::create(std::filesystem::path(path), documentation)); });
    }
    static PyObject* open(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"file_path", "readonly", nullptr};
        const char* path = nullptr;
        // An int and not a bool, because the parser's "p" writes an int through the address. It
        // takes the truth value of the object given, so readonly=[] counts as false.
        int readOnly = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|p:open", const_cast<char**>(keywords), &path, &readOnly)) {
            return nullptr;
        }
        // Left out, readonly is 0, so a database is opened for writing unless the caller asks
        // otherwise.
        return guardObject([&] { return Wrap(Core::open(std::filesystem::path(path), readOnly != 0)); });
    }
};

}  // namespace P_Zorun
