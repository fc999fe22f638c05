#pragma once

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>

namespace Zorun {

class Value;
class ValueAny;
class ValueMap;
class ValueMat;
class ValueOptional;
class ValueSet;
class ValueStructure;
class ValueTuple;
class ValueVec;
class ValueVector;
class ValueXArray;

// The HTML of a value laid out like a pretty printer: a composite value writes its
// opening bracket, its items one per div inside a div of class ch_indented (a comma
// after every item but the last), then its closing bracket. With showType every value
// but void (and the elements of vecs and mats) is followed by ":" and the HTML of its
// type. Strings, field names and case names are escaped. Static operations only;
// errors carry the component "Zorun.HtmlValueRendererPretty".
class HtmlValueRendererPretty {
public:
    HtmlValueRendererPretty() = delete;

    // The HTML of the value. Throws PanicErrors code 0 ("renderValue") for a type code
    // above 29, and GeneralErrors code 0 for a value nested deeper than
    // MaximumNestingDepth; the errors of the type rendering pass through.
    static std::string render(const std::shared_ptr<Value>& value, bool showType);

private:
    static std::string renderValue(const std::shared_ptr<Value>& value, bool showType, std::size_t depth);
    // Appends ":" and the HTML of the value's type when showType is true.
    static void writeTypeAnnotation(const std::shared_ptr<Value>& value, std::ostringstream& out, bool showType);

    // The layouts of the kinds, without the value's own annotation (renderValue adds it).
    static std::string renderVec(const ValueVec& value, std::size_t depth);
    static std::string renderMat(const ValueMat& value, std::size_t depth);
    static std::string renderTuple(const ValueTuple& value, bool showType, std::size_t depth);
    static std::string renderVector(const ValueVector& value, bool showType, std::size_t depth);
    static std::string renderSet(const ValueSet& value, bool showType, std::size_t depth);
    static std::string renderMap(const ValueMap& value, bool showType, std::size_t depth);
    static std::string renderXArray(const ValueXArray& value, bool showType, std::size_t depth);
    static std::string renderStructure(const ValueStructure& value, bool showType, std::size_t depth);
    static std::string renderOptional(const ValueOptional& value, bool showType, std::size_t depth);
    static std::string renderAny(const ValueAny& value, bool showType, std::size_t depth);
};

}  // namespace Zorun
