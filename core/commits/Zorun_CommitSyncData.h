#pragma once

#include "core/commits/Zorun_CommitData.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// What a commit database hands another during synchronisation: the name of its
// stream codec, the hexdigest of its definitions and the records of the commits asked
// for, shared and in the order the database produced them. Immutable once made.
class CommitSyncData {
public:
    // Takes the three values by move; the arguments are left empty.
    CommitSyncData(std::string&& codecName, std::string&& definitionsHexDigest,
                   std::vector<std::shared_ptr<CommitData>>&& commitDatas) noexcept
        : codecName_(std::move(codecName)),
          definitionsHexDigest_(std::move(definitionsHexDigest)),
          commitDatas_(std::move(commitDatas)) {}

    // A new shared record of the three values, moved in, in one allocation.
    static std::shared_ptr<CommitSyncData> make(std::string&& codecName, std::string&& definitionsHexDigest,
                                                std::vector<std::shared_ptr<CommitData>>&& commitDatas) {
        return std::make_shared<CommitSyncData>(std::move(codecName), std::move(definitionsHexDigest),
                                                std::move(commitDatas));
    }

    const std::string& codec_name() const noexcept { return codecName_; }
    const std::string& definitions_hexdigest() const noexcept { return definitionsHexDigest_; }
    const std::vector<std::shared_ptr<CommitData>>& commit_datas() const noexcept { return commitDatas_; }

private:
    const std::string codecName_;
    const std::string definitionsHexDigest_;
    const std::vector<std::shared_ptr<CommitData>> commitDatas_;
};

}  // namespace Zorun
