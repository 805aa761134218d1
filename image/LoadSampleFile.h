#pragma once

#include <string>

#include "SampleBuffer.h"

namespace image {

// Reads the whole file into a new buffer. Raises the stream errors of
// runtime::TMemoryStream::LoadFromFile; hands out no buffer when it fails.
SampleBuffer LoadSampleFile(const std::string& FileName);

}  // namespace image
