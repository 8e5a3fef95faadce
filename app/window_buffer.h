#pragma once
// A shown window's back buffer, made ready before the window's first paint.
#include <thread>

class QWidget;

namespace qm {

// Gives a shown window's back buffer the window's size now rather than at its first paint, and
// has the buffer's memory put in place by a thread of its own while the window waits for the
// display to map it. The first paint then writes into memory that is already there, instead of
// taking a page fault for each page of the buffer on the main thread (a 1000 x 640 window: 625
// faults, about 2 ms). Returns that thread, to be joined before the window goes; a thread that is
// not joinable when there is nothing to do (a platform whose buffer exists only during a paint,
// a buffer that is not an image in this process's memory, or a system without the call).
std::thread PrepareWindowBuffer(QWidget& window);

}  // namespace qm
