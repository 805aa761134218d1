#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace reliability {

// What a fault leaves in place (a process, a socket, a redirected import) while its click runs; released
// after it. Null where the file itself is the whole fault.
using Held = std::shared_ptr<void>;

// Contents for the faulty files, different from any test picture; a shorter one is a prefix
// of a longer one.
std::vector<std::uint8_t> FaultFile(std::size_t Size);

// Each makes 1.ima in the current folder into one fault a click can meet, on any system. The
// ones only POSIX can make are in PosixFileFaults.h.
Held Nothing();                  // no 1.ima at all
Held Directory();                // a folder
Held Bytes(std::size_t Size);    // Size bytes of FaultFile
Held Sparse(std::int64_t Size);  // Size bytes, all of them a hole
// A file whose reading ends before the size it announced. Each system makes its own: posix/
// and win32/ShortRead.cpp.
Held ShortRead();

}  // namespace reliability
