#include "lowmemory.hpp"

#include <QThreadPool>

#include <malloc.h>

void keepOneDrawingThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // One thread does the fills that would have gone to several, while the window waits for
    // them either way; the window is too small for that to show.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // Starting a task starts the thread, and the thread then waits for the next task.
    pool->start([] {});
}

void releaseFreedMemory() {
    ::malloc_trim(0);
}
