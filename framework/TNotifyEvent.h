#pragma once

#include <functional>

namespace vcl {

class TObject;

// An event handler that only learns who raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl
