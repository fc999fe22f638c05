#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <memory>
#include <string>

namespace Zorun {

class ZLMAttachment;
class ZLMAttachmentFunctionPool;
class ZLMClub;
class ZLMConcept;
class ZLMDefinitionsInspector;
class ZLMEnumeration;
class ZLMFunctionPool;
class ZLMStructure;

// A writer of one output form of ZLM definitions (text, HTML). The render driver
// decides the order and calls one operation per piece; each appends to the
// renderer's buffer, which only grows.
class ZLMDefinitionsRendering {
public:
    virtual ~ZLMDefinitionsRendering() = default;

    // One comment line; the text is complete, prefix included.
    virtual void renderComment(const std::string& text) = 0;
    // One empty line.
    virtual void renderNewLine() = 0;
    // Opens the frame of a name space.
    virtual void renderNameSpaceBegin(const NameSpace& nameSpace) = 0;
    // Closes the frame opened for the same name space.
    virtual void renderNameSpaceEnd(const NameSpace& nameSpace) = 0;
    // One definition inside the open frame of its name space; type names of that name
    // space are written bare.
    virtual void renderConcept(const std::shared_ptr<ZLMConcept>& conceptItem, const NameSpace& nameSpace) = 0;
    virtual void renderClub(const std::shared_ptr<ZLMClub>& club, const NameSpace& nameSpace) = 0;
    virtual void renderEnumeration(const std::shared_ptr<ZLMEnumeration>& enumeration, const NameSpace& nameSpace) = 0;
    virtual void renderStructure(const std::shared_ptr<ZLMStructure>& structure, const NameSpace& nameSpace) = 0;
    // One attachment, with no frame open; the name space is that of its type name.
    virtual void renderAttachment(const std::shared_ptr<ZLMAttachment>& attachment, const NameSpace& nameSpace) = 0;
    // One pool with its prototypes, parameter types in the inspector's shortest form.
    virtual void renderFunctionPool(const std::shared_ptr<ZLMFunctionPool>& pool,
                                    const std::shared_ptr<ZLMDefinitionsInspector>& inspector) = 0;
    virtual void renderAttachmentFunctionPool(const std::shared_ptr<ZLMAttachmentFunctionPool>& pool,
                                              const std::shared_ptr<ZLMDefinitionsInspector>& inspector) = 0;
    // Everything written so far; the buffer is left unchanged.
    virtual std::string result() = 0;
};

}  // namespace Zorun
