#pragma once
// The arrangement of the windows inside one dock panel, as stored in the
// panel's DockingData: a tree of splits whose leaves name tool windows or
// tabbed hosts. Text form, for example "1;(V200:frmdkGmList:120,frmdkNickList:80)".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

struct DockTreeNode {
    // 0 for a leaf; 'H' for children side by side, 'V' for children stacked.
    char split = 0;
    std::string name; // leaves only
    int size = 0;     // extent along the parent's split direction
    std::vector<DockTreeNode> children;
    bool operator==(const DockTreeNode&) const = default;
};

class DockTreeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string WriteDockTree(const DockTreeNode& root);
// Throws DockTreeError on anything malformed (the message names no detail the
// user could not act on: the caller says which panel).
DockTreeNode ReadDockTree(std::string_view text);

// Leaves in order, left to right.
std::vector<std::string> DockTreeLeaves(const DockTreeNode& root);

} // namespace vantalo
