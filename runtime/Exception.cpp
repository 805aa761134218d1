/*
 * Takes over the message text by moving it into the exception.
 */
#include "Exception.h"

#include <utility>

namespace runtime {

Exception::Exception(std::string Message) : message_(std::move(Message)) {}

}  // namespace runtime
