#pragma once

// The database file of one fuzz input: the first byte chooses whether the rest is the
// whole file or edits (offset, xor mask) to a small valid sample, so that the fuzzer
// also reaches the tables and rows behind a valid header.

#include "core/foundation/Zorun_Blob.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace ZorunFuzz {

inline std::filesystem::path databasePath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zorun-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

// The bytes of the file that the function makes at the path, which is removed again.
inline Zorun::Blob sampleFile(const std::string& name, const std::function<void(const std::filesystem::path&)>& make) {
    const std::filesystem::path path = databasePath(name);
    std::filesystem::remove(path);
    make(path);
    std::ifstream in(path, std::ios::binary);
    Zorun::Blob content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return content;
}

// Writes the input's file (see above) and returns its path; nothing for an empty input.
inline std::filesystem::path inputFile(const std::uint8_t* data, std::size_t size, const Zorun::Blob& sample) {
    Zorun::Blob file;
    if ((data[0] & 0x80) != 0) {
        file = sample;
        // Triples of (offset low, offset high, xor mask).
        for (std::size_t at = 1; at + 3 <= size; at += 3) {
            const std::size_t offset = (data[at] | (std::size_t{data[at + 1]} << 8)) % file.size();
            file[offset] ^= data[at + 2];
        }
    } else {
        file.assign(data + 1, data + size);
    }
    const std::filesystem::path path = databasePath("input.db");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return path;
}

}  // namespace ZorunFuzz
