/*
 * Turns each typed read into a token check followed by the same read on the inner binary stream.
 * The public methods only pair an inner method, passed as a template argument, with its token and
 * the operation name used in errors; the private scalar and array templates do the work. The inner
 * stream alone holds the position, and nothing here steps back, so bytes consumed before a failed
 * check stay consumed.
 */
#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Formatting.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamToken.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// The read operations of the token-binary format over an Inner stream of the binary
// format (a decoder or a reader), which reads every byte: each value's token is read
// and checked first. Derived supplies static const std::string& component() and
// void checkCount(std::uint64_t count, std::uint64_t size) const, the failed
// assertion "count == size" of an array whose stored count is not the one expected.
template <typename Derived, typename Interface, typename Inner>
class StreamTokenReading : public Interface {
public:
    std::string codecName() const override { return StreamCodecNames::TokenBinary; }

    bool readBool() override { return scalar<&Inner::readBool>(StreamToken::Bool, "readBool"); }
    std::uint8_t readUInt8() override { return scalar<&Inner::readUInt8>(StreamToken::UInt8, "readUInt8"); }
    std::uint16_t readUInt16() override { return scalar<&Inner::readUInt16>(StreamToken::UInt16, "readUInt16"); }
    std::uint32_t readUInt32() override { return scalar<&Inner::readUInt32>(StreamToken::UInt32, "readUInt32"); }
    std::uint64_t readUInt64() override { return scalar<&Inner::readUInt64>(StreamToken::UInt64, "readUInt64"); }
    std::int8_t readInt8() override { return scalar<&Inner::readInt8>(StreamToken::Int8, "readInt8"); }
    std::int16_t readInt16() override { return scalar<&Inner::readInt16>(StreamToken::Int16, "readInt16"); }
    std::int32_t readInt32() override { return scalar<&Inner::readInt32>(StreamToken::Int32, "readInt32"); }
    std::int64_t readInt64() override { return scalar<&Inner::readInt64>(StreamToken::Int64, "readInt64"); }
    float readFloat() override { return scalar<&Inner::readFloat>(StreamToken::Float, "readFloat"); }
    double readDouble() override { return scalar<&Inner::readDouble>(StreamToken::Double, "readDouble"); }
    BlobId readBlobId() override { return scalar<&Inner::readBlobId>(StreamToken::BlobId, "readBlobId"); }
    CommitId readCommitId() override { return scalar<&Inner::readCommitId>(StreamToken::CommitId, "readCommitId"); }
    UUId readUUId() override { return scalar<&Inner::readUUId>(StreamToken::UUId, "readUUId"); }
    std::string readString() override { return scalar<&Inner::readString>(StreamToken::String, "readString"); }
    Blob readBlob() override { return scalar<&Inner::readBlob>(StreamToken::Blob, "readBlob"); }

    // The token passed is that of one element. These bytes are not interchangeable with those of
    // readBlob: this read expects the array token and then the UInt8 token, that one a single Blob
    // token.
    void readUInt8s(std::uint8_t* values, std::uint64_t size) override {
        array<&Inner::readUInt8s>(StreamToken::UInt8, "readUInt8s", values, size);
    }
    void readUInt16s(std::uint16_t* values, std::uint64_t size) override {
        array<&Inner::readUInt16s>(StreamToken::UInt16, "readUInt16s", values, size);
    }
    void readUInt32s(std::uint32_t* values, std::uint64_t size) override {
        array<&Inner::readUInt32s>(StreamToken::UInt32, "readUInt32s", values, size);
    }
    void readUInt64s(std::uint64_t* values, std::uint64_t size) override {
        array<&Inner::readUInt64s>(StreamToken::UInt64, "readUInt64s", values, size);
    }
    void readInt8s(std::int8_t* values, std::uint64_t size) override {
        array<&Inner::readInt8s>(StreamToken::Int8, "readInt8s", values, size);
    }
    void readInt16s(std::int16_t* values, std::uint64_t size) override {
        array<&Inner::readInt16s>(StreamToken::Int16, "readInt16s", values, size);
    }
    void readInt32s(std::int32_t* values, std::uint64_t size) override {
        array<&Inner::readInt32s>(StreamToken::Int32, "readInt32s", values, size);
    }
    void readInt64s(std::int64_t* values, std::uint64_t size) override {
        array<&Inner::readInt64s>(StreamToken::Int64, "readInt64s", values, size);
    }
    void readFloats(float* values, std::uint64_t size) override {
        array<&Inner::readFloats>(StreamToken::Float, "readFloats", values, size);
    }
    void readDoubles(double* values, std::uint64_t size) override {
        array<&Inner::readDoubles>(StreamToken::Double, "readDoubles", values, size);
    }

