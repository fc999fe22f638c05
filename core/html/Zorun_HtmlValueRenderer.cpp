/*
 * Renders whole values as HTML in two forms: a compact one without types, and a described one that
 * adds a colon and the type. Both public entries start at depth 1, and both recursive functions
 * check the depth, try htmlScalar and only then switch on the kinds that hold other values. The
 * helpers for those kinds call back into the recursion for each element and join the results. The
 * described form falls back on the compact one wherever the container's annotation already covers
 * its elements.
 */
#include "core/html/Zorun_HtmlValueRenderer.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_HtmlValueParts.h"
#include "core/html/Zorun_NestingDepth.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <optional>
#include <utility>
#include <vector>

namespace Zorun {

namespace {

const std::string HtmlValueRendererComponent = "Zorun.HtmlValueRenderer";

// The longest HTML of a matrix without rows, 64 MiB. Such a matrix holds no number, so
// its HTML (an empty group per column) is the one text that does not grow with the
// memory the value takes: a type read from outside could otherwise claim billions of
// columns in a few bytes and make the rendering exhaust the memory.
constexpr std::uint64_t HtmlValueLongestEmptyMatrix = std::uint64_t{1} << 26;

// The items joined by the plain separator ", ".
std::string htmlValueList(const std::vector<std::string>& items) { return join(items, ", "); }

// Looks at the declared element type, not at an element, so one answer holds for the whole
// container and an empty container needs no special case.
bool htmlValueIsPolymorphic(const std::shared_ptr<Type>& elementType) {
    return TypeHelper::isPolymorphic(elementType->typeCode());
}

}  // namespace

std::string HtmlValueRenderer::representation(const std::shared_ptr<Value>& value) { return reprValue(value, 1); }

std::string HtmlValueRenderer::description(const std::shared_ptr<Value>& value) { return descValue(value, 1); }

// The text must already be HTML, as it is inserted unchanged. The type is that of the value
// itself, so nested annotated values each show their own.
std::string HtmlValueRenderer::withTypeAnnotation(const std::string& text, const std::shared_ptr<Value>& value) {
    return text + ":" + Html::type(value->type());
}

// Elements of a polymorphic type carry their own annotation, because the container's type does not
// tell which type each one has. For other element types the container's annotation says enough,
// and repeating it on every element would only lengthen the text.
std::string HtmlValueRenderer::descItem(const std::shared_ptr<Value>& value, bool polymorphic, std::size_t depth) {
    return polymorphic ? descValue(value, depth) : reprValue(value, depth);
}

std::string HtmlValueRenderer::reprValue(const std::shared_ptr<Value>& value, std::size_t depth) {
    checkNestingDepth(HtmlValueRendererComponent, "reprValue", "value", depth);
    if (std::optional<std::string> scalar = htmlScalar(*value)) {
        return std::move(*scalar);
    }
    // The level is raised once, here. The helpers below receive the raised depth and hand it to
    // their elements unchanged; adding one there as well would count each container twice and
    // reach the limit at half the nesting.
    const std::size_t next = depth + 1;
    switch (value->typeCode()) {
        case TypeCode::Vec: return reprVec(static_cast<const ValueVec&>(*value), next);
        case TypeCode::Mat: return reprMat(static_cast<const ValueMat&>(*value), next);
        case TypeCode::Tuple: return reprTuple(static_cast<const ValueTuple&>(*value), next);
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // The nil test comes first, so unwrap is called only when there is a value.
            return optional.isNil() ? Html::keyword(Keywords::Nil)
                                    : htmlWrappedValue("Optional", reprValue(optional.unwrap(), next));
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            std::vector<std::string> items;
            items.reserve(vector.size());
            for (std::uint64_t i = 0; i < vector.size(); ++i) {
                items.push_back(reprValue(vector.at(i), next));
            }
            return Html::bracketOpen() + htmlValueList(items) + Html::bracketClose();
        }
        case TypeCode::Set: {
            std::vector<std::string> items;
            // Elements appear in the order the set gives them, in the same square brackets as a
            // vector. The compact form thus does not tell the two apart, while the described form
            // uses braces for a set.
            for (const auto& element : static_cast<const ValueSet&>(*value).elements()) {
                items.push_back(reprValue(element, next));
            }
            return Html::bracketOpen() + htmlValueList(items) + Html::bracketClose();
        }
        case TypeCode::Map: return reprMap(static_cast<const ValueMap&>(*value), next);
        case TypeCode::XArray: {
            // Exactly the HTML of the vector of the visible values: positions are not shown.
            std::vector<std::string> items;
            for (const auto& element : static_cast<const ValueXArray&>(*value).values()) {
                items.push_back(reprValue(element, next));
            }
            return Html::bracketOpen() + htmlValueList(items) + Html::bracketClose();
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            return any.isNil() ? Html::keyword(Keywords::Nil) : htmlWrappedValue("Any", reprValue(any.unwrap(), next));
        }
        case TypeCode::Variant:
            return htmlWrappedValue("Variant", reprValue(static_cast<const ValueVariant&>(*value).unwrap(), next));
        case TypeCode::Structure: return reprStructure(static_cast<const ValueStructure&>(*value), next);
        default: break;
    }
    throw PanicErrors::unhandledType(HtmlValueRendererComponent, "reprValue", value->type());
}

