#include "bench/CodePathLimit.h"

#include <stdexcept>

#include "image/DecodeGreyImage.h"

#ifdef IMAVIEW_DECODE_WIDE_VECTORS
// libgcc's CPU description; __builtin_cpu_supports compiles into reads of it.
extern "C" unsigned int __cpu_features2[];
#endif

namespace bench {
namespace {

#ifdef IMAVIEW_DECODE_WIDE_VECTORS
// GCC 12's feature numbers (common/config/i386/i386-cpuinfo.h), counted from bit 32 of the
// description: X86_64_V3 and X86_64_V4.
constexpr int FeaturesWord = 2;
constexpr unsigned V3Bit = 1u << 1;
constexpr unsigned V4Bit = 1u << 2;

unsigned& Features() {
  return __cpu_features2[FeaturesWord];
}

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

unsigned Masked(unsigned Features, CodePath Path) {
  if (Path != CodePath::Avx512) Features &= ~V4Bit;
  if (Path == CodePath::Sse2) Features &= ~V3Bit;
  return Features;
}
#else
// Built without the wide loops (not GCC on x86-64): the SSE2 one is all there is, and there is
// nothing to mask.
unsigned& Features() {
  static unsigned none = 0;
  return none;
}

bool Supports(CodePath Path) {
  return Path == CodePath::Sse2;
}

unsigned Masked(unsigned Features, CodePath) {
  return Features;
}
#endif

}  // namespace

bool CpuRuns(CodePath Path) {
#ifdef IMAVIEW_DECODE_WIDE_VECTORS
  __builtin_cpu_init();
#endif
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

CodePathLimit::CodePathLimit(CodePath Path) : saved_(Features()) {
  if (!CpuRuns(Path)) throw std::runtime_error("this CPU or build lacks " + NameOf(Path));
  Features() = Masked(saved_, Path);
  asm volatile("" ::: "memory");  // the compiler must read the description anew
  // A different libgcc would be caught here rather than measure the wrong loop.
  const bool limited = Supports(Path) &&
                       (Path == CodePath::Avx512 || !Supports(CodePath::Avx512)) &&
                       (Path != CodePath::Sse2 || !Supports(CodePath::Avx2));
  if (!limited) {
    Features() = saved_;
    throw std::runtime_error("cannot limit the code path to " + NameOf(Path));
  }
}

CodePathLimit::~CodePathLimit() {
  Features() = saved_;
  asm volatile("" ::: "memory");
}

}  // namespace bench
