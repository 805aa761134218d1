#include "framework/TObject.h"

namespace vcl {

TObject::~TObject() = default;

}  // namespace vcl