std::string HtmlValueRenderer::descValue(const std::shared_ptr<Value>& value, std::size_t depth) {
    checkNestingDepth(HtmlValueRendererComponent, "descValue", "value", depth);
    // Void is taken out before htmlScalar, which would handle it as well but lead to a type
    // annotation; void stands alone as its keyword.
    if (value->typeCode() == TypeCode::Void) {
        return Html::keyword(Keywords::Void);
    }
    if (const std::optional<std::string> scalar = htmlScalar(*value)) {
        return withTypeAnnotation(*scalar, value);
    }
    const std::size_t next = depth + 1;
    switch (value->typeCode()) {
        case TypeCode::Vec:
        case TypeCode::Mat:
        // These three stay compact inside and get one annotation for the whole. The call passes
        // depth and not next, since it renders the same value at the same level: a tuple at depth
        // 1 is checked again at 1, and its elements at 2.
        case TypeCode::Tuple: return withTypeAnnotation(reprValue(value, depth), value);
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // The content of a present optional is always described, whether or not the element
            // type is polymorphic. An optional number thus shows the number and its type in
            // braces, followed by the type of the optional.
            return withTypeAnnotation(optional.isNil() ? Keywords::Nil
                                                       : Html::braceOpen() + descValue(optional.unwrap(), next) +
                                                             Html::braceClose(),
                                      value);
        }
        // The description helpers take a shared pointer where the compact ones take a reference,
        // because they pass the value on to withTypeAnnotation.
        case TypeCode::Vector: return descVector(std::static_pointer_cast<ValueVector>(value), next);
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(*value);
            const bool polymorphic = htmlValueIsPolymorphic(set.typeSet()->elementType());
            std::vector<std::string> items;
            for (const auto& element : set.elements()) {
                items.push_back(descItem(element, polymorphic, next));
            }
            return withTypeAnnotation(Html::braceOpen() + htmlValueList(items) + Html::braceClose(), value);
        }
        case TypeCode::Map: return descMap(std::static_pointer_cast<ValueMap>(value), next);
        case TypeCode::XArray: return descXArray(std::static_pointer_cast<ValueXArray>(value), next);
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            return withTypeAnnotation(
                any.isNil() ? Keywords::Nil : Html::braceOpen() + descValue(any.unwrap(), next) + Html::braceClose(),
                value);
        }
        case TypeCode::Variant:
            return withTypeAnnotation(Html::braceOpen() +
                                          descValue(static_cast<const ValueVariant&>(*value).unwrap(), next) +
                                          Html::braceClose(),
                                      value);
        case TypeCode::Structure: return descStructure(std::static_pointer_cast<ValueStructure>(value), next);
        default: break;
    }
    // Reached by a code that neither htmlScalar nor the switch handles. A new kind of value needs
    // a case in both reprValue and descValue, or a scalar case, which serves both.
    throw PanicErrors::unhandledType(HtmlValueRendererComponent, "descValue", value->type());
}

std::string HtmlValueRenderer::reprVec(const ValueVec& value, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::uint64_t i = 0; i < value.size(); ++i) {
        items.push_back(reprValue(value.at(i), depth));
    }
    return Html::parenthesisOpen() + htmlValueList(items) + Html::parenthesisClose();
}

std::string HtmlValueRenderer::reprMat(const ValueMat& value, std::size_t depth) {
    const TypeMat& typeMat = *value.typeMat();
    const std::string open = Html::parenthesisOpen();
    const std::string close = Html::parenthesisClose();
    // Without rows each column costs an opening and a closing parenthesis span and up to two
    // characters of separator. With spans of 35 characters that is 72 per column, so 67108864 / 72
    // lets 932067 columns pass and refuses one more. Dividing the limit, instead of multiplying
    // the column count, keeps a huge count from overflowing and slipping under it.
    if (typeMat.rows() == 0 && typeMat.columns() > HtmlValueLongestEmptyMatrix / (open.size() + close.size() + 2)) {
        throw GeneralErrors::error(HtmlValueRendererComponent, "the HTML of a matrix of " +
                                                                   std::to_string(typeMat.columns()) +
                                                                   " columns without rows is too long [reprValue].");
    }
    // One text grown in place: a matrix may have many columns of few rows.
    std::string html = Html::bracketOpen();
    // The outer loop runs over columns, so each parenthesised group is a column, not a row: 2
    // columns of 3 rows give [(a, b, c), (d, e, f)]. No columns give [], and columns without rows
    // give one () each.
    for (std::uint64_t column = 0; column < typeMat.columns(); ++column) {
        if (column > 0) {
            html += ", ";
        }
        html += open;
        for (std::uint64_t row = 0; row < typeMat.rows(); ++row) {
            if (row > 0) {
                html += ", ";
            }
            html += reprValue(value.at(column, row), depth);
        }
        html += close;
    }
    html += Html::bracketClose();
    return html;
}

