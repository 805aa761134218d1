#pragma once

#include <cstdint>

namespace reliability {

// While it lives, the executable's calls to one function it imports from a system DLL go to
// Replacement instead: its import table entry is pointed there, so the program's own code is
// unchanged. Raises std::runtime_error when the executable does not import it.
class ImportedFunction {
 public:
  using Function = void (*)();

  ImportedFunction(const char* Dll, const char* Name, Function Replacement);
  ~ImportedFunction();
  ImportedFunction(const ImportedFunction&) = delete;
  ImportedFunction& operator=(const ImportedFunction&) = delete;

  // The system's own function.
  Function Original() const { return reinterpret_cast<Function>(original_); }

  // Whether the executable imports Name from Dll.
  static bool Imported(const char* Dll, const char* Name);

 private:
  std::uintptr_t* entry_;
  std::uintptr_t original_;
};

}  // namespace reliability
