#include "core/json/Zorun_JsonDocument.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
    if (!complete) {
        return ReadFailure{false, "the document is incomplete"};
    }
    document = std::move(built);
    return std::nullopt;
}

// The lengths that BSON states and the library does not check: the length of every
// document and array (at least five bytes, ending where its last element does, inside
// the document around it, the outermost one at the end of the bytes), and of every
// string (at least one byte, the last one NUL) and binary, each inside its document.
// Returns why the bytes are refused, or nothing when the lengths hold. Elements of
// kinds the library does not read end the walk: the library refuses them itself, as
// it refuses nesting beyond the depth.
class BsonLengthCheck {
public:
    BsonLengthCheck(const Blob& bytes, std::size_t maximumDepth) : bytes_(bytes), maximumDepth_(maximumDepth) {}

    std::optional<std::string> fault() {
        if (std::optional<std::string> refused = open(bytes_.size())) {
            return refused;
        }
        if (ends_.back() != bytes_.size()) {
            return at("the document length does not match its bytes", 0);
        }
        while (!ends_.empty()) {
            const std::size_t last = ends_.back() - 1;  // the document's terminating NUL
            if (position_ == last) {
                if (bytes_[position_] != 0) {
                    return at("the document does not end with a NUL byte", position_);
                }
                ++position_;
                ends_.pop_back();
                continue;
            }
            std::optional<std::string> refused;
            if (!element(last, refused)) {
                return refused;
            }
            if (position_ > last) {
                return at("an element runs past the end of its document", position_);
            }
        }
        return std::nullopt;
    }

private:
    std::string at(const char* what, std::size_t offset) const {
        return std::string(what) + " at byte " + std::to_string(offset);
    }

    // The int32 at the position, when its four bytes lie before the limit.
    std::optional<std::int64_t> int32Before(std::size_t limit) const {
        if (limit < 4 || position_ > limit - 4) {
            return std::nullopt;
        }
        std::uint32_t number = 0;
        for (std::size_t index = 0; index < 4; ++index) {
            number |= std::uint32_t{bytes_[position_ + index]} << (8 * index);
        }
        return static_cast<std::int32_t>(number);
    }

    // Opens the document at the position, which must end by the limit.
    std::optional<std::string> open(std::size_t limit) {
        const std::optional<std::int64_t> length = int32Before(limit);
        if (!length || *length < 5 || static_cast<std::uint64_t>(*length) > limit - position_) {
            return at("a document length is out of bounds", position_);
        }
        ends_.push_back(position_ + static_cast<std::size_t>(*length));
        position_ += 4;
        return std::nullopt;
    }

    // Steps over one element of the document whose terminating NUL is at last; false
    // when the walk ends, with refused set when the element is refused.
    bool element(std::size_t last, std::optional<std::string>& refused) {
        const std::uint8_t kind = bytes_[position_++];
        while (position_ < last && bytes_[position_] != 0) {
            ++position_;
        }
        if (position_ >= last) {
            refused = at("an element name runs past the end of its document", position_);
            return false;
        }
        ++position_;
        switch (kind) {
            case 0x01:  // double
            case 0x09:  // date-time
            case 0x11:  // uint64
            case 0x12: position_ += 8; return true;  // int64
            case 0x10: position_ += 4; return true;  // int32
            case 0x08: position_ += 1; return true;  // bool
            case 0x0A: return true;                  // null
            case 0x02: {                              // string
                const std::optional<std::int64_t> length = int32Before(last);
                if (!length || *length < 1 || static_cast<std::uint64_t>(*length) > last - position_ - 4 ||
                    bytes_[position_ + 4 + static_cast<std::size_t>(*length) - 1] != 0) {
                    refused = at("a string length is out of bounds", position_);
                    return false;
                }
                position_ += 4 + static_cast<std::size_t>(*length);
                return true;
            }
            case 0x05: {  // binary: length, subtype, bytes
                const std::optional<std::int64_t> length = int32Before(last);
                if (!length || *length < 0 || static_cast<std::uint64_t>(*length) + 5 > last - position_) {
                    refused = at("a binary length is out of bounds", position_);
                    return false;
                }
                position_ += 5 + static_cast<std::size_t>(*length);
                return true;
            }
            case 0x03:  // document
            case 0x04:  // array
                if (ends_.size() > maximumDepth_) {
                    return false;
                }
                refused = open(last);
                return !refused;
            default: return false;
        }
    }

    const Blob& bytes_;
    const std::size_t maximumDepth_;
    std::vector<std::size_t> ends_;  // the end of every open document, innermost last
    std::size_t position_ = 0;
};

}  // namespace

std::optional<ReadFailure> readText(const std::string& text, std::size_t maximumDepth, nlohmann::json& document) {
    return readBounded(maximumDepth, document,
                       [&text](BoundedDocumentBuilder& builder) { return nlohmann::json::sax_parse(text, &builder); });
}

std::optional<std::string> bsonLengthFault(const Blob& bytes, std::size_t maximumDepth) {
    return BsonLengthCheck(bytes, maximumDepth).fault();
}

std::optional<ReadFailure> readBson(const Blob& bytes, std::size_t maximumDepth, nlohmann::json& document) {
    if (std::optional<std::string> fault = bsonLengthFault(bytes, maximumDepth)) {
        return ReadFailure{false, std::move(*fault)};
    }
    return readBounded(maximumDepth, document, [&bytes](BoundedDocumentBuilder& builder) {
        return nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::bson,
                                         true);
    });
}

std::string dump(const nlohmann::json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::strict);
}

Blob toBson(const nlohmann::json& document) {
    return nlohmann::json::to_bson(document);
}

}  // namespace Zorun::JsonDocument
