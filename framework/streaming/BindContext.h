#pragma once

#include "framework/PublishedClass.h"

namespace vcl {
class TForm;
}

namespace vcl::detail {

// What a property setter may need besides its value: the form being streamed.
struct BindContext {
  TForm& form;
  const PublishedClass& published;
};

}  // namespace vcl::detail
