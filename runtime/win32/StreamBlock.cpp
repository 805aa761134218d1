#include "runtime/StreamBlock.h"

#include <windows.h>

namespace runtime {
namespace {

// Committed when the heap is made and kept: room for a few picture files (128 kB each).
constexpr SIZE_T CommittedBytes = 1024 * 1024;

// The streams' blocks come from a heap of their own. In the C runtime's heap a block of a
// picture file's size, once another such block is live (the buffer it is read into), gets a
// segment of fresh pages that goes back to the system when it is freed: under Wine about
// 0.5 ms of every click. Here the first megabyte stays committed, so a freed block's pages
// serve the next load. Never destroyed: a stream in static storage may outlive any owner of
// the heap, and the process's end frees it.
HANDLE StreamHeap() noexcept {
  static const HANDLE heap = ::HeapCreate(0, CommittedBytes, 0);
  return heap;
}

}  // namespace

void StreamBlockDeleter::operator()(std::byte* Block) const noexcept {
  if (Block != nullptr) ::HeapFree(StreamHeap(), 0, Block);
}

StreamBlock AllocateStreamBlock(std::size_t Size) noexcept {
  const HANDLE heap = StreamHeap();
  if (heap == nullptr) return nullptr;
  return StreamBlock(static_cast<std::byte*>(::HeapAlloc(heap, 0, Size)));
}

}  // namespace runtime
