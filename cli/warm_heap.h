// A plot's memory, made ready in one system call instead of page by page.
#pragma once

#include <cstddef>

namespace cli {

// Makes the next `bytes` of heap (plus what the allocator keeps in hand)
// ready before the run needs them, and keeps freed memory in the heap, so
// that the allocations of a plot (Qt's and fontconfig's set-up, the
// picture's pixels, the PNG encoder) find their pages already there.
//
// Why: every first touch of a fresh page is a page fault, and on the
// virtual machines this program is measured on one costs some ten
// microseconds; a 600 x 450 plot touches about 600 such pages after main,
// 6 ms of a 30 ms run. Asking the kernel for the same pages in one
// madvise(MADV_POPULATE_WRITE) call costs a fraction of that; where huge
// pages may be had on request, one 2 MB page replaces 512 small ones.
// Only speed depends on it: on a kernel without these requests
// (before Linux 5.14) the calls fail and the run faults page by page.
void WarmHeap(std::size_t bytes);

}  // namespace cli
