#pragma once

#include "core/streams/Zorun_StreamLayout.h"
#include "core/streams/Zorun_StreamReading.h"

#include <cstdint>
#include <string>

namespace Zorun {

// The read operations of the binary stream layout, shared by the decoders and the
// readers. Derived supplies where bytes come from and the format's rules:
//   static const std::string& codecNameText();
//   void take(std::uint8_t* bytes, std::uint64_t count, const char* operation);
//   bool swapping() const;
//   template <typename Number> void takeArray(Number* values, std::uint64_t count,
//                                             const char* scalarOperation);
//   template <typename Container> Container takePayload(std::uint64_t length, const char* operation);
// The operation names are those of the failing step; Derived builds a text of them
// only when it throws.
template <typename Derived, typename Interface>
class StreamLayoutReading : public Interface {
public:
    std::string codecName() const override { return Derived::codecNameText(); }

    bool readBool() override {
        std::uint8_t byte;
        self().take(&byte, 1, "readBool");
        return byte != 0;
    }
    std::uint8_t readUInt8() override { return takeNumber<std::uint8_t>("readUInt8"); }
    std::uint16_t readUInt16() override { return takeNumber<std::uint16_t>("readUInt16"); }
    std::uint32_t readUInt32() override { return takeNumber<std::uint32_t>("readUInt32"); }
    std::uint64_t readUInt64() override { return takeNumber<std::uint64_t>("readUInt64"); }
    std::int8_t readInt8() override { return takeNumber<std::int8_t>("readInt8"); }
    std::int16_t readInt16() override { return takeNumber<std::int16_t>("readInt16"); }
    std::int32_t readInt32() override { return takeNumber<std::int32_t>("readInt32"); }
    std::int64_t readInt64() override { return takeNumber<std::int64_t>("readInt64"); }
    float readFloat() override { return takeNumber<float>("readFloat"); }
    double readDouble() override { return takeNumber<double>("readDouble"); }
    BlobId readBlobId() override { return takeIdentifier<BlobId>("readBlobId"); }
    CommitId readCommitId() override { return takeIdentifier<CommitId>("readCommitId"); }
    UUId readUUId() override { return takeIdentifier<UUId>("readUUId"); }

    // The 8-byte length (a failure there names "readUInt64"), then the bytes.
    std::string readString() override {
        const std::uint64_t length = takeNumber<std::uint64_t>("readUInt64");
        return self().template takePayload<std::string>(length, "readString");
    }
    Blob readBlob() override {
        const std::uint64_t length = takeNumber<std::uint64_t>("readUInt64");
        return self().template takePayload<Blob>(length, "readBlob");
    }

    void readUInt8s(std::uint8_t* values, std::uint64_t count) override { self().takeArray(values, count, "readUInt8"); }
    void readUInt16s(std::uint16_t* values, std::uint64_t count) override {
        self().takeArray(values, count, "readUInt16");
    }
    void readUInt32s(std::uint32_t* values, std::uint64_t count) override {
        self().takeArray(values, count, "readUInt32");
    }
    void readUInt64s(std::uint64_t* values, std::uint64_t count) override {
        self().takeArray(values, count, "readUInt64");
    }
    void readInt8s(std::int8_t* values, std::uint64_t count) override { self().takeArray(values, count, "readInt8"); }
    void readInt16s(std::int16_t* values, std::uint64_t count) override { self().takeArray(values, count, "readInt16"); }
    void readInt32s(std::int32_t* values, std::uint64_t count) override { self().takeArray(values, count, "readInt32"); }
    void readInt64s(std::int64_t* values, std::uint64_t count) override { self().takeArray(values, count, "readInt64"); }
    void readFloats(float* values, std::uint64_t count) override { self().takeArray(values, count, "readFloat"); }
    void readDoubles(double* values, std::uint64_t count) override { self().takeArray(values, count, "readDouble"); }

    // The next size bytes as they are.
    void read(std::uint8_t* bytes, std::uint64_t size) override { self().take(bytes, size, "read"); }

protected:
    // Each element taken on its own and stored right after it is read.
    template <typename Number>
    void takeEach(Number* values, std::uint64_t count, const char* operation) {
        for (std::uint64_t i = 0; i < count; ++i) {
            values[i] = takeNumber<Number>(operation);
        }
    }

private:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }

    template <typename Number>
    Number takeNumber(const char* operation) {
        std::uint8_t bytes[sizeof(Number)];
        self().take(bytes, sizeof(Number), operation);
        return StreamLayout::load<Number>(bytes, self().swapping());
    }

    template <typename Identifier>
    Identifier takeIdentifier(const char* operation) {
        typename Identifier::Bytes bytes;
        self().take(bytes.data(), bytes.size(), operation);
        return Identifier(bytes);
    }
};

}  // namespace Zorun
