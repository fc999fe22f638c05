#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Zorun {

class Attachment;
class AttachmentGetting;
class DocumentNode;
class Path;
class Value;
class ValueKey;

// Builds the trees of document nodes that show the documents stored for a key: one
// root per document, one node below it for every part of every container. Static
// operations only; every call builds new trees. Errors carry the component
// "Zorun.DocumentBuilder".
class DocumentBuilder {
public:
    DocumentBuilder() = delete;

    // One root per document stored for the key or for one of its parent-concept keys:
    // the levels from the key itself up the is-a chain, at each level the attachments
    // whose key type is the level key's type and that hold a document for it, sorted by
    // identifier. A root is labelled with its attachment's identifier and holds the
    // level key. Empty when nothing is stored. The getter's errors and those of
    // buildNode pass through; GeneralErrors code 2 when the getter returns a null
    // optional.
    static std::vector<std::shared_ptr<DocumentNode>> createDocuments(
        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<AttachmentGetting>& attachmentGetting);

    // The node of the value at the path in the document with its whole subtree; the
    // readonly flag marks it and everything below as not editable in place. Throws
    // PanicErrors code 0 ("buildNode") for a value of a type code above 29, and
    // GeneralErrors code 0 for a path deeper than MaximumNestingDepth steps.
    static std::shared_ptr<DocumentNode> buildNode(const std::shared_ptr<ValueKey>& key,
                                                   const std::shared_ptr<Attachment>& attachment,
                                                   const std::shared_ptr<Value>& document,
                                                   const std::shared_ptr<Path>& path, bool readonly);

    // The rules of the container kinds, called by buildNode for a value of their code.
    static std::shared_ptr<DocumentNode> buildVecNode(const std::shared_ptr<ValueKey>& key,
                                                      const std::shared_ptr<Attachment>& attachment,
                                                      const std::shared_ptr<Value>& document,
                                                      const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildMatNode(const std::shared_ptr<ValueKey>& key,
                                                      const std::shared_ptr<Attachment>& attachment,
                                                      const std::shared_ptr<Value>& document,
                                                      const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildTupleNode(const std::shared_ptr<ValueKey>& key,
                                                        const std::shared_ptr<Attachment>& attachment,
                                                        const std::shared_ptr<Value>& document,
                                                        const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildOptionalNode(const std::shared_ptr<ValueKey>& key,
                                                           const std::shared_ptr<Attachment>& attachment,
                                                           const std::shared_ptr<Value>& document,
                                                           const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildVectorNode(const std::shared_ptr<ValueKey>& key,
                                                         const std::shared_ptr<Attachment>& attachment,
                                                         const std::shared_ptr<Value>& document,
                                                         const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildSetNode(const std::shared_ptr<ValueKey>& key,
                                                      const std::shared_ptr<Attachment>& attachment,
                                                      const std::shared_ptr<Value>& document,
                                                      const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildMapNode(const std::shared_ptr<ValueKey>& key,
                                                      const std::shared_ptr<Attachment>& attachment,
                                                      const std::shared_ptr<Value>& document,
                                                      const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildXArrayNode(const std::shared_ptr<ValueKey>& key,
                                                         const std::shared_ptr<Attachment>& attachment,
                                                         const std::shared_ptr<Value>& document,
                                                         const std::shared_ptr<Path>& path, bool readonly);
    static std::shared_ptr<DocumentNode> buildAnyNode(const std::shared_ptr<ValueKey>& key,
                                                      const std::shared_ptr<Attachment>& attachment,
                                                      const std::shared_ptr<Value>& document,
                                                      const std::shared_ptr<Path>& path, bool readonly);
};

}  // namespace Zorun
