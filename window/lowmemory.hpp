#pragma once

// Starts the one thread that Qt's raster drawing may hand its large fills to, and keeps it for
// the program's life. Qt starts a pool thread for a fill when it has none idle and then waits
// for the fill, for good if the thread could not start: with too little memory left for a
// thread's stack the window froze on its next paint. Call it once, at start-up.
void keepOneDrawingThread();

// Gives back to the system the pages of memory that have been freed: the C library keeps them
// for the next allocation otherwise, and a run on a large file frees a great deal at once.
void releaseFreedMemory();
