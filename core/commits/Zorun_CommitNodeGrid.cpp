/*
 * Makes the cells of a commit grid and releases them, handing the children to releaseTree so that
 * a long chain of cells is not destroyed through nested destructors.
 */
#include "core/commits/Zorun_CommitNodeGrid.h"

#include "core/commits/Zorun_TreeRelease.h"

namespace Zorun {

CommitNodeGrid::~CommitNodeGrid() { releaseTree(children_); }

std::shared_ptr<CommitNodeGrid> CommitNodeGrid::make(std::shared_ptr<CommitHeader> header,
                                                     const std::shared_ptr<CommitNodeGrid>& parent,
                                                     std::uint64_t row, std::uint64_t column) {
    return std::make_shared<CommitNodeGrid>(Token{}, std::move(header), parent, row, column);
}

}  // namespace Zorun
