#pragma once

#include <functional>
#include <memory>

#include "framework/TObject.h"

namespace vcl {

class TBitmap;

// Holds the image a control shows: its own bitmap, sharing the pixels of the one assigned.
class TPicture : public TObject {
 public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Makes the picture a bitmap sharing Source's pixels (null empties it); fires OnChange.
  void Assign(const TBitmap* Source);

  // The picture's bitmap, created empty on first use.
  TBitmap* Bitmap();
  int Width() const;
  int Height() const;
  bool Empty() const;

  void SetOnChange(std::function<void()> OnChange);
  // Fires OnChange, for changes made through Bitmap().
  void Changed();

 private:
  std::unique_ptr<TBitmap> bitmap_;
  std::function<void()> onChange_;
};

}  // namespace vcl
