#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Zorun {

class Attachment;
class AttachmentGetting;
class ValueKey;

// Names keys after a stored document. For each key element type (a concept, a club or
// any_concept) it picks one naming attachment: one whose document is a string and whose
// own name is "name", or whose document is a structure with a string field "name"; of
// several, the one with the smallest runtime id. Immutable once made; it keeps no
// reference to the registry. Raises nothing of its own: the store's errors pass through.
class KeyNamer {
    struct Token {};

public:
    using NamingTable = std::unordered_map<UUId, std::shared_ptr<Attachment>>;

    // Called by make only.
    KeyNamer(Token, NamingTable namingTable);

    // The namer of the naming attachments of the registry.
    static std::shared_ptr<KeyNamer> make(const DefinitionsConst& definitions);

    // The name stored for the key under the naming attachment of its key type's element
    // (the instance concept plays no part), or nothing when that element has no naming
    // attachment or the store no document for the key under it.
    std::optional<std::string> name(const std::shared_ptr<ValueKey>& key,
                                     const std::shared_ptr<AttachmentGetting>& store) const;
    // The first name() of the keys of the instance's concept chain, from the root concept
    // down to the instance concept; nothing when none has a name.
    std::optional<std::string> smartName(const std::shared_ptr<ValueKey>& key,
                                         const std::shared_ptr<AttachmentGetting>& store) const;

private:
    const NamingTable namingTable_;
};

}  // namespace Zorun
