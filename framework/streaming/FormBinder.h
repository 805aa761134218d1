#pragma once

#include "framework/TPublished.h"
#include "framework/streaming/DfmObject.h"

namespace vcl {
class TForm;
}

namespace vcl::detail {

// Builds a form from its parsed description: sets the form's properties, creates each child
// through the class table (owned by the form, parented by the enclosing object), fills the
// published fields by name and binds events to published methods. Every error is a
// runtime::Exception whose message starts with "line N: ".
void BindForm(TForm& Form, const PublishedClass& Published, const DfmObject& Root);

}  // namespace vcl::detail
