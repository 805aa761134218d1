#include "ArrayAllocationSeam.h"

#include "ProcessFigures.h"

#if RELIABILITY_ASAN

#include <cstdlib>
#include <new>

namespace {

std::size_t failingSize = 0;

void* Allocate(std::size_t Size) noexcept {
  return std::malloc(Size == 0 ? 1 : Size);
}

}  // namespace

namespace reliability {

void FailNextArrayAllocation(std::size_t Size) {
  failingSize = Size;
}

}  // namespace reliability

// The array forms are replaced together, on malloc and free, so that the allocator still sees
// every block released the way it was made.
void* operator new[](std::size_t Size) {
  if (failingSize != 0 && Size == failingSize) {
    failingSize = 0;
    throw std::bad_alloc();
  }
  void* block = Allocate(Size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  return Allocate(Size);
}

void operator delete[](void* Block) noexcept {
  std::free(Block);
}

void operator delete[](void* Block, std::size_t) noexcept {
  std::free(Block);
}

void operator delete[](void* Block, const std::nothrow_t&) noexcept {
  std::free(Block);
}

#endif
