// Global allocation operators over the core library's heap, so that the heap
// statistics cover every object of the program. The programs link this file
// (the firmware's board port and the desktop program); the libraries do not,
// so their tests keep the C++ runtime's own operators.
//
// Zov_Malloc gives null when the heap is exhausted (and on the firmware also
// for 0 bytes). The operators keep the C++ contract on top of it: the plain
// forms ask the new-handler and then throw std::bad_alloc, the nothrow forms
// give null, and a request for 0 bytes still gets a distinct block. The
// over-aligned forms stay with the C++ runtime, which pairs them itself.
#include <new>

#include "Zov_Platform.h"

namespace {

void* AllocateOrThrow(std::size_t tSize) {
  if (tSize == 0) tSize = 1;
  for (;;) {
    void* pvBlock = Zov_Malloc(tSize);
    if (pvBlock != nullptr) return pvBlock;
    std::new_handler pfnHandler = std::get_new_handler();
    if (pfnHandler == nullptr) throw std::bad_alloc();
    pfnHandler();
  }
}

void* AllocateOrNull(std::size_t tSize) noexcept {
  try {
    return AllocateOrThrow(tSize);
  } catch (...) {
    return nullptr;
  }
}

void Release(void* pvBlock) noexcept {
  if (pvBlock != nullptr) Zov_Free(pvBlock);
}

}  // namespace

void* operator new(std::size_t tSize) { return AllocateOrThrow(tSize); }
void* operator new[](std::size_t tSize) { return AllocateOrThrow(tSize); }
void* operator new(std::size_t tSize, const std::nothrow_t&) noexcept { return AllocateOrNull(tSize); }
void* operator new[](std::size_t tSize, const std::nothrow_t&) noexcept { return AllocateOrNull(tSize); }

void operator delete(void* pvBlock) noexcept { Release(pvBlock); }
void operator delete[](void* pvBlock) noexcept { Release(pvBlock); }
void operator delete(void* pvBlock, std::size_t) noexcept { Release(pvBlock); }
void operator delete[](void* pvBlock, std::size_t) noexcept { Release(pvBlock); }
void operator delete(void* pvBlock, const std::nothrow_t&) noexcept { Release(pvBlock); }
void operator delete[](void* pvBlock, const std::nothrow_t&) noexcept { Release(pvBlock); }
