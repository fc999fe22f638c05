/*
 * Reads JSON text and BSON under a limit on nesting, and writes documents back in both forms. Both
 * readers use readBounded, where the parser's events pass through BoundedDocumentBuilder to the
 * library's DOM builder, and a handler returning false stops the parse. The caller's document is
 * replaced only after a complete parse.
 */
#include "Zorun_JsonDocument.h"

#include <cstdint>
#include <utility>

namespace Zorun::JsonDocument {

namespace {

// Builds the document through the library's own DOM builder while counting the
// nesting of objects and arrays; parsing stops at the first level beyond the limit,
// or at the first error the library reports.
class BoundedDocumentBuilder {
public:
    BoundedDocumentBuilder(nlohmann::json& document, std::size_t maximumDepth)
        : builder_(document, false), maximumDepth_(maximumDepth) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(nlohmann::json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(nlohmann::json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(nlohmann::json::number_float_t value, const std::string& text) {
        return builder_.number_float(value, text);
    }
    bool string(nlohmann::json::string_t& value) { return builder_.string(value); }
    bool binary(nlohmann::json::binary_t& value) { return builder_.binary(value); }
    // enter runs first, so a refused level never reaches the DOM builder.
    bool start_object(std::size_t count) { return enter() && builder_.start_object(count); }
    bool key(nlohmann::json::string_t& value) { return builder_.key(value); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t count) { return enter() && builder_.start_array(count); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        failure_ = ReadFailure{false, error.what()};
        return false;
    }

    std::optional<ReadFailure> failure() const {
        if (failure_) {
            return failure_;
        }
        if (builder_.is_errored()) {
            return ReadFailure{false, "the document is malformed"};
        }
        return std::nullopt;
    }

private:
    bool enter() {
        // With a limit of 2, [[1]] enters at depths 0 and 1 and passes, while [[[1]]] is refused
        // at depth 2. A limit of 0 admits scalars only. The true in the failure marks the depth
        // limit, as opposed to malformed input.
        if (depth_ >= maximumDepth_) {
            failure_ = ReadFailure{true, ""};
            return false;
        }
        ++depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder_;
    const std::size_t maximumDepth_;
    std::size_t depth_ = 0;
    std::optional<ReadFailure> failure_;
};

template <typename Parse>
std::optional<ReadFailure> readBounded(std::size_t maximumDepth, nlohmann::json& document, Parse&& parse) {
    nlohmann::json built;
    BoundedDocumentBuilder builder(built, maximumDepth);
    bool complete = false;
    try {
        complete = parse(builder);
    } catch (const nlohmann::json::exception& error) {
        return ReadFailure{false, error.what()};
    }
    if (std::optional<ReadFailure> failure = builder.failure()) {
        return failure;
    }
    // Catches a parse that stopped without a recorded reason.
    if (!complete) {
        return ReadFailure{false, "the document is incomplete"};
    }
    document = std::move(built);
    return std::nullopt;
}

}  // namespace

std::optional<ReadFailure> readText(const std::string& text, std::size_t maximumDepth, nlohmann::json& document) {
    return readBounded(maximumDepth, document,
                       [&text](BoundedDocumentBuilder& builder) { return nlohmann::json::sax_parse(text, &builder); });
}

std::optional<ReadFailure> readBson(const Blob& bytes, std::size_t maximumDepth, nlohmann::json& document) {
    return readBounded(maximumDepth, document, [&bytes](BoundedDocumentBuilder& builder) {
        // The final true is the strict flag: bytes left over after the document are an error.
        return nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::bson,
                                         true);
    });
}

std::string dump(const nlohmann::json& document, int indent) {
    // A negative indent gives one compact line. Non-ASCII text stays as UTF-8, and invalid UTF-8
    // throws.
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::strict);
}

Blob toBson(const nlohmann::json& document) {
    // BSON needs an object at the top level; the library throws for other documents.
    return nlohmann::json::to_bson(document);
}

}  // namespace Zorun::JsonDocument
