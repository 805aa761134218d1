#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SampleFileFaults.h"

namespace reliability {

// One row of the fault matrix: what 1.ima is at the faulty click, and what the box says.
struct FaultRow {
  const char* Name;
  std::function<Held()> Make;  // creates whatever is named 1.ima
  const char* Message;         // the box's text; null when the file is a picture
};

void PrintTo(const FaultRow& Row, std::ostream* Out);

// What one row did, in words, so that a child can hand it back and a failure reads plainly.
struct Outcome {
  std::vector<std::string> Boxes;
  std::string Picture;
  int DescriptorChange = 0;
  bool NextClickShowsIt = true;
  bool Leaked = false;

  std::string Text() const;
};

// What every row must do: show its message (if any), keep the old picture (or show the file's),
// hold no descriptor more, and let the next click show a good file.
Outcome Expected(const FaultRow& Row);

// Puts a shortage in place for the faulty click only, and lifts it when released.
using Shortage = std::function<std::shared_ptr<void>()>;

// One row through the real window: a good click, the faulty one, then a good one again.
Outcome RunRow(const FaultRow& Row, const Shortage& During = {});

}  // namespace reliability
