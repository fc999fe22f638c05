#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/values/Zorun_ValueNumberArena.h"
#include "core/values/Zorun_ValueStringArena.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class Definitions;
class Type;
class Value;

// Builds the value of a type straight from the events of JSON text or BSON, as the JSON
// library's parsers would hand them (JsonTextReader, BsonDocumentReader read them), with
// no document in between: numbers, strings and the elements of vecs, mats, tuples,
// vectors, sets, maps and structures go into their values as they come, numbers and
// short strings built in shared room; the other kinds (any, variant, xarray, key) are
// gathered into their small document and read by JsonValueDecoder. The build gives up,
// leaving no value, at the first event the type does not expect in the way the encoder
// writes it (or that JsonValueDecoder refuses), at nesting beyond the depth and at
// input the readers do not read: the caller then reads the document whole to raise the
// decoder's own error, so that errors stay those of reading the document and then
// walking it. One builder builds one value: it is not shared.
class JsonValueBuilder {
public:
    JsonValueBuilder(const std::shared_ptr<const Definitions>& definitions, std::shared_ptr<Type> type,
                     std::size_t maximumDepth);

    // The value of the whole text or BSON document, or null when the build gave up.
    static std::shared_ptr<Value> fromText(const std::string& text, const std::shared_ptr<Type>& type,
                                           const std::shared_ptr<const Definitions>& definitions,
                                           std::size_t maximumDepth);
    static std::shared_ptr<Value> fromBson(const Blob& bytes, const std::shared_ptr<Type>& type,
                                           const std::shared_ptr<const Definitions>& definitions,
                                           std::size_t maximumDepth);

    // The events, named as the library's parsers name them; false gives up.
    bool null();
    bool boolean(bool value);
    bool number_integer(std::int64_t value);
    bool number_unsigned(std::uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t& value);
    bool start_object(std::size_t count);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t count);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error);

private:
    enum class FrameKind : std::uint8_t { Elements, MapEntries, MapEntry, Structure, Gather, Skip };

    // The small document of a value read by JsonValueDecoder, built by the library.
    struct Gathering {
        nlohmann::json document;
        nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder{document, false};
    };

    // One open array or object: the declared type of its value (optionals included),
    // the type it is read as (optionals stripped), and what was read so far.
    struct Frame {
        FrameKind kind = FrameKind::Skip;
        std::shared_ptr<Type> declared;
        std::shared_ptr<Type> type;
        std::shared_ptr<Type> keyType;      // of a map entry
        std::shared_ptr<Type> elementType;  // of the elements, or of the structure field
        std::vector<std::shared_ptr<Value>> values;
        std::shared_ptr<Value> container;
        std::size_t field = 0;      // the structure field of the next value, or NoField
        std::size_t openings = 0;   // gathered or skipped: the arrays and objects open
        std::unique_ptr<Gathering> gathering;
    };
    // A structure's next value: none expected, or that of a member that is no field.
    static constexpr std::size_t NoField = static_cast<std::size_t>(-1);
    static constexpr std::size_t SkipField = NoField - 1;

    // The declared type of the next value, or null when none may come here.
    const std::shared_ptr<Type>* slot();
    // Puts the value read for the slot in its place.
    bool place(std::shared_ptr<Value> value);
    bool giveUp();
    // Whether the event is taken by a gathering or a skip (the event forwarded to
    // the document's builder when gathering).
    template <typename Event>
    bool consumed(Event&& event);
    // A scalar's value for the slot's type, read from its document.
    bool scalar(const nlohmann::json& document);
    template <typename Event>
    bool integer(std::uint64_t bits, Event event);
    template <TypeCode Code, typename Narrowed>
    bool placeNumber(const Narrowed& narrowed);
    bool open(bool isArray, std::size_t count);
    bool close(bool isArray);
    Frame& push(FrameKind kind);
    // The value of the frame at its end, or null when the frame is not what its type
    // reads.
    std::shared_ptr<Value> finish(Frame& frame);
    std::shared_ptr<Value> structure(Frame& frame);

    const std::shared_ptr<const Definitions>& definitions_;
    const std::shared_ptr<Type> root_;
    const std::size_t maximumDepth_;
    std::vector<Frame> frames_;  // kept for reuse: the open ones are the first depth_
    std::size_t depth_ = 0;      // the open frames
    std::size_t nesting_ = 0;    // the open arrays and objects
    std::shared_ptr<Value> result_;
    // The room of the numbers and short strings read.
    ValueNumberArena numbers_;
    ValueStringArena strings_;
    bool failed_ = false;
};

}  // namespace Zorun
