#pragma once

#include "core/streams/Zorun_StreamLayout.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <string>

namespace Zorun {

// The write operations of the binary stream layout, shared by the encoders, the
// writers and the hasher. Derived supplies where bytes go and the format's rules:
//   static const std::string& codecNameText();
//   void open(const char* operation);            // throws when no write may happen
//   void put(const std::uint8_t* bytes, std::uint64_t count);
//   bool swapping() const;                       // numbers reversed
//   template <typename Number> void putArray(const Number* values, std::uint64_t count,
//                                            const char* arrayOperation, const char* scalarOperation);
// Derived may use putEach to hand over the elements of an array one by one.
template <typename Derived, typename Interface>
class StreamLayoutWriting : public Interface {
public:
    std::string codecName() const override { return Derived::codecNameText(); }

    void writeBool(bool value) override {
        self().open("writeBool");
        const std::uint8_t byte = value ? 1 : 0;
        self().put(&byte, 1);
    }
    void writeUInt8(std::uint8_t value) override { putNumber(value, "writeUInt8"); }
    void writeUInt16(std::uint16_t value) override { putNumber(value, "writeUInt16"); }
    void writeUInt32(std::uint32_t value) override { putNumber(value, "writeUInt32"); }
    void writeUInt64(std::uint64_t value) override { putNumber(value, "writeUInt64"); }
    void writeInt8(std::int8_t value) override { putNumber(value, "writeInt8"); }
    void writeInt16(std::int16_t value) override { putNumber(value, "writeInt16"); }
    void writeInt32(std::int32_t value) override { putNumber(value, "writeInt32"); }
    void writeInt64(std::int64_t value) override { putNumber(value, "writeInt64"); }
    void writeFloat(float value) override { putNumber(value, "writeFloat"); }
    void writeDouble(double value) override { putNumber(value, "writeDouble"); }
    void writeBlobId(const BlobId& value) override { putIdentifier(value.bytes(), "writeBlobId"); }
    void writeCommitId(const CommitId& value) override { putIdentifier(value.bytes(), "writeCommitId"); }
    void writeUUId(const UUId& value) override { putIdentifier(value.bytes(), "writeUUId"); }

    // The length, then the bytes; nothing more for an empty string.
    void writeString(const std::string& value) override {
        self().open("writeString");
        putLength(value.size());
        if (!value.empty()) {
            self().put(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
        }
    }

    // The length, then the bytes in a second step (also when there are none).
    void writeBlob(const Blob& value) override {
        self().open("writeBlob");
        putLength(value.size());
        self().put(value.data(), value.size());
    }

    void writeUInt8s(const std::uint8_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeUInt8s", "writeUInt8");
    }
    void writeUInt16s(const std::uint16_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeUInt16s", "writeUInt16");
    }
    void writeUInt32s(const std::uint32_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeUInt32s", "writeUInt32");
    }
    void writeUInt64s(const std::uint64_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeUInt64s", "writeUInt64");
    }
    void writeInt8s(const std::int8_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeInt8s", "writeInt8");
    }
    void writeInt16s(const std::int16_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeInt16s", "writeInt16");
    }
    void writeInt32s(const std::int32_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeInt32s", "writeInt32");
    }
    void writeInt64s(const std::int64_t* values, std::uint64_t count) override {
        self().putArray(values, count, "writeInt64s", "writeInt64");
    }
    void writeFloats(const float* values, std::uint64_t count) override {
        self().putArray(values, count, "writeFloats", "writeFloat");
    }
    void writeDoubles(const double* values, std::uint64_t count) override {
        self().putArray(values, count, "writeDoubles", "writeDouble");
    }

protected:
    // Each element laid out on its own and handed over in its own put.
    template <typename Number>
    void putEach(const Number* values, std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint8_t bytes[sizeof(Number)];
            StreamLayout::store(values[i], bytes, self().swapping());
            self().put(bytes, sizeof(Number));
        }
    }

private:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }

    template <typename Number>
    void putNumber(Number value, const char* operation) {
        self().open(operation);
        std::uint8_t bytes[sizeof(Number)];
        StreamLayout::store(value, bytes, self().swapping());
        self().put(bytes, sizeof(Number));
    }

    template <typename Bytes>
    void putIdentifier(const Bytes& bytes, const char* operation) {
        self().open(operation);
        self().put(bytes.data(), bytes.size());
    }

    void putLength(std::uint64_t length) {
        std::uint8_t bytes[sizeof length];
        StreamLayout::store(length, bytes, self().swapping());
        self().put(bytes, sizeof length);
    }
};

}  // namespace Zorun