std::string HtmlValueRenderer::reprTuple(const ValueTuple& value, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const auto& element : value.elements()) {
        items.push_back(reprValue(element, depth));
    }
    return Html::parenthesisOpen() + htmlValueList(items) + Html::parenthesisClose();
}

std::string HtmlValueRenderer::reprMap(const ValueMap& value, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const auto& [key, element] : value.entries()) {
        // A colon parts key and element, where reprStructure puts an equal sign between name and
        // value; both use braces, so this sign tells a filled map from a filled structure.
        items.push_back(reprValue(key, depth) + ": " + reprValue(element, depth));
    }
    return Html::braceOpen() + htmlValueList(items) + Html::braceClose();
}

std::string HtmlValueRenderer::reprStructure(const ValueStructure& value, std::size_t depth) {
    std::vector<std::string> items;
    const auto& fields = value.typeStructure()->fields();
    items.reserve(fields.size());
    // The type's field list sets the order and the value is only looked up by name, so all
    // structures of one type show their fields alike. The lookup needs the raw name; only the
    // shown name is escaped.
    for (const auto& field : fields) {
        items.push_back(Html::escape(field->name()) + Html::equalSign() + reprValue(value.at(field->name()), depth));
    }
    return Html::braceOpen() + htmlValueList(items) + Html::braceClose();
}

std::string HtmlValueRenderer::descVector(const std::shared_ptr<ValueVector>& value, std::size_t depth) {
    const bool polymorphic = htmlValueIsPolymorphic(value->typeVector()->elementType());
    std::vector<std::string> items;
    items.reserve(value->size());
    for (std::uint64_t i = 0; i < value->size(); ++i) {
        items.push_back(descItem(value->at(i), polymorphic, depth));
    }
    return withTypeAnnotation(Html::bracketOpen() + htmlValueList(items) + Html::bracketClose(), value);
}

std::string HtmlValueRenderer::descMap(const std::shared_ptr<ValueMap>& value, std::size_t depth) {
    const TypeMap& typeMap = *value->typeMap();
    // Keys and elements are judged apart: a map with plain keys and polymorphic elements annotates
    // each element but leaves the keys compact.
    const bool polymorphicKey = htmlValueIsPolymorphic(typeMap.keyType());
    const bool polymorphicElement = htmlValueIsPolymorphic(typeMap.elementType());
    std::vector<std::string> items;
    items.reserve(value->size());
    for (const auto& [key, element] : value->entries()) {
        items.push_back(descItem(key, polymorphicKey, depth) + ": " + descItem(element, polymorphicElement, depth));
    }
    return withTypeAnnotation(Html::braceOpen() + htmlValueList(items) + Html::braceClose(), value);
}

std::string HtmlValueRenderer::descXArray(const std::shared_ptr<ValueXArray>& value, std::size_t depth) {
    const bool polymorphic = htmlValueIsPolymorphic(value->typeXArray()->elementType());
    std::vector<std::string> items;
    // Walks the visible values without their positions, as the compact form does, so only the
    // final type annotation tells this text from that of a vector.
    for (const auto& element : value->values()) {
        items.push_back(descItem(element, polymorphic, depth));
    }
    return withTypeAnnotation(Html::bracketOpen() + htmlValueList(items) + Html::bracketClose(), value);
}

std::string HtmlValueRenderer::descStructure(const std::shared_ptr<ValueStructure>& value, std::size_t depth) {
    std::vector<std::string> items;
    const auto& fields = value->typeStructure()->fields();
    items.reserve(fields.size());
    for (const auto& field : fields) {
        // Every field is described, with no test for a polymorphic type as in descItem. The
        // annotation of the structure shows only its name, so a reader could not learn the field
        // types from it.
        items.push_back(Html::escape(field->name()) + Html::equalSign() + descValue(value->at(field->name()), depth));
    }
    return withTypeAnnotation(Html::braceOpen() + htmlValueList(items) + Html::braceClose(), value);
}

}  // namespace Zorun
