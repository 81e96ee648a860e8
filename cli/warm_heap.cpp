#include "warm_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace cli {

void WarmHeap(std::size_t bytes) {
  // Big blocks come from the heap too (by default those over 128 KB are
  // mapped apart, page faults and all, and unmapped when freed), and a freed
  // top of the heap is kept rather than given back.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  if (end > begin) {
    void* pages = reinterpret_cast<void*>(begin);
#ifdef MADV_HUGEPAGE
    madvise(pages, end - begin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(pages, end - begin, MADV_POPULATE_WRITE);
#endif
  }
  std::free(block);
}

}  // namespace cli
