#include "formula/CalcNode.h"

#include <vector>

namespace brov::formula {

CalcNode::~CalcNode()
{
    if (!left && !right)
        return;
    std::vector<CalcTree> pending;
    if (right)
        pending.push_back(std::move(right));
    if (left)
        pending.push_back(std::move(left));
    while (!pending.empty()) {
        CalcTree node = std::move(pending.back());
        pending.pop_back();
        if (node->right)
            pending.push_back(std::move(node->right));
        if (node->left)
            pending.push_back(std::move(node->left));
        // node goes here, with no subtrees left to recurse into.
    }
}

} // namespace brov::formula
