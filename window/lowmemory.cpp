#include "lowmemory.hpp"

#include <QThreadPool>
#include <QWidget>

#include <cstddef>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

namespace {

constexpr std::size_t threadStackBytes = 1024 * 1024;

// A mapping that nothing may read or write, and that asks for no memory behind it: under an
// address-space limit it counts in full, and otherwise it costs nothing.
void* mapAddressSpace(std::size_t bytes) {
    void* block =
        ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

// What the drawing thread, building the window and drawing it first take, twice over, so that a
// desktop that loads more fonts than ours still has room for them.
constexpr std::size_t buildingRoom = 12 * 1024 * 1024;

// Beyond the window's own image; measured at the lowest limit under which the window still shows.
constexpr std::size_t drawingMargin = 4 * 1024 * 1024;

} // namespace

void keepAddressSpaceSmall() {
    ::mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) {
        return;
    }
    if (::pthread_attr_setstacksize(&attributes, threadStackBytes) == 0) {
        ::pthread_setattr_default_np(&attributes);
    }
    ::pthread_attr_destroy(&attributes);
}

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

bool hasRoomFor(std::size_t bytes) {
    void* block = mapAddressSpace(bytes);
    if (block == nullptr) {
        return false;
    }
    ::munmap(block, bytes);
    return true;
}

bool hasRoomToBuild() {
    return hasRoomFor(buildingRoom);
}

bool hasRoomToDraw(const QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    const auto pixels = static_cast<std::size_t>(window.width() * ratio) *
                        static_cast<std::size_t>(window.height() * ratio);
    return hasRoomFor(pixels * 4 + drawingMargin);
}

RoomReserve::RoomReserve(std::size_t bytes)
    : m_bytes(bytes)
    , m_block(mapAddressSpace(bytes)) {}

RoomReserve::~RoomReserve() {
    release();
}

void RoomReserve::release() {
    if (m_block != nullptr) {
        ::munmap(m_block, m_bytes);
        m_block = nullptr;
    }
}
