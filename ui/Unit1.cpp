#include "ui/Unit1.h"

#include <cstdint>
#include <memory>

#include "framework/TBitmap.h"
#include "framework/TCanvas.h"
#include "framework/TPicture.h"
#include "framework/TPublished.h"
#include "framework/Windows.h"
#include "image/DecodeGreyImage.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "runtime/TMemoryStream.h"

namespace ui {

TForm1* Form1 = nullptr;

namespace {

// What the form description may name: the three components and the click handler.
const vcl::TPublished<TForm1> TForm1Published("TForm1",
                                              {vcl::Field("ScrollBox1", &TForm1::ScrollBox1),
                                               vcl::Field("Image1", &TForm1::Image1),
                                               vcl::Field("Button1", &TForm1::Button1)},
                                              {vcl::Method("Button1Click", &TForm1::Button1Click)});

}  // namespace

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
  // Owners go out of scope newest first, so they are declared in reverse of the release order
  // (buffer, stream, bitmap); errors take the same way out.
  std::unique_ptr<vcl::TBitmap> bitmap;
  std::unique_ptr<runtime::TMemoryStream> stream(new runtime::TMemoryStream);
  stream->LoadFromFile(image::SampleFileName);

  const auto size = static_cast<std::int32_t>(stream->Size());
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[static_cast<std::size_t>(size)]);
  stream->Read(buffer.get(), size);

  bitmap.reset(new vcl::TBitmap);
  bitmap->SetWidth(image::ImageSide);
  bitmap->SetHeight(image::ImageSide);

  // A short file is refused by the decoder before the first pixel.
  const HDC dc = bitmap->Canvas()->Handle();
  image::DecodeGreyImage(buffer.get(), size, [dc](int x, int y, std::uint8_t grey) {
    SetPixel(dc, x, y, image::GreyToColour(grey));
  });

  Image1->Picture()->Assign(bitmap.get());
}

}  // namespace ui
