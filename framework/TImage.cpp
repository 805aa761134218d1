/*
 * Shows a picture and, with AutoSize on, keeps the control's size equal to the picture's. The
 * picture reports changes through a callback that resizes if needed and repaints, and the
 * SetBounds override holds the same rule against sizes requested from outside.
 */
#include "framework/TImage.h"

#include "framework/TPicture.h"
#include "framework/backend/Backend.h"
#include "framework/backend/ControlView.h"

namespace vcl {
namespace {

// The size a new image has before it is placed, in pixels.
constexpr int DefaultWidth = 105;
constexpr int DefaultHeight = 105;

}  // namespace

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner, backend::Current().CreateImageView(*this)),
      picture_(std::make_unique<TPicture>()) {
  picture_->SetOnChange([this] { PictureChanged(); });
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

TImage::~TImage() {
  // The callback captures this image, so it is cut before the image is taken apart.
  picture_->SetOnChange(nullptr);
  SetParent(nullptr);
}

void TImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // An empty picture imposes no size, so the requested one stands rather than collapsing to zero.
  if (autoSize_ && !picture_->Empty()) {
    AWidth = picture_->Width();
    AHeight = picture_->Height();
  }
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TImage::SetAutoSize(bool Value) {
  if (Value == autoSize_) return;
  autoSize_ = Value;
  if (autoSize_ && !picture_->Empty())
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged() {
  if (autoSize_ && !picture_->Empty()) {
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  }
  // Repaints even when the size stayed the same, as the new picture may differ in its pixels
  // alone.
  Invalidate();
}

}  // namespace vcl
