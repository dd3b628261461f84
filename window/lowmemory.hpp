#pragma once

#include <cstddef>

class QWidget;

// How the program starts, runs and fails well under a limit on its address space or short of
// memory.

// Keeps what the program reserves of its address space near what it uses, so that it starts and
// runs under a limit on it (ulimit -v, prlimit --as). Each thread would otherwise reserve a
// malloc arena of its own, 64 MiB or more of addresses, and a stack of 8 MiB; with too little
// left for a thread, Qt's D-Bus connection, which the accessibility bridge asks for as the window
// shows, waits for good for a thread that never started. The threads here (D-Bus, X11 events,
// drawing) share one arena and need little stack. Call it first thing in main, before any thread
// starts.
void keepAddressSpaceSmall();

// Starts the one thread that Qt's raster drawing may hand its large fills to, and keeps it for
// the program's life. Qt starts a pool thread for a fill when it has none idle and then waits
// for the fill, for good if the thread could not start: with too little memory left for a
// thread's stack the window would freeze on its next paint, so the thread is started while there
// is room for it. Call it once, at start-up.
void keepOneDrawingThread();

// Gives back to the system the pages of memory that have been freed: the C library keeps them
// for the next allocation otherwise, and a run on a large file frees a great deal at once.
void releaseFreedMemory();

// Whether bytes more of address space can be had now.
bool hasRoomFor(std::size_t bytes);

// Whether the window can be built: building it reads the fonts of the system, and Qt reading them
// short of memory ends the program. Call it once the application exists, before the drawing
// thread.
bool hasRoomToBuild();

// Whether the window, not yet shown, can be drawn: a window shown without room for the image it
// is drawn in stays blank and ends the program at its first paint. Beyond that image, it asks
// room for what the first drawing, a warning box and a run that fails for want of memory take.
bool hasRoomToDraw(const QWidget& window);

// Address space held back, for as long as it lives or until it is released, so that whatever
// takes all there is runs short that much earlier and leaves the room to the rest of the program.
// It costs no memory, only address space; when that much cannot be had, nothing is held.
class RoomReserve {
public:
    explicit RoomReserve(std::size_t bytes);
    RoomReserve(const RoomReserve&) = delete;
    RoomReserve& operator=(const RoomReserve&) = delete;
    ~RoomReserve();

    void release();

private:
    std::size_t m_bytes;
    void* m_block;
};
