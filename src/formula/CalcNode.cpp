#include "formula/CalcNode.h"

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
