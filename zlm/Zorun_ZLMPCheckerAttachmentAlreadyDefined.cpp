#include "Zorun_ZLMPCheckerAttachmentAlreadyDefined.h"

#include <map>
#include <string>

namespace Zorun::ZLMP {

void CheckerAttachmentAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    // The key type is taken as resolved, so "User" and "app::User" written for one
    // concept make the same attachment, as the registry names it.
    std::map<std::string, const antlr4::Token*> firstAttachments;
    for (const auto& attachment : definitions().attachments) {
        const std::string keyType = attachment->resolved_key_type_name
                                        ? attachment->resolved_key_type_name->representation()
                                        : attachment->keyName();
        const std::string key =
            attachment->name_space.name() + "::" + keyType + "." + attachment->representation();
        const auto [entry, inserted] = firstAttachments.emplace(key, attachment->identifier_token);
        if (!inserted) {
            reportAt(report, attachment->identifier_token,
                     "the attachment<K, D> " + attachment->representation() + " where K=" + attachment->keyName() +
                         " is already defined" + locationText(*builder, entry->second));
        }
    }
}

}  // namespace Zorun::ZLMP