    // Raw bytes, no token in front.
    void read(std::uint8_t* bytes, std::uint64_t size) override { inner_->read(bytes, size); }

protected:
    // The inner stream must not be null, since the reads dereference it without a check.
    explicit StreamTokenReading(std::shared_ptr<Inner> inner) noexcept : inner_(std::move(inner)) {}

    // Const here covers the pointer and not the stream behind it, so const methods of Derived also
    // get a stream they can modify.
    Inner& inner() const noexcept { return *inner_; }

private:
    // Any failure to read the token byte is a premature end of this operation.
    std::uint8_t _readToken(const char* operation) {
        // Can stay uninitialised because the catch block always throws, so the return is reached
        // only after the assignment.
        std::uint8_t token;
        try {
            token = inner_->readUInt8();
        } catch (const Error&) {
            throw StreamErrors::prematureEnd(Derived::component(), operation);
        }
        return _checkToken(token, operation);
    }

    // Separates bytes that are no token at all from tokens of the wrong kind. Byte 18 fails here;
    // byte 17, Reserved, passes and then fails the comparison in _expectToken, as no read expects
    // it. The check also keeps unknown bytes away from the cast and tokenName there.
    std::uint8_t _checkToken(std::uint8_t token, const char* operation) const {
        if (token > static_cast<std::uint8_t>(StreamToken::Reserved)) {
            throw StreamErrors::unknownToken(Derived::component(), token, operation);
        }
        return token;
    }

    void _expectToken(StreamToken expected, const char* operation) {
        const std::uint8_t token = _readToken(operation);
        if (token != static_cast<std::uint8_t>(expected)) {
            throw StreamErrors::unexpectedToken(Derived::component(), tokenName(static_cast<StreamToken>(token)),
                                                tokenName(expected), operation);
        }
    }

    // Read is a member pointer fixed at compile time, and auto takes on its return type, so one
    // body serves every scalar read. Errors from reading the value pass through unchanged, unlike
    // those from reading its token.
    template <auto Read>
    auto scalar(StreamToken token, const char* operation) {
        _expectToken(token, operation);
        return ((*inner_).*Read)();
    }

    // The stored count is read by this stream's own uint64 read and must equal the
    // caller's; only then are the elements read.
    template <auto Read, typename Number>
    void array(StreamToken element, const char* operation, Number* values, std::uint64_t size) {
        // Three uint16 values are preceded by 11 bytes: the array token, the element token, and a
        // count made of its own token and 8 bytes. The elements follow without tokens. A size of 0
        // still consumes those 11 bytes.
        _expectToken(StreamToken::Array, operation);
        _expectToken(element, operation);
        // Naming the class bypasses virtual dispatch, so the count is read by this template's own
        // method. A wrong token in front of the count is therefore reported under "readUInt64",
        // not under the array operation.
        const std::uint64_t count = StreamTokenReading::readUInt64();
        // Must precede the element read, which takes size and never sees the stored count: with a
        // different count it would stop inside the array or run on into the bytes after it.
        static_cast<const Derived&>(*this).checkCount(count, size);
        ((*inner_).*Read)(values, size);
    }

    std::shared_ptr<Inner> inner_;
};

}  // namespace Zorun
