#pragma once

#include <string>

namespace bench {

// The instruction sets the program's vector loops are built for, widest last.
enum class CodePath { Sse2, Avx2, Avx512 };

// Whether this CPU runs Path and the build has a loop for it.
bool CpuRuns(CodePath Path);
std::string NameOf(CodePath Path);

// While alive, the program's run-time choice of code path (GCC's __builtin_cpu_supports)
// sees no instruction set wider than Path, so the click takes Path's loop as a CPU without
// the wider sets would. It masks the CPU description that GCC-built code reads (libgcc's
// __cpu_features2, whose layout is fixed by the code compiled against it) and puts it back
// afterwards; nothing in the program itself changes.
class CodePathLimit {
 public:
  explicit CodePathLimit(CodePath Path);  // throws std::runtime_error when it cannot
  ~CodePathLimit();
  CodePathLimit(const CodePathLimit&) = delete;
  CodePathLimit& operator=(const CodePathLimit&) = delete;

 private:
  unsigned saved_;
};

}  // namespace bench
