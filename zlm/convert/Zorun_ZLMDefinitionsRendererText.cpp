/*
 * Writes ZLM definitions back as plain ZLM source by appending to text_ in the order the render
 * methods are called; result returns what has gathered so far. The model's own representation
 * methods spell types and default values, relative to the name space being written, so this code
 * adds only keywords, punctuation, documentation and line breaks. Items end with a blank line,
 * which lets them follow one another without the caller adding any. renderNameSpaceBegin and
 * renderNameSpaceEnd write the two halves of one frame and must be called in pairs, while
 * renderAttachment writes a whole frame by itself.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsRendererText.h"

#include "core/types/Zorun_Keywords.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"

namespace Zorun {

namespace {

// Put before structure fields, enumeration cases and their documentation.
const char* const ZLMTextIndentation = "  ";
const std::string ZLMTextTripleQuote = "\"\"\"";

}  // namespace

// The configuration is kept unchecked and read at each use, so it must not be null; a flag changed
// on it later affects the items rendered from then on.
ZLMDefinitionsRendererText::ZLMDefinitionsRendererText(Token,
                                                       std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration)
    : configuration_(std::move(configuration)) {}

std::shared_ptr<ZLMDefinitionsRendererText> ZLMDefinitionsRendererText::make(
    std::shared_ptr<ZLMDefinitionsRenderConfiguration> configuration) {
    return std::make_shared<ZLMDefinitionsRendererText>(Token{}, std::move(configuration));
}

// The caller decides through shown whether the configuration applies, since enumeration cases are
// documented regardless of it. Empty documentation writes nothing, not even a pair of quotes. Only
// the first line of a longer text is indented.
void ZLMDefinitionsRendererText::documentationBlock(const std::string& documentation, bool shown,
                                                    const char* indentation) {
    if (shown && !documentation.empty()) {
        text_ << indentation << ZLMTextTripleQuote << documentation << ZLMTextTripleQuote << '\n';
    }
}

// Adds a line comment without ending the line. Callers must write the code of that line first and
// a line break right after, or the following code would become part of the comment.
void ZLMDefinitionsRendererText::runtimeIdComment(const UUId& runtimeId) {
    if (configuration_->showRuntimeId) {
        text_ << " // Runtime ID " << runtimeId.representation();
    }
}

// The text is written as given, without a comment marker, so the caller supplies its own "//".
void ZLMDefinitionsRendererText::renderComment(const std::string& text) { text_ << text << '\n'; }

void ZLMDefinitionsRendererText::renderNewLine() { text_ << '\n'; }

void ZLMDefinitionsRendererText::renderNameSpaceBegin(const NameSpace& nameSpace) {
    text_ << Keywords::NameSpace << ' ' << nameSpace.name() << ' ' << nameSpace.uuid().representation() << " {\n\n";
}

void ZLMDefinitionsRendererText::renderNameSpaceEnd(const NameSpace& nameSpace) {
    text_ << "}; // ns " << nameSpace.name() << "\n\n";
}

void ZLMDefinitionsRendererText::renderConcept(const std::shared_ptr<ZLMConcept>& conceptItem,
                                               const NameSpace& nameSpace) {
    documentationBlock(conceptItem->documentation, configuration_->showDocumentation);
    text_ << Keywords::Concept << ' ' << conceptItem->type_name.name();
    // Only a concept with a parent gets the parent clause, the parent being named relative to the
    // current name space.
    if (conceptItem->parent) {
        text_ << ' ' << Keywords::IsA << ' ' << conceptItem->parent->representation(nameSpace);
    }
    text_ << ';';
    runtimeIdComment(conceptItem->runtime_id);
    text_ << "\n\n";
}

void ZLMDefinitionsRendererText::renderClub(const std::shared_ptr<ZLMClub>& club, const NameSpace& nameSpace) {
    documentationBlock(club->documentation, configuration_->showDocumentation);
    text_ << Keywords::Club << ' ' << club->type_name.name() << ';';
    runtimeIdComment(club->runtime_id);
    text_ << '\n';
    // Computed once, as it is repeated on every membership line.
    const std::string clubName = club->type_name.representation(nameSpace);
    for (const auto& member : club->members) {
        text_ << Keywords::Membership << ' ' << clubName << ' ' << member->representation(nameSpace) << ";\n";
    }
    // Closes the item with a blank line even when the club has no members.
    text_ << '\n';
}

void ZLMDefinitionsRendererText::renderEnumeration(const std::shared_ptr<ZLMEnumeration>& enumeration,
                                                   const NameSpace&) {
    documentationBlock(enumeration->documentation, configuration_->showDocumentation);
    text_ << Keywords::Enum << ' ' << enumeration->type_name.name() << " {";
    runtimeIdComment(enumeration->runtime_id);
    text_ << '\n';
    const auto& cases = enumeration->members;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Case documentation is part of the enumeration's text: always written.
        documentationBlock(cases[index]->documentation, true, ZLMTextIndentation);
        // The comma follows every case but the last: for cases A, B and C the lines read "A,",
        // "B," and "C". An enumeration without cases leaves just the opening and closing lines.
        text_ << ZLMTextIndentation << cases[index]->name << (index + 1 < cases.size() ? "," : "") << '\n';
    }
    text_ << "};\n\n";
}

void ZLMDefinitionsRendererText::renderStructure(const std::shared_ptr<ZLMStructure>& structure,
                                                 const NameSpace& nameSpace) {
    documentationBlock(structure->documentation, configuration_->showDocumentation);
    text_ << Keywords::Struct << ' ' << structure->type_name.name() << " {";
    runtimeIdComment(structure->runtime_id);
    text_ << '\n';
    for (const auto& field : structure->fields) {
        documentationBlock(field->documentation, configuration_->showDocumentation, ZLMTextIndentation);
        text_ << ZLMTextIndentation << field->type->representation(nameSpace) << ' ' << field->name;
        // The cast tells an absent value from a real one. A null default or a literal value of
        // domain None writes no equals sign; a literal of another class makes the cast null and is
        // written.
        const auto* value = dynamic_cast<const ZLMLiteralValue*>(field->default_value.get());
        if (field->default_value && !(value != nullptr && value->domain == ZLMLiteralDomain::None)) {
            text_ << " = " << field->default_value->representation();
        }
        text_ << ";\n";
    }
    text_ << "};\n\n";
}

void ZLMDefinitionsRendererText::renderAttachment(const std::shared_ptr<ZLMAttachment>& attachment,
                                                  const NameSpace& nameSpace) {
    text_ << "// Definition \n";
    // The frame is opened through renderNameSpaceBegin but closed by the last line of this method,
    // without the name comment that renderNameSpaceEnd adds. Calling renderNameSpaceEnd as well
    // would close it twice.
    renderNameSpaceBegin(nameSpace);
    documentationBlock(attachment->documentation, configuration_->showDocumentation);
    text_ << Keywords::Attachment << '<' << attachment->key_type->representation(nameSpace) << ", "
          << attachment->document_type->representation(nameSpace) << "> " << attachment->type_name.name() << ';';
    runtimeIdComment(attachment->runtime_id);
    text_ << "\n\n};\n\n";
}

std::string ZLMDefinitionsRendererText::prototypeText(const ZLMFunctionPrototype& prototype,
                                                      const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const {
    std::string text = prototype.return_type->representation() + ' ' + prototype.name + '(';
    // Starts empty and becomes a comma after the first parameter, so parameters a and b are split
    // by one comma and an empty list gives "()".
    const char* separator = "";
    for (const auto& [name, type] : prototype.parameters) {
        text += separator + type->representation(inspector) + ' ' + name;
        separator = ", ";
    }
    return text + ')';
}

// Common to both pool kinds, which need only share the members documentation, name, uuid and
// functions. The prefix is called for each function and its text goes right before the prototype,
// after the documentation.
template <typename Pool, typename Prefix>
void ZLMDefinitionsRendererText::renderPool(const std::string& keyword, const Pool& pool,
                                            const std::shared_ptr<ZLMDefinitionsInspector>& inspector,
                                            const Prefix& prefix) {
    documentationBlock(pool.documentation, configuration_->showDocumentation);
    text_ << keyword << ' ' << pool.name << ' ' << pool.uuid.representation() << " {\n\n";
    for (const auto& function : pool.functions) {
        documentationBlock(function->documentation, configuration_->showDocumentation);
        text_ << prefix(*function) << prototypeText(*function->prototype, inspector) << ";\n\n";
    }
    text_ << "};\n\n";
}

void ZLMDefinitionsRendererText::renderFunctionPool(const std::shared_ptr<ZLMFunctionPool>& pool,
                                                    const std::shared_ptr<ZLMDefinitionsInspector>& inspector) {
    renderPool(Keywords::FunctionPool, *pool, inspector, [](const ZLMFunction&) { return std::string(); });
}

void ZLMDefinitionsRendererText::renderAttachmentFunctionPool(
    const std::shared_ptr<ZLMAttachmentFunctionPool>& pool, const std::shared_ptr<ZLMDefinitionsInspector>& inspector) {
    // Mutable functions get the keyword and a space; for the others the prefix is empty.
    renderPool(Keywords::AttachmentFunctionPool, *pool, inspector, [](const ZLMAttachmentFunction& function) {
        return function.isMutable ? Keywords::Mutable + ' ' : std::string();
    });
}

// Copies the text without clearing it, so a second call returns the same text plus whatever was
// rendered in between.
std::string ZLMDefinitionsRendererText::result() { return text_.str(); }

}  // namespace Zorun
