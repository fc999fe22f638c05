#pragma once

// Ids, records and error checks shared by the commit tests.

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::CommitTesting {

// The id whose 20 bytes all hold the value.
inline CommitId idOf(std::uint8_t value) { return CommitId::parse(std::string(40, "0123456789abcdef"[value & 15])); }

// A stored-form record with the given fields; ids need not match the data.
inline std::shared_ptr<CommitData> record(const CommitId& id, const CommitId& parent, std::uint32_t type = 0,
                                          const CommitId& target = CommitId::invalid(), Blob data = {},
                                          std::string label = "label", double timestamp = 1.5) {
    return CommitData::make(CommitHeader::make(id, parent, std::move(label), type, target, timestamp),
                            std::move(data));
}

// The layout of the test blobs: one unsigned byte per element.
inline const BlobLayout Bytes{BlobLayout::UChar, 1};

// The record of a blob of the bytes under its content id.
inline std::shared_ptr<BlobData> blobData(const Blob& bytes) {
    return BlobData::make(BlobId::fromContent(Bytes, bytes), Bytes, bytes);
}

// The commit ids of the records, in order.
inline std::vector<CommitId> idsOf(const std::vector<std::shared_ptr<CommitData>>& records) {
    std::vector<CommitId> ids;
    for (const auto& data : records) {
        ids.push_back(data->header->commit_id);
    }
    return ids;
}

// Runs the call and checks the error it throws.
inline void expectError(const std::function<void()>& call, const std::string& component, const std::string& domain,
                        std::int64_t code, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected " << domain << " " << code << ": " << message;
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), component);
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

}  // namespace Zorun::CommitTesting
