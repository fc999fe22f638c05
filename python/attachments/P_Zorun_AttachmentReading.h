/*
 * Supplies the method table and bodies for reading stored documents from Python, written once as a
 * template over the class that holds the store. Methods that take arguments parse them into core
 * objects first, then fetch the store from self and call it inside guardObject. enumerate is the
 * one method that makes several store calls and builds its own Python list.
 */
#pragma once

#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <array>
#include <deque>
#include <string>
#include <memory>
#include <utility>
#include <vector>

// The six read methods that zlzorun.AttachmentGetting and zlzorun.AttachmentMutating
// both carry: definitions, keys, has, get, enumerate and attachment, each reading the
// document interface that an instance of ClassType holds. Only their doc summaries
// differ between the two classes.
namespace P_Zorun {

// The doc summaries of the six methods, in the order above.
using AttachmentReadingDocs = std::array<const char*, 6>;

template <typename ClassType>
class AttachmentReading {
public:
    // The method entries, with the doc strings "<name>($self, ...)\n--\n\n<summary>".
    static std::vector<PyMethodDef> methods(const AttachmentReadingDocs& summaries) {
        // PyMethodDef keeps bare char pointers, so the strings must outlive the returned table. A
        // deque fits because push_back leaves its existing elements in place, whereas a growing
        // vector could move the strings and break c_str() pointers already handed out.
        static std::deque<std::string> docs;
        // The order must match both the summaries and the entries below, since a doc string is
        // found only by its index.
        const char* const signatures[] = {"definitions($self)",
                                          "keys($self, attachment)",
                                          "has($self, attachment, key)",
                                          "get($self, attachment, key)",
                                          "enumerate($self, attachment, *, encoded=True)",
                                          "attachment($self, attachment_runtime_id)"};
        // A second call appends six more strings and leaves the first six alone: first is then 6,
        // the new table uses docs[6] to docs[11], and the earlier table stays valid.
        const std::size_t first = docs.size();
        for (std::size_t index = 0; index < summaries.size(); ++index) {
            docs.push_back(std::string(signatures[index]) + "\n--\n\n" + summaries[index]);
        }
        constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
        // There is no closing null entry here, so the caller has to append one before the table
        // goes to Python, and must keep the array alive because method descriptors point into it.
        return {{"definitions", &AttachmentReading::definitions, METH_NOARGS, docs[first + 0].c_str()},
                {"keys", withKeywords(&AttachmentReading::keys), keywordFlags, docs[first + 1].c_str()},
                {"has", withKeywords(&AttachmentReading::has), keywordFlags, docs[first + 2].c_str()},
                {"get", withKeywords(&AttachmentReading::get), keywordFlags, docs[first + 3].c_str()},
                {"enumerate", withKeywords(&AttachmentReading::enumerate), keywordFlags, docs[first + 4].c_str()},
                {"attachment", withKeywords(&AttachmentReading::attachment), keywordFlags, docs[first + 5].c_str()}};
    }

private:
    // Converts the pointer held by the instance to the read interface. The returned shared_ptr
    // keeps the store alive while the call that uses it runs.
    static std::shared_ptr<Zorun::AttachmentGetting> getting(PyObject* self) { return ClassType::held(self); }

    static PyObject* definitions(PyObject* self, PyObject*) {
        return guardObject([&] { return P_Zorun_DefinitionsConst_new(getting(self)->definitions()); });
    }

    static PyObject* keys(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"attachment", nullptr};
        std::shared_ptr<Zorun::Attachment> attachment;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:keys", const_cast<char**>(keywords), attachmentArgument,
                                         &attachment)) {
            return nullptr;
        }
        return guardObject([&] { return P_Zorun_ValueSet_new(getting(self)->keys(attachment)); });
    }

    static PyObject* has(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        if (!parseAttachmentKey(args, kwargs, "O&O&:has", attachment, key)) {
            return nullptr;
        }
        return guardObject([&] { return encodeBool(getting(self)->has(attachment, key)); });
    }

    static PyObject* get(PyObject* self, PyObject* args, PyObject* kwargs) {
        std::shared_ptr<Zorun::Attachment> attachment;
        std::shared_ptr<Zorun::ValueKey> key;
        if (!parseAttachmentKey(args, kwargs, "O&O&:get", attachment, key)) {
            return nullptr;
        }
        // The ValueOptional from the store goes to wrapValue without a nil test, unlike in
        // enumerate, which tests and unwraps it.
        return guardObject([&] { return wrapValue(getting(self)->get(attachment, key)); });
    }

    // Every document is read before the list is built, so a failing read returns nothing.
    static PyObject* enumerate(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"attachment", "encoded", nullptr};
        std::shared_ptr<Zorun::Attachment> attachment;
        // The p format writes a C int, so this cannot be a bool. The 1 stays in place when the
        // caller omits encoded.
        int encoded = 1;
        // The $ makes encoded keyword-only: enumerate(a, encoded=False) parses, while enumerate(a,
        // False) raises TypeError.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&|$p:enumerate", const_cast<char**>(keywords),
                                         attachmentArgument, &attachment, &encoded)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            const std::shared_ptr<Zorun::AttachmentGetting> store = getting(self);
            const std::shared_ptr<Zorun::ValueSet> keySet = store->keys(attachment);
            std::vector<std::pair<std::shared_ptr<Zorun::ValueKey>, std::shared_ptr<Zorun::Value>>> pairs;
            pairs.reserve(keySet->size());
            for (const auto& element : keySet->elements()) {
                std::shared_ptr<Zorun::ValueKey> key = Zorun::ValueKey::cast(Zorun::Value::copy(element));
                const std::shared_ptr<Zorun::ValueOptional> document = store->get(attachment, key);
                // A key with a nil document is left out, so three keys of which one has a nil
                // document give two pairs. The list is therefore sized from pairs, not from the
                // key set.
                if (!document->isNil()) {
                    pairs.emplace_back(std::move(key), document->unwrap());
                }
            }
            // PyList_New leaves its slots null and a partly filled list may be released, so an
            // early return in the loop drops the list together with the pairs already stored.
            PyRef list(PyList_New(static_cast<Py_ssize_t>(pairs.size())));
            if (!list) {
                return nullptr;
            }
            for (std::size_t index = 0; index < pairs.size(); ++index) {
                // Each conversion runs only if the one before it succeeded, so no further Python
                // call is made while an error is pending.
                PyObject* const document = wrapOrEncodeValue(pairs[index].second, encoded != 0);
                PyObject* const key = document != nullptr ? P_Zorun_ValueKey_new(std::move(pairs[index].first)) : nullptr;
                PyObject* const pair = key != nullptr ? PyTuple_Pack(2, key, document) : nullptr;
                // PyTuple_Pack takes its own references, so both objects are released here whether
                // or not the tuple was made. Py_XDECREF accepts the nulls left by a failed step.
                Py_XDECREF(key);
                Py_XDECREF(document);
                if (pair == nullptr) {
                    return nullptr;
                }
                // PyList_SET_ITEM takes over the reference to pair and does not release an earlier
                // item, which suits a new list whose slots are each filled once.
                PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), pair);
            }
            return list.release();
        });
    }

    static PyObject* attachment(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"attachment_runtime_id", nullptr};
        Zorun::UUId runtimeId;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:attachment", const_cast<char**>(keywords), uuidArgument,
                                         &runtimeId)) {
            return nullptr;
        }
        // The lookup goes through the definitions of the store and reads no document.
        return guardObject(
            [&] { return P_Zorun_Attachment_new(getting(self)->definitions()->checkAttachment(runtimeId)); });
    }
};

}  // namespace P_Zorun
