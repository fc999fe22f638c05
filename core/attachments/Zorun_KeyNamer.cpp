/*
 * Finds a name for a key by reading a document stored for it. make scans the registry once and
 * builds a table from the runtime id of a key element type to the attachment that names it. name
 * looks up the key's element type there and reads the document from the store it is given, and
 * smartName tries name on a chain of keys until one answers. The table is fixed at construction,
 * so attachments registered later play no part.
 */
#include "core/attachments/Zorun_KeyNamer.h"

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"

namespace Zorun {

namespace {
const std::string KeyNamerComponent = "Zorun.KeyNamer";
const std::string KeyNamerNameField = "name";

// Whether the attachment's document is the name itself, or a structure that holds it in
// a string field "name".
bool keyNamerIsNaming(const Attachment& attachment) {
    const std::shared_ptr<Type>& document = attachment.documentType();
    if (document->typeCode() == TypeCode::String) {
        // A bare string document has no field to identify it, so the attachment's own name
        // decides; for a structure only the field counts, whatever the attachment is called.
        return attachment.typeName().name() == KeyNamerNameField;
    }
    if (document->typeCode() != TypeCode::Structure) {
        return false;
    }
    const std::shared_ptr<TypeStructureField> field =
        std::static_pointer_cast<TypeStructure>(document)->query(KeyNamerNameField);
    return field && field->type()->typeCode() == TypeCode::String;
}
}  // namespace

KeyNamer::KeyNamer(Token, NamingTable namingTable) : namingTable_(std::move(namingTable)) {}

std::shared_ptr<KeyNamer> KeyNamer::make(const DefinitionsConst& definitions) {
    NamingTable namingTable;
    // In ascending runtime id, so that the first naming attachment of an element wins.
    for (const std::shared_ptr<Attachment>& attachment : definitions->attachments()) {
        if (keyNamerIsNaming(*attachment)) {
            // emplace leaves an existing entry alone, which is what makes the first attachment
            // win; assigning through the subscript operator would let the last one win.
            namingTable.emplace(attachment->keyType()->runtimeId(), attachment);
        }
    }
    return std::make_shared<KeyNamer>(Token{}, std::move(namingTable));
}

std::optional<std::string> KeyNamer::name(const std::shared_ptr<ValueKey>& key,
                                          const std::shared_ptr<AttachmentGetting>& store) const {
    const auto found = namingTable_.find(key->typeKey()->elementType()->runtimeId());
    if (found == namingTable_.end()) {
        return std::nullopt;
    }
    const std::shared_ptr<ValueOptional> document = store->get(found->second, key);
    ZORUN_ASSERT(KeyNamerComponent, document != nullptr);
    if (document->isNil()) {
        return std::nullopt;
    }
    const std::shared_ptr<Value> value = document->unwrap();
    // keyNamerIsNaming admitted only these two shapes into the table, so a value that is not a
    // string is a structure with a string field "name", and the casts below rely on that.
    if (value->typeCode() == TypeCode::String) {
        return ValueString::cast(value)->text();
    }
    return ValueString::cast(ValueStructure::cast(value)->at(KeyNamerNameField))->text();
}

std::optional<std::string> KeyNamer::smartName(const std::shared_ptr<ValueKey>& key,
                                               const std::shared_ptr<AttachmentGetting>& store) const {
    // name goes by the element type of the key it is given, so the key is first turned into a
    // concept key; otherwise a key of a club would be looked up under the club instead of the
    // concepts of its instance.
    for (const std::shared_ptr<ValueKey>& chainKey : ValueKey::keys(key->toConceptKey())) {
        std::optional<std::string> found = name(chainKey, store);
        // This tests for presence, not for text: an empty name that is stored ends the search and
        // is returned.
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace Zorun
