#pragma once
// Runs count tasks at once in a pool of threads and returns when all are done,
// so the caller's thread goes on alone afterwards. For decoding and scaling
// pictures, whose libraries need no other thread's help.

#include <cstddef>
#include <functional>

namespace brov::picture {

// task(i) for every i below count; a task must not throw.
void runInParallel(size_t count, const std::function<void(size_t)>& task);

} // namespace brov::picture
