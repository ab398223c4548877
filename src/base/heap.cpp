#include "base/heap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_ASAN 1
#endif

#ifdef TORVANE_ASAN
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace torvane {

size_t HeapInUse() {
#ifdef TORVANE_ASAN
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

void ReturnFreedMemory() {
#ifdef TORVANE_ASAN
  // The sanitizer's allocator holds freed blocks back for a while to catch late uses.
  __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace torvane
