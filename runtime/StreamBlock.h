#pragma once

#include <cstddef>
#include <memory>

namespace runtime {

// Returns a memory stream's block to where AllocateStreamBlock took it from.
struct StreamBlockDeleter {
  void operator()(std::byte* Block) const noexcept;
};

// The bytes a memory stream holds. Each file system has its own source: posix/ and win32/.
using StreamBlock = std::unique_ptr<std::byte[], StreamBlockDeleter>;

// Size bytes, or nullptr when there is no room for them.
StreamBlock AllocateStreamBlock(std::size_t Size) noexcept;

}  // namespace runtime
