/*
 * Builds one HTML text from ZLM definitions: the render methods append to stream_ in the order
 * they are called, and result hands out what has gathered so far. Type expressions go through
 * zlmHtmlType, which walks the tree of types and leaves the naming of user types to its caller;
 * default values go through convertLiteral. Both return strings and touch no renderer state. A
 * type's id and the links to it are built from the same full type name, which lets a link land on
 * its definition. renderNameSpaceBegin leaves a div open that renderNameSpaceEnd closes, so the
 * two must be called in pairs.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsRendererHtml.h"

#include "core/html/Zorun_Html.h"
#include "core/types/Zorun_Keywords.h"
#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMErrors.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <functional>

namespace Zorun {

namespace {

const std::string ZLMHtmlComponent = "Zorun.ZLMDefinitionsRendererHtml";

using ZLMHtmlShortName = std::function<std::string(const TypeName&)>;

// "<keyword>&lt;<parts joined by separator>&gt;".
std::string zlmHtmlComposite(const std::string& keyword, const std::vector<std::string>& parts) {
    std::string text = Html::zorunType(keyword) + Html::lessThan();
    // The separator goes before each part but the first, so an empty list gives the two brackets
    // alone. Parts are inserted as they come and must be finished HTML already: escaping them here
    // would spoil the spans and links they carry.
    for (std::size_t index = 0; index < parts.size(); ++index) {
        text += (index == 0 ? "" : Html::separator()) + parts[index];
    }
    return text + Html::greaterThan();
}

// The HTML of a type expression, user types named by shortName; context names the
// public operation in the error.
std::string zlmHtmlType(const std::shared_ptr<ZLMType>& type, const ZLMHtmlShortName& shortName,
                        const std::string& context) {
    // Inner types are converted by recursion with the same shortName and context, so names keep
    // one form at any depth and an error deep inside still names the public operation. A map from
    // a primitive to a vector of a structure makes three inner calls: the key, the vector and,
    // within the vector, the structure.
    const auto part = [&](const std::shared_ptr<ZLMType>& member) { return zlmHtmlType(member, shortName, context); };
    const auto parts = [&](const std::vector<std::shared_ptr<ZLMType>>& members) {
        std::vector<std::string> texts;
        for (const auto& member : members) {
            texts.push_back(part(member));
        }
        return texts;
    };
    // A null type stays null through the casts below, matches no branch and ends at the throw,
    // where it is reported as "null".
    const ZLMType* const expression = type.get();
    if (const auto* reference = dynamic_cast<const ZLMTypeReference*>(expression)) {
        // Built-in names are coloured but not linked, as no render method writes an anchor for
        // them. The default takes any other domain, so a domain added later becomes a link unless
        // it gets a case here.
        switch (reference->domain) {
            case ZLMTypeReferenceDomain::Any:
            case ZLMTypeReferenceDomain::Primitive:
            case ZLMTypeReferenceDomain::AnyConcept: return Html::zorunType(Html::escape(reference->type_name.name()));
            // The first argument is the link's target and must stay the full representation that
            // the render methods use as the div's id; the second is only the visible name and may
            // be shortened.
            default: return Html::linkToType(reference->type_name.representation(), shortName(reference->type_name));
        }
    }
    // The size is a plain number, not a type, so it is formatted here and does not pass through
    // the recursion.
    if (const auto* vec = dynamic_cast<const ZLMTypeVec*>(expression)) {
        return zlmHtmlComposite(Keywords::Vec, {part(vec->element_type), Html::unsignedNumber(vec->size)});
    }
    if (const auto* mat = dynamic_cast<const ZLMTypeMat*>(expression)) {
        // Columns come before rows: a matrix of 4 columns and 3 rows gives the element type, then
        // 4, then 3.
        return zlmHtmlComposite(Keywords::Mat, {part(mat->element_type), Html::unsignedNumber(mat->columns),
                                                Html::unsignedNumber(mat->rows)});
    }
    if (const auto* tuple = dynamic_cast<const ZLMTypeTuple*>(expression)) {
        return zlmHtmlComposite(Keywords::Tuple, parts(tuple->types));
    }
    if (const auto* optional = dynamic_cast<const ZLMTypeOptional*>(expression)) {
        return zlmHtmlComposite(Keywords::Optional, {part(optional->element_type)});
    }
    if (const auto* vector = dynamic_cast<const ZLMTypeVector*>(expression)) {
        return zlmHtmlComposite(Keywords::Vector, {part(vector->element_type)});
    }
    if (const auto* set = dynamic_cast<const ZLMTypeSet*>(expression)) {
        return zlmHtmlComposite(Keywords::Set, {part(set->element_type)});
    }
    if (const auto* map = dynamic_cast<const ZLMTypeMap*>(expression)) {
        return zlmHtmlComposite(Keywords::Map, {part(map->key_type), part(map->element_type)});
    }
    if (const auto* xarray = dynamic_cast<const ZLMTypeXArray*>(expression)) {
        return zlmHtmlComposite(Keywords::XArray, {part(xarray->element_type)});
    }
    if (const auto* variant = dynamic_cast<const ZLMTypeVariant*>(expression)) {
        return zlmHtmlComposite(Keywords::Variant, parts(variant->types));
    }
    if (const auto* key = dynamic_cast<const ZLMTypeKey*>(expression)) {
        return zlmHtmlComposite(Keywords::Key, {part(key->element_type)});
    }
    // Reached by a null type or a class without a branch above. A new ZLMType class needs its own
    // branch before this line, or rendering any definition that uses it throws.
    throw ZLMErrors::unhandledType(ZLMHtmlComponent, context, type ? type->representation() : "null");
}

}  // namespace

// Public because std::make_shared constructs the object from outside the class; outside code
// cannot name the private Token type. The configuration is stored unchecked and read through the
// pointer at each use, so it must not be null.
ZLMDefinitionsRendererHtml::ZLMDefinitionsRendererHtml(Token,
                                                       std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration)
    : configuration_(std::move(configuration)) {}

std::shared_ptr<ZLMDefinitionsRendererHtml> ZLMDefinitionsRendererHtml::make(
    std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration) {
    return std::make_shared<ZLMDefinitionsRendererHtml>(Token{}, std::move(configuration));
}

// The lambda keeps nameSpace by reference, which is enough because zlmHtmlType has finished with
// it before this call returns.
std::string ZLMDefinitionsRendererHtml::convertTypeIn(const NameSpace& nameSpace, const std::shared_ptr<ZLMType>& type) {
    return zlmHtmlType(type, [&nameSpace](const TypeName& typeName) { return typeName.representation(nameSpace); },
                       "convertTypeIn");
}

std::string ZLMDefinitionsRendererHtml::convertType(const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                                                    const std::shared_ptr<ZLMType>& type) {
    // The inspector is used only when the expression holds a linked type; an expression of
    // built-in types alone never touches it.
    return zlmHtmlType(type, [&inspector](const TypeName& typeName) { return inspector->representation(typeName); },
                       "convertType");
}

std::string ZLMDefinitionsRendererHtml::convertLiteral(const std::shared_ptr<ZLMLiteral>& literal) {
    // A null literal fails this cast and the list cast below, and so ends at the throw.
    if (const auto* value = dynamic_cast<const ZLMLiteralValue*>(literal.get())) {
        switch (value->domain) {
            // An absent value gives empty text. renderStructure tests for this domain before it
            // writes the equals sign, which would otherwise stand there with nothing after it.
            case ZLMLiteralDomain::None: return "";
            case ZLMLiteralDomain::Boolean: return Html::boolean(Html::escape(value->value));
            case ZLMLiteralDomain::Integer:
            case ZLMLiteralDomain::Float:
            case ZLMLiteralDomain::Double: return Html::number(Html::escape(value->value));
            // Strings and enumeration cases are written from representation(), the other domains
            // from the stored value text; both forms are escaped before they are wrapped.
            case ZLMLiteralDomain::String: return Html::string(Html::escape(value->representation()));
            case ZLMLiteralDomain::UUId: return Html::uuidValue(Html::escape(value->value));
            case ZLMLiteralDomain::EnumerationCase: return Html::escape(value->representation());
        }
        // Reached only if the domain holds a value outside the cases above.
        return "";
    }
    if (const auto* list = dynamic_cast<const ZLMLiteralList*>(literal.get())) {
        std::string text = Html::braceOpen();
        for (std::size_t index = 0; index < list->members.size(); ++index) {
            // Members are converted by recursion, so lists may nest: a list of 1 and an inner list
            // of 2 and 3 reads {1, {2, 3}}. An empty list gives just the two braces.
            text += (index == 0 ? "" : ", ") + convertLiteral(list->members[index]);
        }
        return text + Html::braceClose();
    }
    throw ZLMErrors::unhandledLiteral(ZLMHtmlComponent, "convertLiteral", literal ? literal->representation() : "null");
}

void ZLMDefinitionsRendererHtml::documentationBlock(const std::string& documentation) {
    if (configuration_->showDocumentation && !documentation.empty()) {
        stream_ << Html::documentation(documentation, "");
    }
}

// Returned and not streamed, so that callers can place it in the middle of an output chain, after
// the semicolon or opening brace and before the line ends. The leading space is part of the
// result, so with the ids switched off nothing is left behind.
std::string ZLMDefinitionsRendererHtml::runtimeIdComment(const UUId& runtimeId) const {
    if (!configuration_->showRuntimeId) {
        return "";
    }
    return Html::nbsp() + Html::span("clr_comment", "// Runtime ID " + runtimeId.representation());
}

void ZLMDefinitionsRendererHtml::renderComment(const std::string& text) {
    // The text is escaped but gets no comment marker; a caller that wants "//" must pass it.
    stream_ << Html::divBeginWithClass("clr_comment") << Html::escape(text) << Html::divEnd() << '\n';
}

void ZLMDefinitionsRendererHtml::renderNewLine() { stream_ << Html::emptyLine(); }

void ZLMDefinitionsRendererHtml::renderNameSpaceBegin(const NameSpace& nameSpace) {
    // The div opened here stays open, so that the items rendered next are nested in it until
    // renderNameSpaceEnd closes it.
    stream_ << Html::divBeginWithClass("definition") << Html::keyword(Keywords::NameSpace) << Html::nbsp()
            << Html::userType(Html::escape(nameSpace.name())) << Html::nbsp() << Html::uuid(nameSpace.uuid().toString())
            << Html::nbsp() << Html::braceOpen() << '\n';
}

void ZLMDefinitionsRendererHtml::renderNameSpaceEnd(const NameSpace& nameSpace) {
    stream_ << '\n' << Html::braceClose() << ';' << Html::span("clr_comment", "&nbsp;// ns " + Html::escape(nameSpace.name()))
            << Html::divEnd() << Html::emptyLine();
}

void ZLMDefinitionsRendererHtml::renderConcept(const std::shared_ptr<ZLMConcept>& conceptItem,
                                               const NameSpace& nameSpace) {
    // Written before the anchored div opens, so the documentation stands above the element that
    // links jump to, not inside it.
    documentationBlock(conceptItem->documentation);
    stream_ << Html::divBeginWithClassAndId("definition", conceptItem->type_name.representation())
            << Html::keyword(Keywords::Concept) << Html::nbsp() << Html::userType(Html::escape(conceptItem->type_name.name()));
    // A concept without a parent skips this part and ends right after its name.
    if (conceptItem->parent) {
        const TypeName& parent = conceptItem->parent->type_name;
        stream_ << Html::nbsp() << Html::keyword(Keywords::IsA) << Html::nbsp()
                << Html::linkToType(parent.representation(), parent.representation(nameSpace));
    }
    stream_ << ';' << runtimeIdComment(conceptItem->runtime_id) << Html::divEnd() << '\n';
}

void ZLMDefinitionsRendererHtml::renderClub(const std::shared_ptr<ZLMClub>& club, const NameSpace& nameSpace) {
    documentationBlock(club->documentation);
    stream_ << Html::divBeginWithClassAndId("definition", club->type_name.representation())
            << Html::keyword(Keywords::Club) << Html::nbsp() << Html::userType(Html::escape(club->type_name.name())) << Html::nbsp()
            << ';' << runtimeIdComment(club->runtime_id) << Html::divEnd() << '\n';
    // The club's own div is already closed: each membership is a separate line with its own div,
    // in the stored order, repeating the club's name and linking to the member.
    for (const auto& member : club->members) {
        const TypeName& memberName = member->type_name;
        stream_ << Html::divBegin() << Html::keyword(Keywords::Membership) << Html::nbsp()
                << Html::userType(Html::escape(club->type_name.representation(nameSpace))) << Html::nbsp()
                << Html::linkToType(memberName.representation(), memberName.representation(nameSpace)) << ';'
                << Html::divEnd() << '\n';
    }
    // The empty line sets off the membership lines from the next item; a club without members has
    // none to set off.
    if (!club->members.empty()) {
        stream_ << Html::emptyLine();
    }
}

void ZLMDefinitionsRendererHtml::renderEnumeration(const std::shared_ptr<ZLMEnumeration>& enumeration,
                                                   const NameSpace&) {
    documentationBlock(enumeration->documentation);
    stream_ << Html::divBeginWithClassAndId("definition", enumeration->type_name.representation())
            << Html::keyword(Keywords::Enum) << Html::nbsp() << Html::userType(Html::escape(enumeration->type_name.name()))
            << Html::braceOpen() << runtimeIdComment(enumeration->runtime_id) << '\n';
    const auto& cases = enumeration->members;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Case documentation belongs to the enumeration's text: always shown.
        if (!cases[index]->documentation.empty()) {
            stream_ << Html::documentation(cases[index]->documentation, "indented");
        }
        // Every case but the last takes a comma: with three cases, indexes 0 and 1 do and index 2
        // does not. Comparing index + 1 with the size avoids subtracting from an unsigned size.
        stream_ << Html::divBeginWithClass("indented") << Html::emptySpan() << Html::escape(cases[index]->name)
                << (index + 1 < cases.size() ? "," : "") << Html::divEnd() << '\n';
    }
    stream_ << Html::braceClose() << ";\n" << Html::divEnd() << '\n';
}

void ZLMDefinitionsRendererHtml::renderStructure(const std::shared_ptr<ZLMStructure>& structure,
                                                 const NameSpace& nameSpace) {
    documentationBlock(structure->documentation);
    stream_ << Html::divBeginWithClassAndId("definition", structure->type_name.representation())
            << Html::keyword(Keywords::Struct) << Html::nbsp() << Html::userType(Html::escape(structure->type_name.name()))
            << Html::braceOpen() << runtimeIdComment(structure->runtime_id) << '\n';
    for (const auto& field : structure->fields) {
        // Field documentation follows the configuration, unlike the case documentation in
        // renderEnumeration.
        if (configuration_->showDocumentation && !field->documentation.empty()) {
            stream_ << Html::documentation(field->documentation, "indented");
        }
        stream_ << Html::divBeginWithClass("indented") << convertTypeIn(nameSpace, field->type) << Html::nbsp()
                << Html::key(field->name);
        // A default is written unless the pointer is null or it is a literal value of domain None.
        // A literal list makes this cast give null, which counts as a real default, so even an
        // empty list is written, as a pair of braces.
        const auto* value = dynamic_cast<const ZLMLiteralValue*>(field->default_value.get());
        if (field->default_value && !(value != nullptr && value->domain == ZLMLiteralDomain::None)) {
            stream_ << Html::nbsp() << Html::operatorSpan("=") << Html::nbsp() << convertLiteral(field->default_value);
        }
        stream_ << ';' << Html::divEnd() << '\n';
    }
    stream_ << Html::braceClose() << ";\n" << Html::divEnd() << '\n';
}

void ZLMDefinitionsRendererHtml::renderAttachment(const std::shared_ptr<ZLMAttachment>& attachment,
                                                  const NameSpace& nameSpace) {
    // Each attachment carries its own name space frame, so renderNameSpaceBegin and
    // renderNameSpaceEnd are not needed around it. Two divs of class "definition" are nested: the
    // outer is the frame, the inner is the attachment with its anchor. Both are closed at the end
    // of the chain below, and the divs must stay balanced when this is changed.
    stream_ << Html::divBeginWithClass("clr_comment") << "// Definition " << Html::divEnd() << '\n'
            << Html::divBeginWithClass("definition") << Html::keyword(Keywords::NameSpace) << Html::nbsp()
            << Html::escape(nameSpace.name()) << Html::nbsp()
            << Html::uuid(attachment->type_name.nameSpace().uuid().toString())
            << Html::nbsp() << Html::braceOpen();
    documentationBlock(attachment->documentation);
    // The id is the attachment's identifier, not its type name as for the other definitions.
    stream_ << Html::divBeginWithClassAndId("definition", attachment->identifier())
            << Html::keyword(Keywords::Attachment) << Html::lessThan()
            << convertTypeIn(nameSpace, attachment->key_type) << Html::separator()
            << convertTypeIn(nameSpace, attachment->document_type) << Html::greaterThan() << Html::nbsp()
            << Html::escape(attachment->type_name.name()) << Html::nbsp() << ';' << runtimeIdComment(attachment->runtime_id)
            << Html::divEnd() << '\n'
            << '\n' << Html::braceClose() << ';' << Html::divEnd() << '\n';
}

std::string ZLMDefinitionsRendererHtml::prototypeText(const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                                                      const ZLMFunctionPrototype& prototype) const {
    // Types are named through the inspector because a pool, unlike a structure or concept, is
    // rendered without a name space to shorten names against. A function without parameters gives
    // an empty pair of parentheses.
    std::string text = convertType(inspector, prototype.return_type) + Html::nbsp() + Html::escape(prototype.name) +
                       Html::parenthesisOpen();
    for (std::size_t index = 0; index < prototype.parameters.size(); ++index) {
        const auto& [name, type] = prototype.parameters[index];
        text += convertType(inspector, type) + Html::nbsp() + Html::escape(name);
        if (index + 1 < prototype.parameters.size()) {
            text += Html::separator();
        }
    }
    return text + Html::parenthesisClose();
}

// Shared body of both pool methods. Pool may be any class with documentation, uuid, name and
// functions; prefix receives each function and returns the HTML to put before its prototype. Being
// a template defined here, it can only be instantiated from this source file.
template <typename Pool, typename Prefix>
void ZLMDefinitionsRendererHtml::renderPool(const std::string& keyword, const Pool& pool,
                                            const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                                            const Prefix& prefix) {
    documentationBlock(pool.documentation);
    const std::string uuidText = pool.uuid.toString();
    // Pools are anchored by their uuid text, the same text that is shown after the name.
    stream_ << Html::divBeginWithClassAndId("definition", uuidText) << Html::keyword(keyword) << Html::nbsp()
            << Html::escape(pool.name) << Html::nbsp() << Html::uuid(uuidText) << Html::nbsp() << Html::braceOpen();
    for (const auto& function : pool.functions) {
        stream_ << Html::divBegin();
        // Function documentation is written inside the function's div, where that of the pool
        // itself comes before the pool's div.
        documentationBlock(function->documentation);
        stream_ << prefix(*function) << prototypeText(inspector, *function->prototype) << ';' << Html::divEnd();
    }
    stream_ << Html::braceClose() << ';' << Html::divEnd() << '\n';
}

void ZLMDefinitionsRendererHtml::renderFunctionPool(const std::shared_ptr<ZLMFunctionPool>& pool,
                                                    const std::shared_ptr<ZLMDefinitionsInspector>& inspector) {
    renderPool(Keywords::FunctionPool, *pool, inspector, [](const ZLMFunction&) { return std::string(); });
}

void ZLMDefinitionsRendererHtml::renderAttachmentFunctionPool(
    const std::shared_ptr<ZLMAttachmentFunctionPool>& pool, const std::shared_ptr<ZLMDefinitionsInspector>& inspector) {
    // Only functions of attachment pools carry isMutable, hence the prefix passed in; for the
    // others it is empty and the line starts with the return type.
    renderPool(Keywords::AttachmentFunctionPool, *pool, inspector, [](const ZLMAttachmentFunction& function) {
        return function.isMutable ? Html::keyword(Keywords::Mutable) + Html::nbsp() : std::string();
    });
}

// Returns a copy and leaves the stream as it is: rendering may go on afterwards, and a later call
// returns the earlier text again with the additions.
std::string ZLMDefinitionsRendererHtml::result() { return stream_.str(); }

}  // namespace Zorun
