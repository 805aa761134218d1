/*
 * Collects the drawing for one box of a surface and does as little pixel work as it can. The
 * result is in one of three states: nothing drawn, a picture that fills the whole box and is
 * merely pointed at, or a memory buffer of the box's size. Memory() moves to the buffer when a
 * drawing call needs it, and a picture that covers everything moves back. Callers use the
 * surface's coordinates, and clips_ keeps them too; Local converts them for the buffer.
 */
#include "backends/x11/BoxGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "framework/BitmapImage.h"

namespace vcl::x11 {

BoxGraphics::BoxGraphics(const backend::Rect& Box, backend::TextRasterizer& Text)
    : box_(Box), text_(Text), clips_{Box} {}

bool BoxGraphics::Reaches(const backend::Rect& Area) const {
  // The last clip is already cut to all the clips below it, so testing it alone is enough.
  return !Intersection(Area, clips_.back()).Empty();
}

backend::PixelGraphics& BoxGraphics::Memory() {
  if (memory_) return *memory_;
  // The pixels start uninitialised, so the drawing has to cover the box before its result is used.
  pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(box_.w) *
                                                            static_cast<std::size_t>(box_.h));
  memory_.emplace(backend::PixelBuffer{pixels_.get(), box_.w, box_.h, box_.w}, text_);
  if (picture_ != nullptr) {
    // The pending picture goes in before the clips are pushed, since it must fill the whole box
    // whatever clip is active now.
    memory_->DrawImage(*picture_, {pictureCorner_.x, pictureCorner_.y, box_.w, box_.h}, {0, 0});
    picture_ = nullptr;
  }
  // Replays the clips pushed before the buffer existed. Entry 0 is the box itself, which the
  // buffer's own bounds already stand for.
  for (std::size_t i = 1; i < clips_.size(); ++i) memory_->PushClip(Local(clips_[i]));
  return *memory_;
}

void BoxGraphics::FillRect(const backend::Rect& Box, backend::Rgb Colour) {
  if (Reaches(Box)) Memory().FillRect(Local(Box), Colour);
}

void BoxGraphics::Line(backend::Point From, backend::Point To, backend::Rgb Colour) {
  // Both ends count: a line from x 3 to x 7 spans 5 pixels, and a vertical one still has a width
  // of 1.
  const backend::Rect span{std::min(From.x, To.x), std::min(From.y, To.y),
                           std::abs(To.x - From.x) + 1, std::abs(To.y - From.y) + 1};
  if (Reaches(span)) Memory().Line(Local(From), Local(To), Colour);
}

void BoxGraphics::DrawImage(const BitmapImage& Image, const backend::Rect& Source,
                            backend::Point At) {
  const backend::Rect source = Intersection(Source, {0, 0, Image.Width(), Image.Height()});
  // What is cut off the source's left or top moves the target: Source.x of -5 drawn at x 10 starts
  // at source column 0 and x 15.
  const backend::Rect target{At.x + source.x - Source.x, At.y + source.y - Source.y, source.w,
                             source.h};
  if (!Reaches(target)) return;
  if (Intersection(target, clips_.back()) == box_) {
    // The picture is all the box shows: whatever was drawn before is covered.
    picture_ = &Image;
    // The picture's pixel at the box's corner: with source.x 0, target.x 10 and box_.x 40, it is
    // column 30.
    pictureCorner_ = {source.x + box_.x - target.x, source.y + box_.y - target.y};
    memory_.reset();
    pixels_.reset();
    return;
  }
  Memory().DrawImage(Image, Source, Local(At));
}

backend::TextExtent BoxGraphics::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  return text_.Measure(Font, Utf8);
}

backend::TextExtent BoxGraphics::MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) {
  return text_.MeasureInk(Font, Utf8);
}

void BoxGraphics::DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline,
                              std::string_view Utf8, backend::Rgb Colour) {
  // Text is not tested against the clip, so any non-empty run brings the buffer into being.
  if (!Utf8.empty()) Memory().DrawTextRun(Font, Local(Baseline), Utf8, Colour);
}

void BoxGraphics::PushClip(const backend::Rect& Box) {
  clips_.push_back(Intersection(clips_.back(), Box));
  if (memory_) memory_->PushClip(Local(Box));
}

void BoxGraphics::PopClip() {
  // The box itself stays as the first entry, so clips_.back() is valid at all times.
  if (clips_.size() > 1) clips_.pop_back();
  if (memory_) memory_->PopClip();
}

BoxGraphics::Drawn BoxGraphics::Result() const {
  if (picture_ != nullptr) {
    // Index of the first visible pixel: corner (30, 2) in a picture 100 wide gives 230. The
    // picture's width is returned as the row length, because the rows are still the picture's own.
    const std::size_t first = static_cast<std::size_t>(pictureCorner_.y) * picture_->Width() +
                              static_cast<std::size_t>(pictureCorner_.x);
    return {picture_->Pixels() + first, picture_->Width()};
  }
  if (memory_) return {pixels_.get(), box_.w};
  return {};
}

}  // namespace vcl::x11
