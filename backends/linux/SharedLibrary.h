#pragma once

#include <memory>
#include <string>

namespace vcl::linuxui {

// A shared library opened at run time (dlopen), for the window system a backend needs only when
// it is picked. Failures throw std::runtime_error naming the library and dlerror's reason.
class SharedLibrary {
 public:
  // File: a soname such as "libX11.so.6", kept as it is in the program, where the package's
  // check finds it.
  explicit SharedLibrary(const char* File);

  // The address of Name; throws when the library lacks it.
  void* Find(const char* Name) const;
  // Pointer = the symbol Name, as Pointer's type.
  template <typename T>
  void Bind(T& Pointer, const char* Name) const {
    Pointer = reinterpret_cast<T>(Find(Name));
  }
  const std::string& File() const { return file_; }

 private:
  struct Closer {
    void operator()(void* Handle) const;
  };
  [[noreturn]] void Fail() const;

  std::string file_;
  std::unique_ptr<void, Closer> handle_;
};

}  // namespace vcl::linuxui
