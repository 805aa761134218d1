#include "bench/CodePathLimit.h"

#include <stdexcept>

// libgcc's CPU description; __builtin_cpu_supports compiles into reads of it.
extern "C" unsigned int __cpu_features2[];

namespace bench {
namespace {

// GCC 12's feature numbers (common/config/i386/i386-cpuinfo.h), counted from bit 32 of the
// description: X86_64_V3 and X86_64_V4.
constexpr int FeaturesWord = 2;
constexpr unsigned V3Bit = 1u << 1;
constexpr unsigned V4Bit = 1u << 2;

bool Supports(CodePath Path) {
  switch (Path) {
    case CodePath::Sse2:
      return true;
    case CodePath::Avx2:
      return __builtin_cpu_supports("x86-64-v3");
    case CodePath::Avx512:
      return __builtin_cpu_supports("x86-64-v4");
  }
  return false;
}

}  // namespace

bool CpuRuns(CodePath Path) {
  __builtin_cpu_init();
  return Supports(Path);
}

std::string NameOf(CodePath Path) {
  switch (Path) {
    case CodePath::Sse2:
      return "SSE2";
    case CodePath::Avx2:
      return "AVX2";
    case CodePath::Avx512:
      return "AVX-512";
  }
  return {};
}

CodePathLimit::CodePathLimit(CodePath Path) : saved_(__cpu_features2[FeaturesWord]) {
  if (!CpuRuns(Path)) throw std::runtime_error("this CPU lacks " + NameOf(Path));
  unsigned masked = saved_;
  if (Path != CodePath::Avx512) masked &= ~V4Bit;
  if (Path == CodePath::Sse2) masked &= ~V3Bit;
  __cpu_features2[FeaturesWord] = masked;
  asm volatile("" ::: "memory");  // the compiler must read the description anew
  // A different libgcc would be caught here rather than measure the wrong loop.
  const bool limited = Supports(Path) &&
                       (Path == CodePath::Avx512 || !Supports(CodePath::Avx512)) &&
                       (Path != CodePath::Sse2 || !Supports(CodePath::Avx2));
  if (!limited) {
    __cpu_features2[FeaturesWord] = saved_;
    throw std::runtime_error("cannot limit the code path to " + NameOf(Path));
  }
}

CodePathLimit::~CodePathLimit() {
  __cpu_features2[FeaturesWord] = saved_;
  asm volatile("" ::: "memory");
}

}  // namespace bench
