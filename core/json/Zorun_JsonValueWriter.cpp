/*
 * Writes a value as JSON text in one pass, straight into a block of memory that grows on demand.
 * The recursive write chooses by type code, and containers frame their elements with open, next
 * and close, which share the nesting depth and take a count from the caller to place commas and
 * line breaks. The cursor and both ends of the block are raw pointers, so they are rebuilt
 * whenever the block may have moved. The bits of the string bytes are gathered along the way to
 * tell whether the text is all ASCII. Structure keys are prepared once per structure type and then
 * copied.
 */
#include "core/json/Zorun_JsonValueWriter.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_Utf8.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonNumberText.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorInPlace.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace Zorun {

namespace {

const std::string JsonWriterComponent = "Zorun.JsonValueEncoder";
const std::string JsonWriterContext = "encodeValue";

// An unchecked downcast: it is valid only because the caller has just matched the type code to the
// class, so a case paired with the wrong class is undefined behaviour.
template <typename Class>
const Class& jsonWriterAs(const Value& value) {
    return static_cast<const Class&>(value);
}

// The escape of an ASCII byte, or 0 for a byte written as it is.
char jsonWriterShortEscape(unsigned char byte) {
    switch (byte) {
        case '\b': return 'b';
        case '\t': return 't';
        case '\n': return 'n';
        case '\f': return 'f';
        case '\r': return 'r';
        case '"': return '"';
        case '\\': return '\\';
        default: return 0;
    }
}

// A block of a string, for texts that stay in the core.
class JsonWriterStringBlock final : public JsonTextBlock {
public:
    char* grow(std::size_t size) override {
        // Resizing keeps the text written so far, which the writer relies on when it rebuilds its
        // cursor by offset.
        text.resize(size);
        return text.data();
    }
    // A std::string holds ASCII and other bytes alike, so the same storage serves on.
    char* admitNonAscii(std::size_t) override { return text.data(); }

    std::string text;
};

}  // namespace

JsonValueWriter::Written JsonValueWriter::write(const Value& value, int indent, JsonTextBlock& block) {
    JsonValueWriter writer(indent, block);
    writer.write(value);
    // The size is what the cursor has covered, not the size of the block, which is usually larger.
    // The bits of the string bytes are joined by OR, so a result below 0x80 means that none had
    // its high bit set.
    return {static_cast<std::size_t>(writer.cursor_ - writer.first_), writer.stringBytes_ < 0x80};
}

std::string JsonValueWriter::write(const Value& value, int indent) {
    JsonWriterStringBlock block;
    // Cuts off the unused tail that growing left behind the text.
    block.text.resize(write(value, indent, block).size);
    // The move is needed: a member of a local object is not moved on return by itself, and the
    // text would be copied.
    return std::move(block.text);
}

// Makes room for count more bytes. Doubling keeps the total copying proportional to the text, and
// the second term covers a single large request: with 4000 of 4096 bytes used and 200 asked for,
// the choice is between 8192 and 8296, so 8296 is taken.
void JsonValueWriter::grow(std::size_t count) {
    const auto used = static_cast<std::size_t>(cursor_ - first_);
    const std::size_t size = std::max(2 * static_cast<std::size_t>(limit_ - first_), used + count + 4096);
    first_ = block_.grow(size);
    // The block may have moved, so the cursor is restored from its offset; a pointer into the old
    // storage must not be kept across this call.
    cursor_ = first_ + used;
    limit_ = first_ + size;
}

// Lets the block change its storage once text beyond ASCII turns up. The limit is rebuilt from the
// old size, so the block must return storage at least that large, with the used bytes in place.
void JsonValueWriter::admitNonAscii() {
    const auto used = static_cast<std::size_t>(cursor_ - first_);
    const auto size = static_cast<std::size_t>(limit_ - first_);
    first_ = block_.admitNonAscii(used);
    cursor_ = first_ + used;
    limit_ = first_ + size;
    // Records the high bit, so that the final result reports text that is not all ASCII.
    stringBytes_ |= 0x80;
}

void JsonValueWriter::open(char bracket) {
    put(bracket);
    ++depth_;
}

