#include "backends/linux/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vcl::linuxui {

// RTLD_NODELETE: the library stays mapped after the handle goes, since its exit handlers, a
// plugin it loaded or a leak report may still point into it.
SharedLibrary::SharedLibrary(const char* File)
    : file_(File),
      handle_(dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (!handle_) Fail();
}

void SharedLibrary::Closer::operator()(void* Handle) const {
  dlclose(Handle);
}

void* SharedLibrary::Find(const char* Name) const {
  dlerror();
  void* address = dlsym(handle_.get(), Name);
  if (address == nullptr) Fail();
  return address;
}

void SharedLibrary::Fail() const {
  // dlerror starts with the path it tried; the soname alone reads better and says the same.
  const char* error = dlerror();
  std::string why = error != nullptr ? error : "not found";
  if (const std::size_t at = why.find(file_ + ": "); at != std::string::npos) {
    why.erase(0, at + file_.size() + 2);
  }
  throw std::runtime_error(file_ + ": " + why);
}

}  // namespace vcl::linuxui
