/*
 * Turns a type into one line of HTML by walking it recursively and choosing the form from its type
 * code. The public entry starts the private overload at depth 1, and each member type is rendered
 * one level deeper, with the depth checked before the type is looked at. Built-in types with
 * parameters wrap the HTML of their members in angle brackets, while user types end the walk with
 * their name. The resulting strings are joined from the inside out, and no state is kept between
 * calls.
 */
#include "core/html/Zorun_HtmlTypeRenderer.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_NestingDepth.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

#include <vector>

namespace Zorun {

namespace {

const std::string HtmlTypeRendererComponent = "Zorun.HtmlTypeRenderer";

// builtin(keyword) < inner >.
std::string htmlTypeWithParameters(const std::string& keyword, const std::string& inner) {
    // The inner text is finished HTML from deeper calls, so it goes in unescaped; escaping it
    // would show the tags of its spans as text.
    return Html::zorunType(keyword) + Html::lessThan() + inner + Html::greaterThan();
}

// The name part of a user type's name, escaped: names are data.
std::string htmlUserTypeName(const TypeName& typeName) { return Html::userType(Html::escape(typeName.name())); }

}  // namespace

std::string HtmlTypeRenderer::renderType(const std::shared_ptr<Type>& type) { return renderType(type, 1); }

std::string HtmlTypeRenderer::renderType(const std::shared_ptr<Type>& type, std::size_t depth) {
    checkNestingDepth(HtmlTypeRendererComponent, "renderType", "type", depth);
    // Members of one type all get the same depth, so the limit bounds nesting and not the number
    // of members: a tuple of 100 plain types at depth 1 checks each of them at depth 2.
    const auto inner = [depth](const std::shared_ptr<Type>& member) { return renderType(member, depth + 1); };
    const auto joinedMembers = [&inner](const std::vector<std::shared_ptr<Type>>& members, const char* separator) {
        std::string text;
        // The separator stands before every member but the first, so three members with "|" give
        // a|b|c, one member gives just itself, and no member gives an empty text.
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                text += separator;
            }
            text += inner(members[i]);
        }
        return text;
    };
    const TypeCode code = type->typeCode();
    switch (code) {
        case TypeCode::Vec: {
            const auto& vec = static_cast<const TypeVec&>(*type);
            return htmlTypeWithParameters(Keywords::Vec,
                                          inner(vec.elementType()) + "," + Html::unsignedNumber(vec.size()));
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(*type);
            // Columns come before rows: a matrix of 2 columns and 3 rows ends in ",2,3" before the
            // closing bracket.
            return htmlTypeWithParameters(Keywords::Mat, inner(mat.elementType()) + "," +
                                                             Html::unsignedNumber(mat.columns()) + "," +
                                                             Html::unsignedNumber(mat.rows()));
        }
        case TypeCode::Tuple:
            return htmlTypeWithParameters(Keywords::Tuple,
                                          joinedMembers(static_cast<const TypeTuple&>(*type).types(), ", "));
        case TypeCode::Optional:
            return htmlTypeWithParameters(Keywords::Optional,
                                          inner(static_cast<const TypeOptional&>(*type).elementType()));
        case TypeCode::Vector:
            return htmlTypeWithParameters(Keywords::Vector, inner(static_cast<const TypeVector&>(*type).elementType()));
        case TypeCode::Set:
            return htmlTypeWithParameters(Keywords::Set, inner(static_cast<const TypeSet&>(*type).elementType()));
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            return htmlTypeWithParameters(Keywords::Map, inner(map.keyType()) + "," + inner(map.elementType()));
        }
        case TypeCode::XArray:
            return htmlTypeWithParameters(Keywords::XArray, inner(static_cast<const TypeXArray&>(*type).elementType()));
        case TypeCode::Any: return Html::zorunType(Keywords::Any);
        // A variant has neither a name nor brackets of its own. Inside a vector its alternatives
        // therefore stand directly between the vector's angle brackets, parted by "|".
        case TypeCode::Variant: return joinedMembers(static_cast<const TypeVariant&>(*type).types(), "|");
        case TypeCode::Enumeration: return htmlUserTypeName(static_cast<const TypeEnumeration&>(*type).typeName());
        // Only the name is shown and the fields are not visited, so a structure adds no further
        // nesting whatever its fields hold.
        case TypeCode::Structure: return htmlUserTypeName(static_cast<const TypeStructure&>(*type).typeName());
        case TypeCode::Key:
            // Built by hand instead of through htmlTypeWithParameters, because that helper would
            // put the word in a built-in type span and key takes the keyword span.
            return Html::keyword(Keywords::Key) + Html::lessThan() +
                   inner(static_cast<const TypeKey&>(*type).elementType()) + Html::greaterThan();
        case TypeCode::Concept: return htmlUserTypeName(static_cast<const TypeConcept&>(*type).typeName());
        case TypeCode::Club: return htmlUserTypeName(static_cast<const TypeClub&>(*type).typeName());
        // any_concept is a keyword type like any, so that key<any_concept> renders too.
        case TypeCode::AnyConcept: return Html::zorunType(Keywords::AnyConcept);
        default: break;
    }
    // This relies on the order of the TypeCode enumerators: a code up to Blob without a case above
    // is shown by its own representation. A new code placed before Blob would be accepted here
    // silently, while one placed after it reaches the throw below until it gets a case.
    if (code <= TypeCode::Blob) {
        return Html::zorunType(type->representation());
    }
    throw PanicErrors::unhandledType(HtmlTypeRendererComponent, "renderType", type);
}

}  // namespace Zorun
