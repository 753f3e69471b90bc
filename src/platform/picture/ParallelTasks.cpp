#include "platform/picture/ParallelTasks.h"

#include <QThreadPool>

#include <algorithm>

namespace brov::picture {

namespace {

constexpr size_t kMaxThreads = 64;

} // namespace

void runInParallel(size_t count, const std::function<void(size_t)>& task)
{
    if (count == 0)
        return;
    if (count == 1) {
        task(0);
        return;
    }
    // A thread for each task, however few the cores: one picture's decoding
    // cannot be split, and with one thread per core the tasks left over
    // would run last, on few cores, while the others idle.
    QThreadPool pool;
    pool.setMaxThreadCount(int(std::min(count, kMaxThreads)));
    for (size_t i = 0; i < count; ++i)
        pool.start([&task, i] { task(i); });
    pool.waitForDone();
}

} // namespace brov::picture
