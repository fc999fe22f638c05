/*
 * Walks a type-node tree by recursion and hands the type references in it to a visitor.
 * forEachTypeReference tests the form of the node; the helpers take the forms with one element
 * type or a list of types and call back into it for the children.
 */
#include "zlm/parser/Zorun_ZLMPTypeNodeWalk.h"

namespace Zorun::ZLMP {

namespace {
// Returns whether the node has the given form, not whether a reference was found, so the caller
// knows when to stop trying forms.
template <typename Form>
bool walkOfElement(const std::shared_ptr<Node>& type, const std::function<void(const NodeTypeReference&)>& visitor) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    if (form) {
        forEachTypeReference(form->element_type, visitor);
    }
    return form != nullptr;
}

template <typename Form>
bool walkOfTypes(const std::shared_ptr<Node>& type, const std::function<void(const NodeTypeReference&)>& visitor) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    if (form) {
        for (const auto& element : form->types) {
            forEachTypeReference(element, visitor);
        }
    }
    return form != nullptr;
}
}  // namespace

void forEachTypeReference(const std::shared_ptr<Node>& type,
                          const std::function<void(const NodeTypeReference&)>& visitor) {
    if (!type) {
        return;
    }
    if (const auto reference = std::dynamic_pointer_cast<NodeTypeReference>(type)) {
        visitor(*reference);
        return;
    }
    if (const auto map = std::dynamic_pointer_cast<NodeTypeMap>(type)) {
        forEachTypeReference(map->key_type, visitor);
        forEachTypeReference(map->element_type, visitor);
        return;
    }
    // Only the short-circuit of || matters here: the first form that matches ends the chain, and a
    // node that matches none is passed over.
    walkOfTypes<NodeTypeTuple>(type, visitor) || walkOfTypes<NodeTypeVariant>(type, visitor) ||
        walkOfElement<NodeTypeOptional>(type, visitor) || walkOfElement<NodeTypeVector>(type, visitor) ||
        walkOfElement<NodeTypeSet>(type, visitor) || walkOfElement<NodeTypeXArray>(type, visitor);
}

}  // namespace Zorun::ZLMP
