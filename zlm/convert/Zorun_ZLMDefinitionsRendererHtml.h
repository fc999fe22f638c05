#pragma once

#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendering.h"

#include <memory>
#include <sstream>
#include <string>

namespace Zorun {

class UUId;
class ZLMFunctionPrototype;
class ZLMLiteral;
class ZLMType;

// Writes ZLM definitions as an HTML fragment styled by the colour theme's classes:
// one div of class "definition" per item, anchored by its name, every user type a link
// to its anchor. Documentation and runtime ids as the configuration says.
class ZLMDefinitionsRendererHtml final : public ZLMDefinitionsRendering {
    struct Token {};

public:
    // Called by make only.
    ZLMDefinitionsRendererHtml(Token, std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration);

    // A new renderer with an empty text, sharing the configuration.
    static std::shared_ptr<ZLMDefinitionsRendererHtml> make(
        std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration);

    void renderComment(const std::string& text) override;
    void renderNewLine() override;
    void renderNameSpaceBegin(const NameSpace& nameSpace) override;
    void renderNameSpaceEnd(const NameSpace& nameSpace) override;
    void renderConcept(const std::shared_ptr<ZLMConcept>& conceptItem, const NameSpace& nameSpace) override;
    void renderClub(const std::shared_ptr<ZLMClub>& club, const NameSpace& nameSpace) override;
    void renderEnumeration(const std::shared_ptr<ZLMEnumeration>& enumeration, const NameSpace& nameSpace) override;
    void renderStructure(const std::shared_ptr<ZLMStructure>& structure, const NameSpace& nameSpace) override;
    void renderAttachment(const std::shared_ptr<ZLMAttachment>& attachment, const NameSpace& nameSpace) override;
    void renderFunctionPool(const std::shared_ptr<ZLMFunctionPool>& pool,
                            const std::shared_ptr<ZLMDefinitionsInspector>& inspector) override;
    void renderAttachmentFunctionPool(const std::shared_ptr<ZLMAttachmentFunctionPool>& pool,
                                      const std::shared_ptr<ZLMDefinitionsInspector>& inspector) override;
    std::string result() override;

    // The HTML of a type expression, user types linked and named relative to the name
    // space. ZLMErrors code 0 "Unhandled type <type> [convertTypeIn]." for an unknown class.
    static std::string convertTypeIn(const NameSpace& nameSpace, const std::shared_ptr<ZLMType>& type);
    // The same, user types named in the inspector's shortest form; "[convertType]".
    static std::string convertType(const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                                   const std::shared_ptr<ZLMType>& type);
    // The HTML of a default value; ZLMErrors code 20 "Unhandled literal for <literal>
    // [convertLiteral]." for a literal of an unknown class.
    static std::string convertLiteral(const std::shared_ptr<ZLMLiteral>& literal);

private:
    void documentationBlock(const std::string& documentation);
    std::string runtimeIdComment(const UUId& runtimeId) const;
    std::string prototypeText(const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                              const ZLMFunctionPrototype& prototype) const;
    template <typename Pool, typename Prefix>
    void renderPool(const std::string& keyword, const Pool& pool,
                    const std::shared_ptr<ZLMDefinitionsInspector>& inspector, const Prefix& prefix);

    const std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration_;
    std::ostringstream stream_;
};

}  // namespace Zorun
