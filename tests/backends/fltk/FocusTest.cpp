/*
 * Sends key, mouse and focus events to a form's FLTK window and checks which control has the focus
 * and how often the button was clicked. The tests start from a shown form on which Button1 has the
 * focus and ScrollBox1 comes before it without being a tab stop. Tab goes through the tab stops,
 * nested ones too, while the arrows go round the form's direct children. Steps within a test build
 * on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <string>
#include <vector>

#include "ShownTestForm.h"
#include "ErrorBoxWatch.h"
#include "runtime/Exception.h"

namespace {

class FocusTest : public ShownTestForm {
 protected:
  // Asks only these two controls, so null can also mean that another control has the focus; the
  // test with nested buttons uses ActiveControl() instead.
  vcl::TWinControl* Focused() const {
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(form_->Button1),
                                static_cast<vcl::TWinControl*>(form_->ScrollBox1)}) {
      if (c->Focused()) return c;
    }
    return nullptr;
  }
};

TEST_F(FocusTest, ShowingTheFormFocusesTheFirstTabStopAndReactivationRestoresTheFocus) {
  EXPECT_EQ(Focused(), form_->Button1) << "ScrollBox1 comes first but is no tab stop";
  EXPECT_EQ(form_->ActiveControl(), form_->Button1);

  // Moves off the first tab stop, so that getting the old focus back can be told from merely
  // focusing the first stop again.
  fwtest::SendKey(Window(), FL_Right);
  ASSERT_EQ(Focused(), form_->ScrollBox1);
  Fl::handle(FL_UNFOCUS, &Window());
  EXPECT_EQ(Focused(), nullptr);
  Fl::handle(FL_FOCUS, &Window());
  EXPECT_EQ(Focused(), form_->ScrollBox1) << "the window gets its last focused control back";
}

struct KeyStep {
  int key;
  int state;
  const char* focusedAfter;
};

TEST_F(FocusTest, TabKeepsToTabStopsWhileArrowsVisitEveryChild) {
  // Button1 is the only tab stop, so Tab and Shift+Tab end there from either control. With two
  // children, an arrow in either direction leads to the other one, wrapping at the ends.
  const std::vector<KeyStep> steps = {
      {FL_Tab, 0, "Button1"},        {FL_Tab, FL_SHIFT, "Button1"}, {FL_Right, 0, "ScrollBox1"},
      {FL_Right, 0, "Button1"},      {FL_Left, 0, "ScrollBox1"},    {FL_Tab, 0, "Button1"},
      {FL_Down, 0, "ScrollBox1"},    {FL_Up, 0, "Button1"},         {FL_Up, 0, "ScrollBox1"},
      {FL_Tab, FL_SHIFT, "Button1"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    fwtest::SendKey(Window(), steps[i].key, steps[i].state);
    // Has to stop the test, as the next line uses the pointer.
    ASSERT_NE(Focused(), nullptr) << "step " << i;
    EXPECT_EQ(Focused()->Name(), steps[i].focusedAfter) << "step " << i;
  }
}

TEST_F(FocusTest, TabReachesNestedTabStopsButArrowsStayWithTheFormsChildren) {
  // A, box (no tab stop) holding C, B: tab order A, box, C, B.
  auto make = [this](vcl::TWinControl* Parent, const char* Name) {
    auto* button = std::make_unique<vcl::TButton>(form_).release();  // owned by the form
    button->SetName(Name);
    button->SetParent(Parent);
    return button;
  };
  // Tab order follows the order of the SetParent calls. Both controls are taken off and ScrollBox1
  // is put back after A, which gives A, ScrollBox1, B; Button1 stays out.
  form_->Button1->SetParent(nullptr);
  form_->ScrollBox1->SetParent(nullptr);
  vcl::TButton* a = make(form_, "A");
  form_->ScrollBox1->SetParent(form_);
  vcl::TButton* c = make(form_->ScrollBox1, "C");
  vcl::TButton* b = make(form_, "B");
  a->SetFocus();

  // From A, Tab passes over the box itself but enters it for C, then goes on to B and wraps to A.
  const char* tabs[] = {"C", "B", "A", "C"};
  for (const char* expected : tabs) {
    fwtest::SendKey(Window(), FL_Tab);
    EXPECT_EQ(form_->ActiveControl()->Name(), expected);
  }
  b->SetFocus();
  // From B, Right wraps to A, then stops at the box itself and goes on to B without entering it
  // for C.
  const char* arrows[] = {"A", "ScrollBox1", "B"};
  for (const char* expected : arrows) {
    fwtest::SendKey(Window(), FL_Right);
    EXPECT_EQ(form_->ActiveControl()->Name(), expected);
  }
  EXPECT_FALSE(c->Focused());
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedButtonAndNothingElse) {
  fwtest::SendKey(Window(), FL_Enter);
  fwtest::SendKey(Window(), ' ');
  EXPECT_EQ(form_->clicks, 2);
  EXPECT_EQ(form_->lastSender, form_->Button1);

  fwtest::SendKey(Window(), FL_Right);
  ASSERT_TRUE(form_->ScrollBox1->Focused());
  fwtest::SendKey(Window(), FL_Enter);
  fwtest::SendKey(Window(), ' ');
  EXPECT_EQ(form_->clicks, 2) << "the scroll box has the focus";
}

TEST_F(FocusTest, HeldSpaceShowsTheButtonPushedAndClicksOnceWhenReleased) {
  // Just inside Button1's top-left corner, at (216, 24): its raised or sunken edge.
  constexpr int EdgeX = 217;
  constexpr int EdgeY = 25;
  // Read before any key goes down, so the later comparisons need no fixed colour.
  const std::uint32_t raised = fwtest::PixelAt(Window(), EdgeX, EdgeY);
  for (int i = 0; i < 5; ++i) fwtest::KeyDown(Window(), ' ');  // the key and its auto-repeat
  fwtest::Pump();
  EXPECT_EQ(form_->clicks, 0) << "nothing before the release";
  EXPECT_NE(fwtest::PixelAt(Window(), EdgeX, EdgeY), raised) << "pushed in while Space is down";
  fwtest::KeyUp(Window(), ' ');
  fwtest::Pump();
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_EQ(fwtest::PixelAt(Window(), EdgeX, EdgeY), raised);

  // The focus leaving while Space is down lets the button out without a click.
  fwtest::KeyDown(Window(), ' ');
  fwtest::SendKey(Window(), FL_Right);
  fwtest::KeyUp(Window(), ' ');
  // With two children, this second Right comes back round to Button1, so its edge is compared with
  // the button focused, as in the first reading.
  fwtest::SendKey(Window(), FL_Right);
  fwtest::Pump();
  ASSERT_TRUE(form_->Button1->Focused());
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_FALSE(form_->Button1->SpacePushed());
  EXPECT_EQ(fwtest::PixelAt(Window(), EdgeX, EdgeY), raised);

  // Enter acts on key down.
  fwtest::KeyDown(Window(), FL_Enter);
  EXPECT_EQ(form_->clicks, 2);
  fwtest::KeyUp(Window(), FL_Enter);
  EXPECT_EQ(form_->clicks, 2);
}

TEST_F(FocusTest, AnAmpersandInTheCaptionMakesNoAccelerator) {
  form_->Button1->SetCaption("&Go");
  fwtest::SendKey(Window(), FL_Right);  // focus away from the button
  // FLTK can read an ampersand in a label as marking a shortcut letter, so g is tried both plain
  // and with Alt.
  for (int state : {0, FL_ALT}) {
    fwtest::SendKey(Window(), 'g', state);  // unhandled keys go on as shortcuts
  }
  EXPECT_EQ(form_->clicks, 0);
}

TEST_F(FocusTest, EscapeLeavesTheFormOpen) {
  fwtest::SendKey(Window(), FL_Escape);
  // By default FLTK closes a window on an Escape that nothing has taken, when it arrives as a
  // shortcut; so that event is sent as well.
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_SHORTCUT, &Window());
  fwtest::Pump();
  EXPECT_TRUE(form_->Showing());
  EXPECT_TRUE(Window().shown());
  EXPECT_FALSE(vcl::Application->Terminated());
}

TEST_F(FocusTest, TheFramesCloseClosesTheFormAndTheMainFormEndsTheApplication) {
  TTestForm* second = nullptr;
  vcl::Application->CreateForm(second);
  second->Show();
  fwtest::WindowOf(*second).do_callback();  // what the window manager's close does
  EXPECT_FALSE(second->Showing());
  EXPECT_FALSE(vcl::Application->Terminated()) << "not the main form";

  Window().do_callback();
  EXPECT_FALSE(form_->Showing());
  EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(FocusTest, AMouseClickRunsOnClickAndItsErrorsGoToTheApplication) {
  std::vector<std::string> shown;
  // Closes each box at once, or the click that raised it would not return.
  const auto previous = fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox& Box) {
    shown.push_back(Box.Text);
    fwtest::CloseShownErrorBox();
  });
  // Button1 sits at (216, 24), 75 x 25.
  fwtest::Click(Window(), 250, 36);
  EXPECT_EQ(form_->clicks, 1);

  form_->onClick = [] { throw runtime::Exception("Cannot open file x"); };
  fwtest::Click(Window(), 250, 36);
  fwtest::SendKey(Window(), FL_Enter);
  // The watcher refers to the local list, so it is taken out before that goes away.
  fwtest::SetErrorBoxWatcher(previous);
  // Clicks that throw are counted too: one before, then one by mouse and one by Enter.
  EXPECT_EQ(form_->clicks, 3);
  // The message was thrown without a full stop; the box shows it with one.
  EXPECT_EQ(shown, (std::vector<std::string>{"Cannot open file x.", "Cannot open file x."}));
  EXPECT_TRUE(form_->Showing());
  EXPECT_TRUE(form_->Button1->Focused());
}

}  // namespace
