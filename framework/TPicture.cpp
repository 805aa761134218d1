#include "framework/TPicture.h"

#include "framework/TBitmap.h"

namespace vcl {

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Assign(const TBitmap* Source) {
  if (Source == nullptr) {
    bitmap_.reset();
  } else {
    // A new bitmap each time: the old image goes as soon as nobody else shares it.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(Source);
    bitmap_ = std::move(bitmap);
  }
  Changed();
}

TBitmap* TPicture::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return bitmap_.get();
}

int TPicture::Width() const {
  return bitmap_ ? bitmap_->Width() : 0;
}

int TPicture::Height() const {
  return bitmap_ ? bitmap_->Height() : 0;
}

bool TPicture::Empty() const {
  return Width() == 0 || Height() == 0;
}

void TPicture::SetOnChange(std::function<void()> OnChange) {
  onChange_ = std::move(OnChange);
}

void TPicture::Changed() {
  if (onChange_) onChange_();
}

}  // namespace vcl
