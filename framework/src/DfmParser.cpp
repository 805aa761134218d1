/*
 * Every call throws a runtime::Exception, whatever the text holds.
 */
#include "framework/src/DfmParser.h"

#include "runtime/Exception.h"

namespace vcl {

DfmObject ParseFormDescription(std::string_view) {
  throw runtime::Exception("line 1: not yet");
}

}  // namespace vcl
