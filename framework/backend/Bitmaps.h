#pragma once

#include <memory>

#include "framework/Windows.h"

namespace vcl::backend {

// What TBitmap and TCanvas need of the platform, written by each backend. Each backend also
// defines the two classes:
// - BitmapImage: a bitmap's pixels in the platform's own form, shared by the bitmaps assigned
//   from one another (the views draw them);
// - CanvasContext: a canvas's device context, the HDC that SetPixel draws on.
class BitmapImage;
class CanvasContext;

// A white Width x Height image (both above 0), in the display's colour format.
std::shared_ptr<BitmapImage> CreateBitmapImage(int Width, int Height);
// A new Width x Height image with Image's pixels that fit, white elsewhere.
std::shared_ptr<BitmapImage> ResizeBitmapImage(const BitmapImage& Image, int Width, int Height);
// A copy, for a bitmap about to draw on an image that another one shares.
std::shared_ptr<BitmapImage> CopyBitmapImage(const BitmapImage& Image);

// The pixel at (X, Y), which lies inside Image, in COLORREF layout; and setting it.
COLORREF ImagePixel(const BitmapImage& Image, int X, int Y);
void SetImagePixel(BitmapImage& Image, int X, int Y, COLORREF Colour);

std::shared_ptr<CanvasContext> CreateCanvasContext();
// Points Context at Image, or at nothing (null: its handle then draws nowhere, where the
// platform can do that), and returns its handle.
HDC BindCanvasContext(CanvasContext& Context, BitmapImage* Image);

}  // namespace vcl::backend
