/*
 * Renders the values that contain no other value, and supplies the wrapper that marks a contained
 * value with a word. The type code picks both the concrete class for the cast and the colour of
 * the span. An empty result is no error: it tells the caller, such as HtmlValueRenderer, that the
 * value needs a rendering of its own.
 */
#include "core/html/Zorun_HtmlValueParts.h"

#include "core/html/Zorun_Html.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueUUId.h"

namespace Zorun {

std::optional<std::string> htmlScalar(const Value& value) {
    switch (value.typeCode()) {
        case TypeCode::Void: return Html::keyword(Keywords::Void);
        case TypeCode::Bool: return Html::boolean(value.representation());
        case TypeCode::UInt8:
        case TypeCode::UInt16:
        case TypeCode::UInt32:
        case TypeCode::UInt64:
        case TypeCode::Int8:
        case TypeCode::Int16:
        case TypeCode::Int32:
        case TypeCode::Int64:
        case TypeCode::Float:
        case TypeCode::Double: return Html::number(value.representation());
        case TypeCode::BlobId: return Html::uuidValue(static_cast<const ValueBlobId&>(value).id().representation());
        case TypeCode::CommitId:
            return Html::uuidValue(static_cast<const ValueCommitId&>(value).id().representation());
        case TypeCode::UUId: return Html::uuidValue(static_cast<const ValueUUId&>(value).id().toString());
        // Escaping comes before the span, which inserts its text unchanged; a "<" in the string
        // would otherwise start a tag.
        case TypeCode::String: return Html::quote(Html::escape(value.representation()));
        case TypeCode::Blob:
            // Only the byte count is shown, never the content, so a blob of 5 bytes gives the
            // word, then 5 in parentheses.
            return Html::zorunType(Keywords::Blob) + Html::parenthesisOpen() +
                   Html::unsignedNumber(static_cast<const ValueBlob&>(value).blob().size()) + Html::parenthesisClose();
        case TypeCode::Enumeration:
            // The leading dot marks a case name: a case named red is shown as .red.
            return Html::string("." +
                                Html::escape(static_cast<const ValueEnumeration&>(value).enumerationCase()->name()));
        case TypeCode::Key: return Html::uuidValue(static_cast<const ValueKey&>(value).instanceId().toString());
        // A type code without a case ends here too, so the caller has to handle it or report it.
        default: return std::nullopt;
    }
}

std::string htmlWrappedValue(const std::string& word, const std::string& inner) {
    return Html::zorunType(word) + Html::parenthesisOpen() + inner + Html::parenthesisClose();
}

}  // namespace Zorun
