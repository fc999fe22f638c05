/*
 * Turns a value tree into indented HTML by recursion. render starts renderValue at level 1;
 * renderValue checks the level, takes a scalar's HTML as it is or picks the layout for the
 * composite's kind, and that layout calls renderValue again for its children one level deeper. The
 * container layouts collect their items as finished strings and leave brackets, divs and commas to
 * htmlPrettyBlock, while optionals, anys and variants go through htmlWrappedValue. Type
 * annotations are added in one place, after the body, so a layout only decides whether showType is
 * passed down or switched off.
 */
#include "core/html/Zorun_HtmlValueRendererPretty.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_HtmlValueParts.h"
#include "core/html/Zorun_NestingDepth.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <optional>
#include <vector>

namespace Zorun {

namespace {

const std::string HtmlValueRendererPrettyComponent = "Zorun.HtmlValueRendererPretty";

// The block layout: the opening bracket, the items each in a div of its own inside a
// ch_indented div (a bare comma after every item but the last), the closing bracket.
std::string htmlPrettyBlock(const std::string& open, const std::vector<std::string>& items,
                            const std::string& close) {
    std::ostringstream out;
    // With no items the loop writes nothing, and the result is the two brackets around an empty
    // ch_indented div.
    out << open << Html::divBeginWithClass("ch_indented");
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << Html::divBegin() << items[i];
        // Three items get commas after indexes 0 and 1. The comma goes inside the item's div, so
        // it stays on the item's own line.
        if (i + 1 < items.size()) {
            out << ',';
        }
        out << Html::divEnd();
    }
    out << Html::divEnd() << close;
    return out.str();
}

// key &nbsp; : &nbsp; value, one item of a map or an xarray.
std::string htmlPrettyPair(const std::string& key, const std::string& value) {
    // Both arguments are finished HTML and are joined without escaping, so raw text has to be
    // rendered or escaped by the caller first.
    return key + Html::nbsp() + Html::operatorSpan(":") + Html::nbsp() + value;
}

}  // namespace

std::string HtmlValueRendererPretty::render(const std::shared_ptr<Value>& value, bool showType) {
    // Levels count from 1, as checkNestingDepth expects; a start at 0 would let one more level
    // through.
    return renderValue(value, showType, 1);
}

void HtmlValueRendererPretty::writeTypeAnnotation(const std::shared_ptr<Value>& value, std::ostringstream& out,
                                                  bool showType) {
    if (showType) {
        out << ':' << Html::type(value->type());
    }
}

std::string HtmlValueRendererPretty::renderValue(const std::shared_ptr<Value>& value, bool showType,
                                                 std::size_t depth) {
    // The check runs before the value is looked at. A value at level 1024 is still rendered, and a
    // child at level 1025 throws, which abandons the whole rendering.
    checkNestingDepth(HtmlValueRendererPrettyComponent, "renderValue", "value", depth);
    // Siblings share this level, so the depth grows with the nesting and not with the number of
    // items.
    const std::size_t next = depth + 1;
    // Returning here skips the annotation at the end, which is why void has no type even with
    // showType.
    if (value->typeCode() == TypeCode::Void) {
        return Html::keyword(Keywords::Void);
    }
    std::ostringstream out;
    // The optional answers two questions at once: whether the value is a leaf, and what its HTML
    // is. A kind for which it comes back empty needs a case in the switch below.
    if (const std::optional<std::string> scalar = htmlScalar(*value)) {
        out << *scalar;
    } else {
        // The casts are unchecked and rely on the type code matching the class. The layouts
        // receive next, not depth; passing depth on would keep the nesting check from ever firing.
        switch (value->typeCode()) {
            case TypeCode::Vec: out << renderVec(static_cast<const ValueVec&>(*value), next); break;
            case TypeCode::Mat: out << renderMat(static_cast<const ValueMat&>(*value), next); break;
            case TypeCode::Tuple: out << renderTuple(static_cast<const ValueTuple&>(*value), showType, next); break;
            case TypeCode::Optional:
                out << renderOptional(static_cast<const ValueOptional&>(*value), showType, next);
                break;
            case TypeCode::Vector: out << renderVector(static_cast<const ValueVector&>(*value), showType, next); break;
            case TypeCode::Set: out << renderSet(static_cast<const ValueSet&>(*value), showType, next); break;
            case TypeCode::Map: out << renderMap(static_cast<const ValueMap&>(*value), showType, next); break;
            case TypeCode::XArray: out << renderXArray(static_cast<const ValueXArray&>(*value), showType, next); break;
            case TypeCode::Any: out << renderAny(static_cast<const ValueAny&>(*value), showType, next); break;
            case TypeCode::Variant:
                // A variant is unwrapped without a nil test, unlike an optional or an any. With
                // showType the inner value gets its own type inside the wrapper and the variant
                // gets its type outside it.
                out << htmlWrappedValue("Variant",
                                         renderValue(static_cast<const ValueVariant&>(*value).unwrap(), showType, next));
                break;
            case TypeCode::Structure:
                out << renderStructure(static_cast<const ValueStructure&>(*value), showType, next);
                break;
            default: throw PanicErrors::unhandledType(HtmlValueRendererPrettyComponent, "renderValue", value->type());
        }
    }
    // The annotation follows the closing bracket, so in a typed vector each item shows its own
    // type first and the vector's type comes last.
    writeTypeAnnotation(value, out, showType);
    return out.str();
}

