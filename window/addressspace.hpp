#pragma once

// Keeps what the program reserves of its address space near what it uses, so that it starts and
// runs under a limit on it (ulimit -v, prlimit --as). Each thread would otherwise reserve a
// malloc arena of its own, 64 MiB or more of addresses, and a stack of 8 MiB; with too little
// left for a thread, Qt's D-Bus connection, which the accessibility bridge asks for as the window
// shows, waits for good for a thread that never started. The threads here (D-Bus, X11 events,
// drawing) share one arena and need little stack. Call it first thing in main, before any thread
// starts.
void keepAddressSpaceSmall();
