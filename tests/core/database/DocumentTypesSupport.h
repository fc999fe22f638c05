#pragma once

// The document types that the database tests store documents of.

#include "registry/RegistryTestSupport.h"

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"

#include <memory>

namespace Zorun::Testing {

// The instance of the tests' first document key.
inline const UUId SomeInstance("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b");

// notes (Post -> string) and images (Post -> blob_id), plus an attachment of other
// definitions, which the databases never learn.
struct DocumentTypes {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> post = definitions->createConcept(Blog, "Post", "");
    std::shared_ptr<TypeConcept> page = definitions->createConcept(Blog, "Page", "");
    std::shared_ptr<Attachment> notes = definitions->createAttachment(Blog, "notes", post, TypeString::instance(), "");
    std::shared_ptr<Attachment> images = definitions->createAttachment(Blog, "images", post, TypeBlobId::instance(), "");
    std::shared_ptr<Definitions> foreign = Definitions::make();
    std::shared_ptr<Attachment> stranger =
        foreign->createAttachment(Blog, "stranger", foreign->createConcept(Blog, "Else", ""), TypeString::instance(), "");

    // A key of notes (and of images) naming a post.
    std::shared_ptr<ValueKey> postKey(const UUId& instance = SomeInstance) const {
        return ValueKey::make(notes->typeKey(), post, instance);
    }
};

}  // namespace Zorun::Testing
