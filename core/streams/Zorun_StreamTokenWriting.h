#pragma once

#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamToken.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// The write operations of the token-binary format over an Inner stream of the binary
// format (an encoder or a writer), which lays out every byte: a token before each
// value; before an array the array token, the element token and the count as a
// tokened uint64. Derived supplies void open(const char* operation), which throws
// when no write may happen, before anything is written.
template <typename Derived, typename Interface, typename Inner>
class StreamTokenWriting : public Interface {
public:
    std::string codecName() const override { return StreamCodecNames::TokenBinary; }

    void writeBool(bool value) override { scalar<&Inner::writeBool>(StreamToken::Bool, "writeBool", value); }
    void writeUInt8(std::uint8_t value) override { scalar<&Inner::writeUInt8>(StreamToken::UInt8, "writeUInt8", value); }
    void writeUInt16(std::uint16_t value) override { scalar<&Inner::writeUInt16>(StreamToken::UInt16, "writeUInt16", value); }
    void writeUInt32(std::uint32_t value) override { scalar<&Inner::writeUInt32>(StreamToken::UInt32, "writeUInt32", value); }
    void writeUInt64(std::uint64_t value) override { scalar<&Inner::writeUInt64>(StreamToken::UInt64, "writeUInt64", value); }
    void writeInt8(std::int8_t value) override { scalar<&Inner::writeInt8>(StreamToken::Int8, "writeInt8", value); }
    void writeInt16(std::int16_t value) override { scalar<&Inner::writeInt16>(StreamToken::Int16, "writeInt16", value); }
    void writeInt32(std::int32_t value) override { scalar<&Inner::writeInt32>(StreamToken::Int32, "writeInt32", value); }
    void writeInt64(std::int64_t value) override { scalar<&Inner::writeInt64>(StreamToken::Int64, "writeInt64", value); }
    void writeFloat(float value) override { scalar<&Inner::writeFloat>(StreamToken::Float, "writeFloat", value); }
    void writeDouble(double value) override { scalar<&Inner::writeDouble>(StreamToken::Double, "writeDouble", value); }
    void writeBlobId(const BlobId& value) override { scalar<&Inner::writeBlobId>(StreamToken::BlobId, "writeBlobId", value); }
    void writeCommitId(const CommitId& value) override { scalar<&Inner::writeCommitId>(StreamToken::CommitId, "writeCommitId", value); }
    void writeUUId(const UUId& value) override { scalar<&Inner::writeUUId>(StreamToken::UUId, "writeUUId", value); }
    void writeString(const std::string& value) override { scalar<&Inner::writeString>(StreamToken::String, "writeString", value); }
    void writeBlob(const Blob& value) override { scalar<&Inner::writeBlob>(StreamToken::Blob, "writeBlob", value); }

    void writeUInt8s(const std::uint8_t* values, std::uint64_t count) override {
        array<&Inner::writeUInt8s>(StreamToken::UInt8, "writeUInt8s", values, count);
    }
    void writeUInt16s(const std::uint16_t* values, std::uint64_t count) override {
        array<&Inner::writeUInt16s>(StreamToken::UInt16, "writeUInt16s", values, count);
    }
    void writeUInt32s(const std::uint32_t* values, std::uint64_t count) override {
        array<&Inner::writeUInt32s>(StreamToken::UInt32, "writeUInt32s", values, count);
    }
    void writeUInt64s(const std::uint64_t* values, std::uint64_t count) override {
        array<&Inner::writeUInt64s>(StreamToken::UInt64, "writeUInt64s", values, count);
    }
    void writeInt8s(const std::int8_t* values, std::uint64_t count) override {
        array<&Inner::writeInt8s>(StreamToken::Int8, "writeInt8s", values, count);
    }
    void writeInt16s(const std::int16_t* values, std::uint64_t count) override {
        array<&Inner::writeInt16s>(StreamToken::Int16, "writeInt16s", values, count);
    }
    void writeInt32s(const std::int32_t* values, std::uint64_t count) override {
        array<&Inner::writeInt32s>(StreamToken::Int32, "writeInt32s", values, count);
    }
    void writeInt64s(const std::int64_t* values, std::uint64_t count) override {
        array<&Inner::writeInt64s>(StreamToken::Int64, "writeInt64s", values, count);
    }
    void writeFloats(const float* values, std::uint64_t count) override {
        array<&Inner::writeFloats>(StreamToken::Float, "writeFloats", values, count);
    }
    void writeDoubles(const double* values, std::uint64_t count) override {
        array<&Inner::writeDoubles>(StreamToken::Double, "writeDoubles", values, count);
    }

    // Appends bytes that already are values of this format, each after its token, as they
    // stand: a block that the caller encoded with this codec and checked. Not a write of
    // the stream interface; the packed vector store writes its elements with it.
    void writeTokenedBytes(const std::uint8_t* bytes, std::uint64_t size) {
        static_cast<Derived&>(*this).open("writeTokenedBytes");
        inner_->writeUInt8s(bytes, size);
    }

protected:
    explicit StreamTokenWriting(std::shared_ptr<Inner> inner) noexcept : inner_(std::move(inner)) {}

    Inner& inner() const noexcept { return *inner_; }

private:
    void _writeToken(StreamToken token) { inner_->writeUInt8(static_cast<std::uint8_t>(token)); }

    void begin(StreamToken token, const char* operation) {
        static_cast<Derived&>(*this).open(operation);
        _writeToken(token);
    }

    template <auto Write, typename Value>
    void scalar(StreamToken token, const char* operation, const Value& value) {
        begin(token, operation);
        ((*inner_).*Write)(value);
    }

    // The count goes through this stream's own uint64 write, token included.
    template <auto Write, typename Number>
    void array(StreamToken element, const char* operation, const Number* values, std::uint64_t count) {
        begin(StreamToken::Array, operation);
        _writeToken(element);
        StreamTokenWriting::writeUInt64(count);
        ((*inner_).*Write)(values, count);
    }

    std::shared_ptr<Inner> inner_;
};

}  // namespace Zorun
