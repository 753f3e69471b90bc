#include "formula/CalcNode.h"

#include <vector>

namespace brov::formula {

namespace {

// Frees a tree with neither recursion nor allocation: a node with a left subtree
// is rotated under it until the top has none, and is then freed with no subtree
// left to recurse into.
void freeChain(CalcTree node)
{
    while (node) {
        if (node->left) {
            CalcTree top = std::move(node->left);
            node->left = std::move(top->right);
            top->right = std::move(node);
            node = std::move(top);
        } else {
            CalcTree next = std::move(node->right);
            node.reset();
            node = std::move(next);
        }
    }
}

} // namespace

CalcNode::~CalcNode()
{
    freeChain(std::move(left));
    freeChain(std::move(right));
}

} // namespace brov::formula

namespace brov::formula {

bool HasNames(const CalcNode* root)
{
    std::vector<const CalcNode*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        const CalcNode* node = pending.back();
        pending.pop_back();
        if (node->kind == cName)
            return true;
        if (node->left)
            pending.push_back(node->left.get());
        if (node->right)
            pending.push_back(node->right.get());
    }
    return false;
}

} // namespace brov::formula
