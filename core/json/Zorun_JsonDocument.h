#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

// The JSON library's way in and out of the codecs' documents. Documents from outside
// are read whole, with their nesting bounded so that neither the library nor the
// recursive decoders can exhaust the stack; the reading operations never throw a
// library exception and leave it to the decoder to raise its own error.
namespace Zorun::JsonDocument {

// Why a document could not be read: nested too deep, or refused by the library.
struct ReadFailure {
    bool tooDeep = false;
    std::string reason;
};

// Reads one JSON value from the whole text (no comments, nothing but white space
// after the value) into document; returns the failure, or nothing on success.
std::optional<ReadFailure> readText(const std::string& text, std::size_t maximumDepth, nlohmann::json& document);

// Reads one BSON document from the whole of the bytes (strict: no byte after it). The
// lengths the format states (of every document, array, string and binary) must match
// the bytes, which the library does not check: a document cut short or padded is
// refused rather than read as what its remaining elements say.
std::optional<ReadFailure> readBson(const Blob& bytes, std::size_t maximumDepth, nlohmann::json& document);
// Why readBson refuses the bytes' lengths, or nothing when they hold.
std::optional<std::string> bsonLengthFault(const Blob& bytes, std::size_t maximumDepth);

// The text of the document: the indent given (negative for the compact form), blanks
// as indent characters, non-ASCII characters as their UTF-8 bytes. Throws the
// library's type error for a string that is not valid UTF-8.
std::string dump(const nlohmann::json& document, int indent);

// The BSON bytes of an object document. Throws the library's errors (an unsigned
// integer above the signed 64-bit range, a document that is not an object).
Blob toBson(const nlohmann::json& document);

}  // namespace Zorun::JsonDocument
