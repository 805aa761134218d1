// The core's rules on the headless backend: keys and focus, the scroll model and its bars, DPI
// scaling, the launch show state and error reporting, with no display on any platform.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "TestForm.h"
#include "backends/headless/Backend.h"
#include "backends/headless/Surface.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "framework/backend/ControlView.h"
#include "framework/backend/CoreEvents.h"
#include "runtime/EAbort.h"
#include "runtime/Exception.h"

namespace {

using vcl::TKey;
using vcl::TScrollBarKind;
using vcl::TScrollCode;
using vcl::backend::CoreEvents;
using vcl::backend::SurfaceRole;

class CoreRules : public testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<vcl::headless::Backend>();
    headless_ = backend.get();
    platform_ = std::make_unique<vcl::backend::BackendScope>(std::move(backend));
    scope_ = std::make_unique<vcl::TApplicationScope>();
    vcl::Application->CreateForm(form_);
  }
  void TearDown() override {
    scope_.reset();
    platform_.reset();
  }

  bool Down(TKey Key, bool Shift = false) { return CoreEvents::KeyDown(*form_, Key, {Shift}); }
  bool Up(TKey Key) { return CoreEvents::KeyUp(*form_, Key, {}); }
  bool HasFocus(const vcl::TWinControl& Control) const { return Control.View().HasFocus(); }
  // The button as its form's window shows it now.
  std::vector<std::uint32_t> ButtonPixels() const {
    headless_->Flush();
    const vcl::headless::Surface* surface = headless_->Shown(SurfaceRole::Form);
    std::vector<std::uint32_t> pixels;
    if (surface == nullptr) return pixels;
    const vcl::TButton& button = *form_->Button1;
    for (int y = button.Top(); y < button.Top() + button.Height(); ++y) {
      for (int x = button.Left(); x < button.Left() + button.Width(); ++x) {
        pixels.push_back(surface->PixelAt(x, y));
      }
    }
    return pixels;
  }

  vcl::headless::Backend* headless_ = nullptr;
  std::unique_ptr<vcl::backend::BackendScope> platform_;
  std::unique_ptr<vcl::TApplicationScope> scope_;
  TTestForm* form_ = nullptr;
};

TEST_F(CoreRules, FocusStartsOnTheFirstTabStopAndTheArrowsWalkTheDirectChildren) {
  form_->Show();
  EXPECT_TRUE(HasFocus(*form_->Button1)) << "the scroll box comes first but is no tab stop";
  EXPECT_TRUE(Down(TKey::Tab));
  EXPECT_TRUE(HasFocus(*form_->Button1)) << "the only tab stop keeps the focus";
  EXPECT_TRUE(Down(TKey::Tab, true));
  EXPECT_TRUE(HasFocus(*form_->Button1));
  for (const TKey arrow : {TKey::Right, TKey::Down, TKey::Left, TKey::Up}) {
    EXPECT_TRUE(Down(arrow));
    EXPECT_TRUE(HasFocus(*form_->ScrollBox1)) << "arrow " << static_cast<int>(arrow);
    EXPECT_FALSE(Down(TKey::Enter));
    EXPECT_FALSE(Down(TKey::Space));
    EXPECT_FALSE(Up(TKey::Space));
    EXPECT_EQ(form_->clicks, 0) << "the scroll box does nothing with Enter or Space";
    EXPECT_TRUE(Down(TKey::Tab));
    EXPECT_TRUE(HasFocus(*form_->Button1));
  }
  EXPECT_FALSE(Down(TKey::Escape)) << "Escape does nothing";
}

TEST_F(CoreRules, EnterClicksAtOnceAndSpaceOnceWhenReleasedHoweverLongHeld) {
  form_->Show();
  const std::vector<std::uint32_t> released = ButtonPixels();
  ASSERT_FALSE(released.empty());
  EXPECT_TRUE(Down(TKey::Enter));
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_EQ(form_->lastSender, form_->Button1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Down(TKey::Space));  // the key and its auto-repeat
  EXPECT_NE(ButtonPixels(), released) << "shown pushed";
  EXPECT_EQ(form_->clicks, 1) << "nothing before the release";
  EXPECT_TRUE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 2);
  EXPECT_EQ(ButtonPixels(), released);

  // The focus leaving meanwhile cancels the press.
  EXPECT_TRUE(Down(TKey::Space));
  CoreEvents::FocusLost(*form_->Button1);
  EXPECT_EQ(ButtonPixels(), released);
  EXPECT_FALSE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 2);
}

