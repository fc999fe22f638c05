#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Zorun {

class Value;
class ValueMap;
class ValueMat;
class ValueStructure;
class ValueTuple;
class ValueVec;
class ValueVector;
class ValueXArray;

// The one-line HTML of a value, read like its text form: scalars as coloured spans,
// containers between operator-span brackets with their items separated by ", ". In
// description mode a value is followed by ":" and the HTML of its type, and so is
// every item where the container's element type is polymorphic, every structure field
// and every wrapped value. Strings, field names and case names are escaped. Static
// operations only; errors carry the component "Zorun.HtmlValueRenderer".
class HtmlValueRenderer {
public:
    HtmlValueRenderer() = delete;

    // The value alone. Throws PanicErrors code 0 ("reprValue") for a type code above
    // 29, GeneralErrors code 0 for a value nested deeper than MaximumNestingDepth and
    // for a matrix without rows whose empty groups would make more than 64 MiB of HTML
    // (about 930 thousand columns).
    static std::string representation(const std::shared_ptr<Value>& value);
    // The value with its type annotations. The errors of representation with the
    // context "descValue"; the errors of the type rendering pass through.
    static std::string description(const std::shared_ptr<Value>& value);

private:
    static std::string reprValue(const std::shared_ptr<Value>& value, std::size_t depth);
    static std::string descValue(const std::shared_ptr<Value>& value, std::size_t depth);
    // An item of a container in description mode: descValue when the element type is
    // polymorphic, else reprValue.
    static std::string descItem(const std::shared_ptr<Value>& value, bool polymorphic, std::size_t depth);
    // The text, ":" and the HTML of the value's type.
    static std::string withTypeAnnotation(const std::string& text, const std::shared_ptr<Value>& value);

    static std::string reprVec(const ValueVec& value, std::size_t depth);
    static std::string reprMat(const ValueMat& value, std::size_t depth);
    static std::string reprTuple(const ValueTuple& value, std::size_t depth);
    static std::string reprMap(const ValueMap& value, std::size_t depth);
    static std::string reprStructure(const ValueStructure& value, std::size_t depth);

    static std::string descVector(const std::shared_ptr<ValueVector>& value, std::size_t depth);
    static std::string descMap(const std::shared_ptr<ValueMap>& value, std::size_t depth);
    static std::string descXArray(const std::shared_ptr<ValueXArray>& value, std::size_t depth);
    static std::string descStructure(const std::shared_ptr<ValueStructure>& value, std::size_t depth);
};

}  // namespace Zorun
