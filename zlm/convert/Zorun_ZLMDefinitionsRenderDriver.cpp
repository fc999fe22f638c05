/*
 * Decides the order in which ZLM definitions are handed to a renderer, so that the types an
 * attachment or a pool needs come before it. For each of them a collector gathers the needed
 * types, renderTypeNames writes those still missing, framed by name space, and then the item
 * itself follows. The set rendered_ lives for the whole rendering and keeps a type from being
 * written twice. The text builds up in the renderer and is fetched once, at the end.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsRenderDriver.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendering.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMNameSpaceDependencies.h"
#include "zlm/model/Zorun_ZLMTypeDependencies.h"

#include <algorithm>
#include <map>
#include <set>

namespace Zorun {

namespace {

// The state of one rendering: what is written where, and which types are written.
class ZLMRenderDriver {
public:
    ZLMRenderDriver(const std::shared_ptr<ZLMDefinitions>& definitions, ZLMDefinitionsRendering& renderer)
        : inspector_(ZLMDefinitionsInspector::make(definitions)),
          nameSpaceOrder_(ZLMNameSpaceDependencies(inspector_).orderedNameSpaces()),
          renderer_(renderer) {}

    const std::shared_ptr<ZLMDefinitionsInspector>& inspector() const noexcept { return inspector_; }

    // A new collector per call, so each attachment or pool gathers its own needs; leaving out what
    // is already written is the task of renderTypeNames.
    ZLMTypeDependencies collector() const { return ZLMTypeDependencies(inspector_); }

    // The types of the collector not written yet, framed by name space.
    void renderTypeNames(ZLMTypeDependencies& collector) {
        // Groups the types by name space while keeping the collector's order within each group.
        std::map<NameSpace, std::vector<TypeName>> byNameSpace;
        for (TypeName& typeName : collector.orderedTypes()) {
            const NameSpace nameSpace = typeName.nameSpace();
            byNameSpace[nameSpace].push_back(std::move(typeName));
        }
        // The output follows nameSpaceOrder_, not the order of the map, and a name space without
        // collected types is passed over.
        for (const NameSpace& nameSpace : nameSpaceOrder_) {
            const auto found = byNameSpace.find(nameSpace);
            if (found == byNameSpace.end()) {
                continue;
            }
            const std::vector<TypeName>& typeNames = found->second;
            // Without this test a group whose types are all written would leave an empty begin and
            // end pair in the output.
            if (std::all_of(typeNames.begin(), typeNames.end(),
                            [this](const TypeName& typeName) { return rendered_.count(typeName) != 0; })) {
                continue;
            }
            renderer_.renderNameSpaceBegin(nameSpace);
            for (const TypeName& typeName : typeNames) {
                // The insertion succeeds only for a new name. If a group holds X and Y and an
                // earlier attachment already brought X, the frame contains Y alone.
                if (rendered_.insert(typeName).second) {
                    renderType(typeName, nameSpace);
                }
            }
            renderer_.renderNameSpaceEnd(nameSpace);
        }
    }

    // The comment, the types the attachment needs, the attachment and an empty line.
    void renderAttachment(const std::shared_ptr<ZLMAttachment>& attachment) {
        ZLMTypeDependencies types = collector();
        types.addType(attachment->key_type);
        types.addType(attachment->document_type);
        // The comment is written even when all the types it announces have already been rendered
        // and nothing follows but the attachment.
        renderer_.renderComment("// Types for " + attachment->identifier());
        renderTypeNames(types);
        renderer_.renderAttachment(attachment, attachment->type_name.nameSpace());
        renderer_.renderNewLine();
    }

    // The types the prototypes of the pool's functions need: return type, then parameters.
    template <typename Functions>
    void renderPrototypeTypes(const Functions& functions) {
        // One collector serves the whole pool, so a type used by several functions is gathered for
        // the pool together.
        ZLMTypeDependencies types = collector();
        for (const auto& function : functions) {
            types.addType(function->prototype->return_type);
            for (const auto& parameter : function->prototype->parameters) {
                types.addType(parameter.second);
            }
        }
        renderTypeNames(types);
    }

private:
    // The first kind that knows the name wins, in the order concept, club, enumeration, structure.
    // A name known to none of them writes nothing.
    void renderType(const TypeName& typeName, const NameSpace& nameSpace) {
        if (const auto conceptItem = inspector_->queryConcept(typeName)) {
            renderer_.renderConcept(conceptItem, nameSpace);
        } else if (const auto club = inspector_->queryClub(typeName)) {
            renderer_.renderClub(club, nameSpace);
        } else if (const auto enumeration = inspector_->queryEnumeration(typeName)) {
            renderer_.renderEnumeration(enumeration, nameSpace);
        } else if (const auto structure = inspector_->queryStructure(typeName)) {
            renderer_.renderStructure(structure, nameSpace);
        }
    }

    // Must stay declared before nameSpaceOrder_: members are initialized in declaration order, and
    // the name space order is computed from the inspector.
    const std::shared_ptr<ZLMDefinitionsInspector> inspector_;
    const std::vector<NameSpace> nameSpaceOrder_;
    // Only a reference; the caller's shared pointer keeps the renderer alive during the call.
    ZLMDefinitionsRendering& renderer_;
    std::set<TypeName> rendered_;
};

// The own type reference of every item of the list, added to the collector.
template <typename Item>
void zlmRenderAddOwnTypes(ZLMTypeDependencies& collector, const std::vector<std::shared_ptr<Item>>& items) {
    for (const auto& item : items) {
        collector.addType(item->type_reference);
    }
}

}  // namespace

// With a list of attachments, only those and the types they need are rendered, in the order given.
// With an empty list everything is: attachments by identifier, then both kinds of pool, then the
// types left over. The definitions and the renderer must not be null.
std::string renderZLMDefinitions(const std::shared_ptr<ZLMDefinitions>& definitions,
                                 const std::shared_ptr<ZLMDefinitionsRenderConfiguration>& configuration,
                                 const std::shared_ptr<ZLMDefinitionsRendering>& renderer,
                                 const std::vector<std::shared_ptr<ZLMAttachment>>& attachments) {
    // The configuration is the renderer's business; it is kept alive for the call.
    const std::shared_ptr<ZLMDefinitionsRenderConfiguration> heldConfiguration = configuration;
    ZLMRenderDriver driver(definitions, *renderer);

    if (!attachments.empty()) {
        for (const auto& attachment : attachments) {
            driver.renderAttachment(attachment);
        }
        return renderer->result();
    }

    // A copy of the list of pointers, so the moves below leave the definitions untouched.
    std::vector<std::shared_ptr<ZLMAttachment>> sorted = definitions->attachments;
    std::vector<std::pair<std::string, std::shared_ptr<ZLMAttachment>>> byIdentifier;
    byIdentifier.reserve(sorted.size());
    for (auto& attachment : sorted) {
        byIdentifier.emplace_back(attachment->identifier(), std::move(attachment));
    }
    // Identifiers are compared by byte, so "Zeta" comes before "alpha"; attachments with equal
    // identifiers keep their list order.
    std::stable_sort(byIdentifier.begin(), byIdentifier.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& entry : byIdentifier) {
        driver.renderAttachment(entry.second);
    }

    // Pools keep their list order, and the types of a pool's prototypes are written before the
    // pool.
    for (const auto& pool : definitions->functionPools) {
        driver.renderPrototypeTypes(pool->functions);
        renderer->renderFunctionPool(pool, driver.inspector());
    }
    for (const auto& pool : definitions->attachmentFunctionPools) {
        driver.renderPrototypeTypes(pool->functions);
        renderer->renderAttachmentFunctionPool(pool, driver.inspector());
    }

    // Every type is added here, but only those not yet written come out. With concepts A and B,
    // and A already brought in by an attachment, this step writes just B.
    ZLMTypeDependencies remaining = driver.collector();
    zlmRenderAddOwnTypes(remaining, definitions->concepts);
    zlmRenderAddOwnTypes(remaining, definitions->clubs);
    zlmRenderAddOwnTypes(remaining, definitions->enumerations);
    zlmRenderAddOwnTypes(remaining, definitions->structures);
    driver.renderTypeNames(remaining);
    return renderer->result();
}

}  // namespace Zorun
