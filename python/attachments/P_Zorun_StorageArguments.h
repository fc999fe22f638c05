#pragma once

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueUUId.h"

#include <cstdint>
#include <memory>
#include <span>

// The "O&" converters of the arguments that the attachment, blob and database classes
// take by class: each stores what the instance holds (a shared core object, a uuid, a
// blob id, a name space) in the caller's variable of that type, or raises TypeError
// "expected <class>, not <class>".
namespace P_Zorun {

inline constexpr char AttachmentClassName[] = "zlzorun.Attachment";
inline constexpr char PathConstClassName[] = "zlzorun.PathConst";
inline constexpr char ValueUUIdClassName[] = "zlzorun.ValueUUId";
inline constexpr char ValueBlobClassName[] = "zlzorun.ValueBlob";
inline constexpr char NameSpaceClassName[] = "zlzorun.NameSpace";
inline constexpr char DefinitionsConstClassName[] = "zlzorun.DefinitionsConst";

inline Zorun::UUId heldUUId(PyObject* object) { return P_Zorun_ValueUUId_held(object)->id(); }
inline Zorun::BlobId heldBlobId(PyObject* object) { return P_Zorun_ValueBlobId_held(object)->id(); }
inline Zorun::NameSpace heldNameSpace(PyObject* object) { return P_Zorun_NameSpace_held(object); }

// Into a std::shared_ptr<Zorun::Attachment>.
inline constexpr auto attachmentArgument =
    &heldArgument<instanceOf<P_Zorun_Attachment_type>, P_Zorun_Attachment_held, AttachmentClassName>;
// Into a std::shared_ptr<Zorun::ValueKey>.
inline constexpr auto keyArgument = &heldArgument<P_Zorun_ValueKey_check, P_Zorun_ValueKey_held, ValueKeyClassName>;
// Into a std::shared_ptr<Zorun::Path> (a zlzorun.PathConst only, never a zlzorun.Path).
inline constexpr auto pathConstArgument =
    &heldArgument<P_Zorun_PathConst_check, P_Zorun_PathConst_held, PathConstClassName>;
// Into a Zorun::UUId.
inline constexpr auto uuidArgument = &heldArgument<P_Zorun_ValueUUId_check, heldUUId, ValueUUIdClassName>;
// Into a Zorun::BlobId.
inline constexpr auto blobIdArgument = &heldArgument<P_Zorun_ValueBlobId_check, heldBlobId, ValueBlobIdClassName>;
// Into a std::shared_ptr<Zorun::ValueBlob>.
inline constexpr auto blobArgument = &heldArgument<P_Zorun_ValueBlob_check, P_Zorun_ValueBlob_held, ValueBlobClassName>;
// Into a Zorun::NameSpace.
inline constexpr auto nameSpaceArgument =
    &heldArgument<instanceOf<P_Zorun_NameSpace_type>, heldNameSpace, NameSpaceClassName>;
// Into a Zorun::DefinitionsConst.
inline constexpr auto definitionsConstArgument =
    &heldArgument<instanceOf<P_Zorun_DefinitionsConst_type>, P_Zorun_DefinitionsConst_held, DefinitionsConstClassName>;

// Parses the (attachment, key) arguments of has, get and delete under the format
// ("O&O&:<name>"); false with the parser's error pending.
inline bool parseAttachmentKey(PyObject* args, PyObject* kwargs, const char* format,
                               std::shared_ptr<Zorun::Attachment>& attachment, std::shared_ptr<Zorun::ValueKey>& key) {
    static const char* keywords[] = {"attachment", "key", nullptr};
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), attachmentArgument,
                                       &attachment, keyArgument, &key) != 0;
}

}  // namespace P_Zorun
