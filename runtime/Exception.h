#pragma once

#include <exception>
#include <string>

namespace runtime {

// The root of every error the program reports: a message text for the user.
class Exception : public std::exception {
 public:
  explicit Exception(std::string Message);

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace runtime
