#include "zlm/checks/Zorun_ZLMPCheckerAttachmentAlreadyDefined.h"

namespace Zorun::ZLMP {

void CheckerAttachmentAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    // The key type is taken as resolved, so "User" and "app::User" written for one
    // concept make the same attachment, as the registry names it.
    FirstDefinitionTokens firstAttachments;
    for (const auto& attachment : definitions().attachments) {
        const std::string keyType = attachment->resolved_key_type_name
                                        ? attachment->resolved_key_type_name->representation()
                                        : attachment->keyName();
        keepFirstOrReport(
            firstAttachments, attachment->name_space.name() + "::" + keyType + "." + attachment->representation(),
            attachment->identifier_token,
            [&] {
                return "the attachment<K, D> " + attachment->representation() + " where K=" + attachment->keyName() +
                       " is already defined";
            },
            *builder, report);
    }
}

}  // namespace Zorun::ZLMP