// Called before an element or member, with a counter that starts at 0 for its container. With an
// indent of 2 at depth 1, the second element is preceded by a comma, a line break and two blanks.
// An indent of 0 still breaks lines, and a negative one writes the comma alone.
void JsonValueWriter::next(std::size_t& count) {
    if (count++ != 0) {
        put(',');
    }
    if (indent_ >= 0) {
        put('\n');
        putBlanks(depth_ * static_cast<std::size_t>(indent_));
    }
}

void JsonValueWriter::close(char bracket, std::size_t count) {
    --depth_;
    // The depth is lowered first, so the bracket lines up with the line that opened it. An empty
    // container gets no line break and stays [] or {}.
    if (count != 0 && indent_ >= 0) {
        put('\n');
        putBlanks(depth_ * static_cast<std::size_t>(indent_));
    }
    put(bracket);
}

void JsonValueWriter::key(std::string_view name) {
    writeString(name);
    put(':');
    if (indent_ >= 0) {
        put(' ');
    }
}

void JsonValueWriter::writeUnsigned(std::uint64_t number) {
    room(JsonNumberText::MaxBytes);
    cursor_ = JsonNumberText::writeUnsigned(cursor_, number);
}

void JsonValueWriter::writeSigned(std::int64_t number) {
    room(JsonNumberText::MaxBytes);
    cursor_ = JsonNumberText::writeSigned(cursor_, number);
}

void JsonValueWriter::writeDouble(double number) {
    // JSON has no infinity or NaN, so these are written as null.
    if (!std::isfinite(number)) {
        writeNull();
        return;
    }
    room(JsonNumberText::MaxBytes);
    cursor_ = JsonNumberText::writeDouble(cursor_, number);
}

