#pragma once

namespace vcl {

// The root of the framework's classes: anything handed around as an event's Sender.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
};

}  // namespace vcl
