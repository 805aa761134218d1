#pragma once

#include <memory>

#include "framework/TControl.h"

namespace vcl {

class TPicture;

// Shows a picture 1:1 from its top-left corner: no stretching, no centring.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  // Never null; owned by the image.
  TPicture* Picture() const { return picture_.get(); }

  // With AutoSize and a picture the size is always the picture's.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  bool AutoSize() const { return autoSize_; }
  // With AutoSize the image takes the picture's size whenever the picture changes.
  void SetAutoSize(bool Value);

 private:
  void PictureChanged();

  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
};

}  // namespace vcl