// Copies stretches of plain bytes whole and stops only at a quote, a backslash or a control byte.
// For the three characters a, quote, b it writes a, then the escaped quote, then moves run to 2
// and writes b as the tail.
void JsonValueWriter::writeString(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Kept as an offset, not a pointer, because making room may move the block.
    const std::size_t start = static_cast<std::size_t>(cursor_ - first_);
    room(size + 2);
    *cursor_++ = '"';
    std::size_t run = 0;  // the start of the bytes not yet written
    unsigned char seen = 0;
    for (std::size_t index = 0; index < size; ++index) {
        const unsigned char byte = bytes[index];
        seen |= byte;
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        // The block must learn of bytes beyond ASCII before the stretch holding them is copied in.
        admit(seen);
        put(text.data() + run, index - run);
        if (const char escape = jsonWriterShortEscape(byte)) {
            put('\\');
            put(escape);
        } else {
            static constexpr char Hex[] = "0123456789abcdef";
            put("\\u00", 4);
            put(Hex[byte >> 4]);
            put(Hex[byte & 0x0F]);
        }
        run = index + 1;
    }
    // Room for the rest was made above, unless escapes took it.
    admit(seen);
    put(text.data() + run, size - run);
    put('"');
    stringBytes_ |= seen;
    // Validity is checked once at the end, and only if some byte was beyond ASCII. For invalid
    // text the cursor goes back to before the opening quote and the library's strict dump is run
    // just for the exception it throws.
    if (seen >= 0x80 && !isValidUtf8(text)) {
        cursor_ = first_ + start;
        // The library's own error, with its index and byte.
        static_cast<void>(
            nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
    }
}

// Writes a ready-made json document with the same layout as values; writeTyped uses it for type
// documents. The library's objects iterate in ascending key order, so the order of members needs
// no work here.
void JsonValueWriter::writeDocument(const nlohmann::json& document) {
    switch (document.type()) {
        case nlohmann::json::value_t::object: {
            open('{');
            std::size_t count = 0;
            for (const auto& [name, member] : document.items()) {
                next(count);
                key(name);
                writeDocument(member);
            }
            close('}', count);
            return;
        }
        case nlohmann::json::value_t::array: {
            open('[');
            std::size_t count = 0;
            for (const nlohmann::json& element : document) {
                next(count);
                writeDocument(element);
            }
            close(']', count);
            return;
        }
        case nlohmann::json::value_t::string: writeString(document.get_ref<const std::string&>()); return;
        case nlohmann::json::value_t::boolean: writeBool(document.get<bool>()); return;
        case nlohmann::json::value_t::number_integer: writeSigned(document.get<std::int64_t>()); return;
        case nlohmann::json::value_t::number_unsigned: writeUnsigned(document.get<std::uint64_t>()); return;
        case nlohmann::json::value_t::number_float: writeDouble(document.get<double>()); return;
        // Takes null, and also the library's binary and discarded kinds.
        default: writeNull(); return;
    }
}

// Prepares the keys of a structure type, quoted, escaped and with their colon, at the first value
// of that type. Spans follow the order of the type's fields. Results are found by the type's
// address, so the type must live as long as the writer uses it, and the container must keep its
// entries in place, as callers hold a reference while nested structures add more.
const JsonValueWriter::MemberKeys& JsonValueWriter::memberKeys(const TypeStructure& type) {
    // Shortcut for runs of values of one type, such as the elements of a vector of structures.
    if (&type == keysType_) {
        return *keys_;
    }
    keysType_ = &type;
    const auto [found, made] = memberKeys_.try_emplace(&type);
    MemberKeys& keys = found->second;
    if (made) {
        const auto& fields = type.fields();
        // The member first in name order, the one key that no comma leads.
        const auto first = std::min_element(fields.begin(), fields.end(), [](const auto& left, const auto& right) {
                               return left->name() < right->name();
                           }) -
                           fields.begin();
        for (std::size_t field = 0; field < fields.size(); ++field) {
            JsonWriterStringBlock block;
            JsonValueWriter name(indent_, block);
            // In compact text the comma is part of the key: for fields b and a, the stored keys
            // are "a": and ,"b":. This works only while members are visited with the smallest name
            // first. Indented text depends on the depth, so there next writes the comma and line
            // break.
            if (indent_ < 0 && static_cast<std::ptrdiff_t>(field) != first) {
                name.put(',');
            }
            try {
                name.key(fields[field]->name());
            } catch (const nlohmann::json::exception&) {
                // An empty span marks a name that cannot be prepared. It still has to be added, or
                // the spans after it would no longer match their field numbers. A real key has at
                // least two quotes and a colon, so it is never empty.
                keys.spans.push_back({0, 0});  // written (and refused) in place
                continue;
            }
            // putKey copies bytes without looking at them, so the block is told here, once, of
            // names beyond ASCII.
            admit(name.stringBytes_);
            stringBytes_ |= name.stringBytes_;
            const auto size = static_cast<std::size_t>(name.cursor_ - name.first_);
            keys.spans.push_back({static_cast<std::uint32_t>(keys.bytes.size()), static_cast<std::uint32_t>(size)});
            keys.bytes.append(name.first_, size);
        }
        // Padding that lets putKey read KeyCopy bytes from the start of the last key without
        // running past the end.
        keys.bytes.append(KeyCopy, '\0');
    }
    keys_ = &keys;
    return keys;
}

// Copies a short key as a block of fixed size, which is cheaper than a copy of varying length, and
// then advances by the true length. The surplus bytes lie beyond the cursor and are overwritten or
// left out of the size, which is why room is made for KeyCopy more.
void JsonValueWriter::putKey(const MemberKeys& keys, MemberKeys::Span span) {
    room(span.size + KeyCopy);
    if (span.size <= KeyCopy) {
        std::memcpy(cursor_, keys.bytes.data() + span.offset, KeyCopy);
    } else {
        std::memcpy(cursor_, keys.bytes.data() + span.offset, span.size);
    }
    cursor_ += span.size;
}

void JsonValueWriter::writeStructure(const Value& value) {
    const auto& structure = jsonWriterAs<ValueStructure>(value);
    const MemberKeys& keys = memberKeys(*structure.typeStructure());
    open('{');
    std::size_t count = 0;
    fieldOrder_.forEachMember(structure, [this, &count, &keys](std::uint32_t field, const std::string& name,
                                                               const Value& fieldValue) {
        // Members arrive in name order, so the span is looked up by field number and not by a
        // running position.
        const MemberKeys::Span span = keys.spans[field];
        if (indent_ >= 0) {
            next(count);
        } else if (count++ != 0 && span.size == 0) {
            put(',');
        }
        if (span.size == 0) {
            key(name);
        } else {
            putKey(keys, span);
        }
        write(fieldValue);
    });
    close('}', count);
}

// Writes an array of three parts told apart by position: the positions, the disabled positions,
// and an object of the elements by name. An empty content gives [[],[],{}] in compact text.
void JsonValueWriter::writeXArray(const Value& value) {
    const XArrayContent content = jsonWriterAs<ValueXArray>(value).content();
    open('[');
    std::size_t outer = 0;
    next(outer);
    open('[');
    std::size_t count = 0;
    for (const UUId& position : content.positions) {
        next(count);
        writeString(position.toString());
    }
    close(']', count);
    next(outer);
    open('[');
    // The counter starts again for each inner container; otherwise its first element would get a
    // comma.
    count = 0;
    for (const UUId& position : content.disabled) {
        next(count);
        writeString(position.toString());
    }
    close(']', count);
    next(outer);
    const std::vector<std::pair<std::string, const Value*>> elements = JsonFieldOrder::xarrayMembers(content);
    open('{');
    count = 0;
    for (const auto& [name, element] : elements) {
        next(count);
        key(name);
        write(*element);
    }
    close('}', count);
    close(']', outer);
}

// The "type" and "value" object of any and variant values.
void JsonValueWriter::writeTyped(const Value& value) {
    open('{');
    std::size_t count = 0;
    next(count);
    key(JsonKeys::Type);
    // The type is that of the content, not the any or variant around it, so a reader can choose
    // how to decode the value that follows. The two members are written by hand in ascending key
    // order, with nothing here to sort them.
    writeDocument(JsonValueEncoder::encodeType(value.type()));
    next(count);
    key(JsonKeys::Value);
    write(value);
    close('}', count);
}

void JsonValueWriter::write(const Value& value) {
    switch (value.typeCode()) {
        case TypeCode::Void: writeNull(); return;
        case TypeCode::Bool: writeBool(jsonWriterAs<ValueBool>(value).value()); return;
        case TypeCode::UInt8: writeUnsigned(jsonWriterAs<ValueUInt8>(value).value()); return;
        case TypeCode::UInt16: writeUnsigned(jsonWriterAs<ValueUInt16>(value).value()); return;
        case TypeCode::UInt32: writeUnsigned(jsonWriterAs<ValueUInt32>(value).value()); return;
        case TypeCode::UInt64: writeUnsigned(jsonWriterAs<ValueUInt64>(value).value()); return;
        case TypeCode::Int8: writeSigned(jsonWriterAs<ValueInt8>(value).value()); return;
        case TypeCode::Int16: writeSigned(jsonWriterAs<ValueInt16>(value).value()); return;
        case TypeCode::Int32: writeSigned(jsonWriterAs<ValueInt32>(value).value()); return;
        case TypeCode::Int64: writeSigned(jsonWriterAs<ValueInt64>(value).value()); return;
        // Widening to double is exact, so a float nearest to 0.1 goes on as about 0.10000000149,
        // not as 0.1.
        case TypeCode::Float: writeDouble(double{jsonWriterAs<ValueFloat>(value).value()}); return;
        case TypeCode::Double: writeDouble(jsonWriterAs<ValueDouble>(value).value()); return;
        case TypeCode::BlobId: writeString(jsonWriterAs<ValueBlobId>(value).id().representation()); return;
        case TypeCode::CommitId: writeString(jsonWriterAs<ValueCommitId>(value).id().representation()); return;
        case TypeCode::UUId: writeString(jsonWriterAs<ValueUUId>(value).id().toString()); return;
        case TypeCode::String: writeString(jsonWriterAs<ValueString>(value).text()); return;
        case TypeCode::Blob: writeString(Base64::encode(jsonWriterAs<ValueBlob>(value).blob())); return;
        case TypeCode::Vec: {
            const auto& vec = jsonWriterAs<ValueVec>(value);
            open('[');
            std::size_t count = 0;
            for (std::uint64_t index = 0; index < vec.size(); ++index) {
                next(count);
                write(*vec.at(index));
            }
            close(']', count);
            return;
        }
        case TypeCode::Mat: {
            const auto& mat = jsonWriterAs<ValueMat>(value);
            const std::uint64_t columns = mat.typeMat()->columns();
            const std::uint64_t rows = mat.typeMat()->rows();
            open('[');
            std::size_t count = 0;
            // The elements go into one flat array, column by column: with 2 columns and 3 rows,
            // the element at column 1, row 0 is the fourth.
            for (std::uint64_t column = 0; column < columns; ++column) {
                for (std::uint64_t row = 0; row < rows; ++row) {
                    next(count);
                    write(*mat.at(column, row));
                }
            }
            close(']', count);
            return;
        }
        case TypeCode::Tuple: {
            open('[');
            std::size_t count = 0;
            for (const std::shared_ptr<Value>& element : jsonWriterAs<ValueTuple>(value).elements()) {
                next(count);
                write(*element);
            }
            close(']', count);
            return;
        }
        case TypeCode::Optional: {
            const auto& optional = jsonWriterAs<ValueOptional>(value);
            // A held value is written bare, with no wrapper to mark it as optional.
            if (optional.isNil()) {
                writeNull();
            } else {
                write(*optional.unwrap());
            }
            return;
        }
        case TypeCode::Vector: {
            const auto& vector = jsonWriterAs<ValueVector>(value);
            open('[');
            std::size_t count = 0;
            const auto writeElement = [this, &count](const Value& element) {
                next(count);
                write(element);
            };
            // The visitor is tried first and the loop by index is the fallback. Both feed the same
            // lambda and counter, so a visitor that returns false must not have passed on any
            // element, or it would be written twice.
            if (!visitVectorElementsInPlace(vector, writeElement)) {
                const std::uint64_t size = vector.size();
                for (std::uint64_t index = 0; index < size; ++index) {
                    writeElement(*vector.at(index));
                }
            }
            close(']', count);
            return;
        }
        case TypeCode::Set: {
            open('[');
            std::size_t count = 0;
            for (const std::shared_ptr<Value>& element : jsonWriterAs<ValueSet>(value).elements()) {
                next(count);
                write(*element);
            }
            close(']', count);
            return;
        }
        case TypeCode::Map: {
            open('[');
            std::size_t count = 0;
            // A map becomes an array of pairs, since its keys can be of types that a JSON object
            // name cannot hold: 1 mapped to true gives [[1,true]]. The pair has a counter of its
            // own.
            for (const auto& [entryKey, element] : jsonWriterAs<ValueMap>(value).entries()) {
                next(count);
                open('[');
                std::size_t pair = 0;
                next(pair);
                write(*entryKey);
                next(pair);
                write(*element);
                close(']', pair);
            }
            close(']', count);
            return;
        }
        case TypeCode::XArray: writeXArray(value); return;
        case TypeCode::Any: {
            const auto& any = jsonWriterAs<ValueAny>(value);
            // A nil any is a plain null without a type; the variant case below has no such form.
            if (any.isNil()) {
                writeNull();
            } else {
                writeTyped(*any.unwrap());
            }
            return;
        }
        case TypeCode::Variant: writeTyped(*jsonWriterAs<ValueVariant>(value).unwrap()); return;
        case TypeCode::Enumeration: writeString(value.representation()); return;
        case TypeCode::Structure: writeStructure(value); return;
        case TypeCode::Key: {
            // A key is an array of two texts: the instance id first, then the runtime id of its
            // concept.
            const auto& keyValue = jsonWriterAs<ValueKey>(value);
            open('[');
            std::size_t count = 0;
            next(count);
            writeString(keyValue.instanceId().toString());
            next(count);
            writeString(keyValue.typeConcept()->runtimeId().toString());
            close(']', count);
            return;
        }
        // Concept, Club and AnyConcept have no case above, so a value with such a code ends here.
        default: throw PanicErrors::unhandledType(JsonWriterComponent, JsonWriterContext, value.type());
    }
}

}  // namespace Zorun
