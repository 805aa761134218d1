/*
 * Takes stream blocks from the C++ heap; a failed allocation gives a null block.
 */
#include "runtime/StreamBlock.h"

#include <new>

namespace runtime {

void StreamBlockDeleter::operator()(std::byte* Block) const noexcept {
  delete[] Block;
}

StreamBlock AllocateStreamBlock(std::size_t Size) noexcept {
  return StreamBlock(new (std::nothrow) std::byte[Size]);
}

}  // namespace runtime
