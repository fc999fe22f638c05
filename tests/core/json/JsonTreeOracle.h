#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Zorun {
class Definitions;
class Type;
class TypeStructure;
class Value;
class ValueStructure;
}  // namespace Zorun

// The codecs of values through a whole JSON document: the value's document built as a
// tree and then dumped (or written as BSON), and text (or BSON) read into a tree and
// then walked. The shipped codecs write and read straight; these are what they must
// agree with, byte for byte and error for error.
namespace Zorun::Testing {

// The document of the value.
nlohmann::json treeDocument(const std::shared_ptr<Value>& value);
// Its text and its BSON, with the errors of JsonValueEncoder.
std::string treeJsonEncode(const std::shared_ptr<Value>& value, int indent);
Blob treeBsonEncode(const std::shared_ptr<ValueStructure>& value);
// The value of the text or BSON read whole and walked, with the errors of
// JsonValueDecoder.
std::shared_ptr<Value> treeJsonDecode(const std::string& text, const std::shared_ptr<Type>& type,
                                      const std::shared_ptr<const Definitions>& definitions);
std::shared_ptr<Value> treeBsonDecode(const Blob& bytes, const std::shared_ptr<Type>& type,
                                      const std::shared_ptr<const Definitions>& definitions);

}  // namespace Zorun::Testing
