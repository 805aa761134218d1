#pragma once

#include <FL/Fl_Group.H>

namespace vcl::fltk {

// FLTK adds every new widget to the "current" group; ours are placed explicitly, so none
// may be current while a view creates its widgets.
class NoCurrentGroup {
 public:
  NoCurrentGroup() : saved_(Fl_Group::current()) { Fl_Group::current(nullptr); }
  ~NoCurrentGroup() { Fl_Group::current(saved_); }
  NoCurrentGroup(const NoCurrentGroup&) = delete;
  NoCurrentGroup& operator=(const NoCurrentGroup&) = delete;

 private:
  Fl_Group* saved_;
};

}  // namespace vcl::fltk