std::string HtmlValueRendererPretty::renderVec(const ValueVec& value, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::uint64_t i = 0; i < value.size(); ++i) {
        // The fixed false keeps types off the elements; renderValue still annotates the vec as a
        // whole.
        items.push_back(renderValue(value.at(i), false, depth));
    }
    return htmlPrettyBlock(Html::parenthesisOpen(), items, Html::parenthesisClose());
}

std::string HtmlValueRendererPretty::renderMat(const ValueMat& value, std::size_t depth) {
    // The count comes from the type. The elements form one flat list in the index order of at,
    // with no grouping by row or column.
    const std::uint64_t count = value.typeMat()->elementCount();
    std::vector<std::string> items;
    items.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        items.push_back(renderValue(value.at(i), false, depth));
    }
    return htmlPrettyBlock(Html::parenthesisOpen(), items, Html::parenthesisClose());
}

std::string HtmlValueRendererPretty::renderTuple(const ValueTuple& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const auto& element : value.elements()) {
        items.push_back(renderValue(element, showType, depth));
    }
    return htmlPrettyBlock(Html::parenthesisOpen(), items, Html::parenthesisClose());
}

std::string HtmlValueRendererPretty::renderVector(const ValueVector& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::uint64_t i = 0; i < value.size(); ++i) {
        items.push_back(renderValue(value.at(i), showType, depth));
    }
    return htmlPrettyBlock(Html::bracketOpen(), items, Html::bracketClose());
}

std::string HtmlValueRendererPretty::renderSet(const ValueSet& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const auto& element : value.elements()) {
        items.push_back(renderValue(element, showType, depth));
    }
    return htmlPrettyBlock(Html::braceOpen(), items, Html::braceClose());
}

std::string HtmlValueRendererPretty::renderMap(const ValueMap& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const auto& [key, element] : value.entries()) {
        // An entry is not a level of its own: its key and its element are both rendered one level
        // below the map.
        items.push_back(htmlPrettyPair(renderValue(key, showType, depth), renderValue(element, showType, depth)));
    }
    return htmlPrettyBlock(Html::braceOpen(), items, Html::braceClose());
}

std::string HtmlValueRendererPretty::renderXArray(const ValueXArray& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    for (const auto& [position, element] : value.items()) {
        // The position is wrapped in a value so that it renders like any other UUId value. It is
        // passed false, so only the element can carry a type.
        items.push_back(htmlPrettyPair(renderValue(ValueUUId::make(position), false, depth),
                                       renderValue(element, showType, depth)));
    }
    return htmlPrettyBlock(Html::braceOpen(), items, Html::braceClose());
}

std::string HtmlValueRendererPretty::renderStructure(const ValueStructure& value, bool showType, std::size_t depth) {
    std::vector<std::string> items;
    const auto& fields = value.typeStructure()->fields();
    items.reserve(fields.size());
    // The type's field list sets the order, and each value is looked up by its field's name.
    for (const auto& field : fields) {
        // The name is raw text and has to be escaped here, while the rendered value is already
        // HTML and would show its tags if it were escaped again.
        items.push_back(Html::escape(field->name()) + Html::nbsp() + Html::equalSign() + Html::nbsp() +
                        renderValue(value.at(field->name()), showType, depth));
    }
    return htmlPrettyBlock(Html::braceOpen(), items, Html::braceClose());
}

std::string HtmlValueRendererPretty::renderOptional(const ValueOptional& value, bool showType, std::size_t depth) {
    // Nil is written bare, without the "Optional" wrapper. The caller still adds the type, so a
    // typed nil reads as the keyword, a colon and the optional's type.
    return value.isNil() ? Html::keyword(Keywords::Nil)
                         : htmlWrappedValue("Optional", renderValue(value.unwrap(), showType, depth));
}

std::string HtmlValueRendererPretty::renderAny(const ValueAny& value, bool showType, std::size_t depth) {
    return value.isNil() ? Html::keyword(Keywords::Nil)
                         : htmlWrappedValue("Any", renderValue(value.unwrap(), showType, depth));
}

}  // namespace Zorun