struct BarsCase {
  int width;
  int height;
  bool horz;
  bool vert;
  int page[2];  // the visible extent of each bar shown: horizontal, vertical
};

class ScrollBarsFollowTheContents : public CoreRules,
                                    public testing::WithParamInterface<BarsCase> {};

TEST_P(ScrollBarsFollowTheContents, ABarShowsOnlyWhereTheContentsOverflow) {
  const BarsCase& c = GetParam();
  form_->Image1->SetBounds(0, 0, c.width, c.height);
  const vcl::TControlScrollBar& horz = form_->ScrollBox1->HorzScrollBar();
  const vcl::TControlScrollBar& vert = form_->ScrollBox1->VertScrollBar();
  EXPECT_EQ(horz.IsScrollBarVisible(), c.horz);
  EXPECT_EQ(vert.IsScrollBarVisible(), c.vert);
  if (c.horz) {
    EXPECT_EQ(horz.Range(), c.width);
    EXPECT_EQ(horz.VisibleExtent(), c.page[0]);
  }
  if (c.vert) {
    EXPECT_EQ(vert.Range(), c.height);
    EXPECT_EQ(vert.VisibleExtent(), c.page[1]);
  }
  // The client area is the box's 181 x 141 less the bars shown, 16 pixels each.
  EXPECT_EQ(form_->ScrollBox1->ClientWidth(), 181 - (c.vert ? 16 : 0));
  EXPECT_EQ(form_->ScrollBox1->ClientHeight(), 141 - (c.horz ? 16 : 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScrollBarsFollowTheContents,
                         testing::Values(BarsCase{105, 105, false, false, {}},
                                         BarsCase{181, 141, false, false, {}},
                                         BarsCase{182, 100, true, false, {181, 0}},
                                         BarsCase{100, 142, false, true, {0, 141}},
                                         // One bar takes the room that makes the other needed.
                                         BarsCase{170, 142, true, true, {165, 125}},
                                         BarsCase{182, 130, true, true, {165, 125}},
                                         BarsCase{256, 256, true, true, {165, 125}}));

TEST_F(CoreRules, TheBarsStepByArrowPageAndThumbReleaseAndGoToTheEnds) {
  vcl::TBitmap bitmap;
  bitmap.SetWidth(256);
  bitmap.SetHeight(256);
  form_->Image1->Picture()->Assign(&bitmap);
  ASSERT_EQ(form_->Image1->Width(), 256) << "the image takes the picture's size";
  ASSERT_TRUE(form_->ScrollBox1->VertScrollBar().IsScrollBarVisible());
  const auto act = [&](TScrollBarKind Bar, TScrollCode Code, int Pos = 0) {
    CoreEvents::ScrollBarAction(*form_->ScrollBox1, Bar, Code, Pos);
  };
  const auto vert = [&] { return form_->ScrollBox1->VertScrollBar().Position(); };
  const std::vector<std::array<int, 3>> steps = {
      // code, thumb position, position after
      {static_cast<int>(TScrollCode::scLineDown), 0, 8},
      {static_cast<int>(TScrollCode::scLineUp), 0, 0},
      {static_cast<int>(TScrollCode::scLineUp), 0, 0},  // clamped at the top
      {static_cast<int>(TScrollCode::scPageDown), 0, 125},
      {static_cast<int>(TScrollCode::scPageDown), 0, 131},  // 256 - 125 at the most
      {static_cast<int>(TScrollCode::scPageUp), 0, 6},
      {static_cast<int>(TScrollCode::scPosition), 40, 40},
      {static_cast<int>(TScrollCode::scBottom), 0, 131},
      {static_cast<int>(TScrollCode::scTop), 0, 0},
  };
  for (const auto& [code, pos, after] : steps) {
    act(TScrollBarKind::sbVertical, static_cast<TScrollCode>(code), pos);
    EXPECT_EQ(vert(), after) << "code " << code;
    EXPECT_EQ(form_->Image1->Top(), -after) << "the picture moves with it";
  }
  act(TScrollBarKind::sbHorizontal, TScrollCode::scBottom);
  EXPECT_EQ(form_->ScrollBox1->HorzScrollBar().Position(), 256 - 165);
  EXPECT_EQ(form_->Image1->Left(), -(256 - 165));
}

TEST_F(CoreRules, AtAnotherResolutionTheControlsScaleByTheTextHeightButNotTheForm) {
  form_->ScaleTo(120);
  EXPECT_EQ(form_->Font().Height(), -14) << "-11 at 96 dpi is -13.75 at 120";
  EXPECT_EQ(form_->TextHeight(), 16) << "the headless face's line: 14 + 2";
  const auto bounds = [](const vcl::TControl& C) {
    return std::array{C.Left(), C.Top(), C.Width(), C.Height()};
  };
  // Each value times 16 / 13, rounded half away from zero.
  EXPECT_EQ(bounds(*form_->ScrollBox1), (std::array{30, 20, 228, 178}));
  EXPECT_EQ(bounds(*form_->Button1), (std::array{266, 30, 92, 31}));
  EXPECT_EQ(bounds(*form_->Image1), (std::array{0, 0, 129, 129}));
  EXPECT_EQ(form_->Width(), 347);
  EXPECT_EQ(form_->Height(), 256);
}

class LaunchShowState : public CoreRules, public testing::WithParamInterface<int> {};

TEST_P(LaunchShowState, DecidesHowTheMainFormStartsAndClosingItEndsTheLoop) {
  vcl::Application->SetLaunchShowState(GetParam());
  // What the window got, and where the focus went, while the loop runs.
  std::vector<vcl::ShowState> shows;
  bool buttonFocused = false;
  headless_->onWait = [&] {
    shows = headless_->Shown(SurfaceRole::Form)->Shows();
    buttonFocused = HasFocus(*form_->Button1);
    form_->Close();
  };
  vcl::Application->Run();
  const vcl::ShowState expected = GetParam() == 3   ? vcl::ShowState::Maximized
                                  : GetParam() == 7 ? vcl::ShowState::MinimizedNoActivate
                                                    : vcl::ShowState::Normal;
  EXPECT_EQ(shows, std::vector{expected});
  EXPECT_EQ(buttonFocused, expected != vcl::ShowState::MinimizedNoActivate)
      << "a form started minimised without activation takes no focus";
  EXPECT_TRUE(vcl::Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Values, LaunchShowState, testing::Values(0, 1, 2, 3, 6, 7, 10, 11));

TEST_F(CoreRules, AnErrorInAHandlerIsShownInABoxCaptionedWithTheTitle) {
  vcl::Application->SetTitle("imaview");
  form_->Show();
  // The box's caption and text, read while it waits for the user, who then presses Enter.
  struct ShownBox {
    std::string caption;
    std::string text;
  };
  std::vector<ShownBox> boxes;
  headless_->onWait = [&] {
    vcl::headless::Surface* box = headless_->Shown(SurfaceRole::Dialog);
    if (box == nullptr) return;
    headless_->Flush();
    std::string text;
    for (const auto& run : box->Texts()) {
      if (run.Text != "OK") text += run.Text;
    }
    boxes.push_back({box->Caption(), text});
    box->Key(TKey::Enter);
  };
  const std::vector<std::pair<std::function<void()>, const char*>> cases = {
      {[] { throw runtime::Exception("Cannot open file 1.ima"); }, "Cannot open file 1.ima."},
      {[] { throw std::bad_alloc(); }, "External exception EEFFACE."},
      {[] { throw runtime::Exception("Done."); }, "Done."},
  };
  for (const auto& [fail, text] : cases) {
    boxes.clear();
    form_->onClick = fail;
    CoreEvents::Clicked(*form_->Button1);
    ASSERT_EQ(boxes.size(), 1u) << text;
    EXPECT_EQ(boxes[0].caption, "imaview");
    EXPECT_EQ(boxes[0].text, text);
  }
  boxes.clear();
  form_->onClick = [] { throw runtime::EAbort("silent"); };
  CoreEvents::Clicked(*form_->Button1);
  EXPECT_TRUE(boxes.empty()) << "EAbort is silent";
  EXPECT_TRUE(Down(TKey::Enter)) << "a key whose handler failed counts as used";
}

}  // namespace
