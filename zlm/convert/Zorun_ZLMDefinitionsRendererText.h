#pragma once

#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendering.h"

#include <memory>
#include <sstream>
#include <string>

namespace Zorun {

class ZLMFunctionPrototype;
class UUId;

// Writes ZLM definitions back as ZLM source text, one item per call, lines ended by a
// line feed. Documentation and runtime ids are written as the configuration says;
// documentation and string defaults are written as stored, without escaping.
class ZLMDefinitionsRendererText final : public ZLMDefinitionsRendering {
    struct Token {};

public:
    // Called by make only.
    ZLMDefinitionsRendererText(Token, std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration);

    // A new renderer with an empty buffer, sharing the configuration.
    static std::shared_ptr<ZLMDefinitionsRendererText> make(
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

private:
    // The documentation between triple quotes and a line end, after the indentation;
    // nothing for an empty text or when the flag is off.
    void documentationBlock(const std::string& documentation, bool shown, const char* indentation = "");
    // " // Runtime ID {<id>}" when runtime ids are shown.
    void runtimeIdComment(const UUId& runtimeId);
    // "<return type> <name>(<type> <parameter>, ...)".
    std::string prototypeText(const ZLMFunctionPrototype& prototype,
                              const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const;
    // The opening line of a pool, its functions (given as prefix, prototype and
    // documentation) and the closing lines.
    template <typename Pool, typename Prefix>
    void renderPool(const std::string& keyword, const Pool& pool,
                    const std::shared_ptr<ZLMDefinitionsInspector>& inspector, const Prefix& prefix);

    const std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration_;
    std::ostringstream text_;
};

}  // namespace Zorun
