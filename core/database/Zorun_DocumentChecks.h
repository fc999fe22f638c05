#pragma once

#include <memory>
#include <string>

namespace Zorun {

class Attachment;
class Definitions;
class Value;
class ValueKey;

// The checks of a document operation of a database driver, in this order, each error
// with the driver's component and the operation's name: a null attachment, key or
// (when one is given) value, "Unexpected null value"; the attachment registered in the
// definitions (TypeErrors code 85); the key of the attachment's key type and the value
// of its document type (code 110); a key whose instance id is valid (KeyErrors code 10).
void checkDocumentArguments(const std::string& component, const std::string& operation,
                            const Definitions& definitions, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>* value);

}  // namespace Zorun
