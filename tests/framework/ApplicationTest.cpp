/*
 * Checks how the application creates forms, picks the main one, runs its loop and turns exceptions
 * into error boxes. The fixture holds an application scope and sets a watcher that records and
 * closes each box, so a test can read the boxes after the call that showed them has returned.
 * Probe takes the place of a form where the order of construction matters: its static switches
 * make it fail at a chosen stage, and its static records outlive the failed object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorBoxWatch.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "framework/TForm.h"
#include "framework/TPublished.h"
#include "framework/Windows.h"
#include "framework/backend/Backend.h"
#include "runtime/EAbort.h"
#include "runtime/EFOpenError.h"

namespace {

// A form streamed from AppTestForm.dfm.
class TAppTestForm : public vcl::TForm {
 public:
  explicit TAppTestForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
};
// A form class needs its published table before it can be streamed; this one has no fields or
// events to bind, so both lists are empty.
const vcl::TPublished<TAppTestForm> TAppTestFormPublished("TAppTestForm", {}, {});

// A form whose constructor fails.
class TBrokenForm : public vcl::TForm {
 public:
  explicit TBrokenForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    throw runtime::Exception("broken");
  }
};

}  // namespace

namespace vcl {
namespace {

using fwtest::CloseShownErrorBox;
using fwtest::SetErrorBoxWatcher;
using fwtest::TErrorBoxWatcher;
using fwtest::TShownErrorBox;

// A component that checks, while it is being built, that the reference already names it.
struct Probe : TComponent {
  static inline Probe* Reference = nullptr;
  static inline bool SawItself = false;
  static inline bool FailConstructor = false;
  static inline bool FailAfterConstruction = false;
  static inline int Destroyed = 0;

  explicit Probe(TComponent* Owner) : TComponent(Owner) {
    // True only if CreateForm wrote the new object's address into the reference before it called
    // this constructor.
    SawItself = Reference == this;
    if (FailConstructor) throw runtime::Exception("constructor failed");
  }
  ~Probe() override { ++Destroyed; }
  // Runs when the object is whole, so a throw here, unlike one in the constructor, leaves an
  // object that has to be destroyed.
  void AfterConstruction() override {
    if (FailAfterConstruction) throw std::runtime_error("streaming failed");
  }
};

class TApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    Probe::Reference = nullptr;
    Probe::SawItself = Probe::FailConstructor = Probe::FailAfterConstruction = false;
    Probe::Destroyed = 0;
    previous_ = SetErrorBoxWatcher([this](const TShownErrorBox& Box) {
      boxes.push_back(Box);
      // A box left open would wait for a user and hold up the call that showed it.
      CloseShownErrorBox();
    });
  }
  // Runs before the members are destroyed, so the watcher, which captures this, is gone while
  // boxes still exists.
  void TearDown() override { SetErrorBoxWatcher(previous_); }

  TApplication& App() { return scope_.App(); }

  std::vector<TShownErrorBox> boxes;

 private:
  TApplicationScope scope_;
  TErrorBoxWatcher previous_;
};

TEST_F(TApplicationTest, ScopeSetsTheGlobalApplicationAndDerivesTheTitle) {
  EXPECT_EQ(Application, &App());
  EXPECT_EQ(App().Title(), "framework_application_test");
}

TEST_F(TApplicationTest, CreateFormStoresTheReferenceBeforeTheConstructorRuns) {
  App().CreateForm(Probe::Reference);
  EXPECT_TRUE(Probe::SawItself);
  ASSERT_NE(Probe::Reference, nullptr);
  EXPECT_EQ(Probe::Reference->Owner(), &App());
  EXPECT_EQ(App().ComponentCount(), 1);
  EXPECT_EQ(App().MainForm(), nullptr) << "only a form becomes the main form";
}

TEST_F(TApplicationTest, CreateFormClearsTheReferenceWhenConstructionFails) {
  Probe::FailConstructor = true;
  EXPECT_THROW(App().CreateForm(Probe::Reference), runtime::Exception);
  EXPECT_TRUE(Probe::SawItself);
  EXPECT_EQ(Probe::Reference, nullptr);
  EXPECT_EQ(App().ComponentCount(), 0);

  Probe::FailConstructor = false;
  Probe::FailAfterConstruction = true;
  EXPECT_THROW(App().CreateForm(Probe::Reference), std::runtime_error);
  EXPECT_EQ(Probe::Reference, nullptr);
  // The first failure added nothing to the count: an object whose constructor throws does not get
  // its own destructor run. The 1 is from the second failure alone.
  EXPECT_EQ(Probe::Destroyed, 1) << "the object that was whole is destroyed";
  EXPECT_EQ(App().ComponentCount(), 0);
}

TEST_F(TApplicationTest, TheFirstFormCreatedBecomesTheMainForm) {
  TBrokenForm* broken = nullptr;
  EXPECT_THROW(App().CreateForm(broken), runtime::Exception);
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(App().MainForm(), nullptr) << "a form that failed is not the main form";

  TAppTestForm* first = nullptr;
  TAppTestForm* second = nullptr;
  App().CreateForm(first);
  App().CreateForm(second);
  EXPECT_EQ(App().MainForm(), first);
  EXPECT_EQ(first->Caption(), "Application test") << "streamed from its description";
  EXPECT_EQ(App().ComponentCount(), 2);
}

TEST_F(TApplicationTest, RunWithoutAMainFormReturnsAtOnce) {
  App().Run();
  EXPECT_FALSE(App().Terminated());
}

class TApplicationRun : public TApplicationTest, public testing::WithParamInterface<int> {};

TEST_P(TApplicationRun, ShowsTheMainFormInTheStartupStateAndEndsWhenItCloses) {
  App().SetLaunchShowState(GetParam());
  TAppTestForm* form = nullptr;
  App().CreateForm(form);
  struct Context {
    TAppTestForm* form;
    bool inLoop = false;
    bool showing = false;
  } context{form};
  // Set before Run, which does not return until the form closes. Closing it from inside the loop
  // is what ends the loop.
  backend::Current().StartTimer(std::chrono::milliseconds(0), [&context] {
    context.inLoop = true;
    context.showing = context.form->Showing();
    context.form->Close();
  });
  App().Run();
  EXPECT_TRUE(context.inLoop) << "the loop runs, minimised or not";
  // Minimised, the test leaves open whether the form counts as showing.
  if (GetParam() != SW_SHOWMINNOACTIVE) {
    EXPECT_TRUE(context.showing);
  }
  EXPECT_TRUE(App().Terminated());
  EXPECT_FALSE(form->Showing());
}

INSTANTIATE_TEST_SUITE_P(ShowStates, TApplicationRun,
                         testing::Values(SW_SHOWDEFAULT, SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE));

TEST_F(TApplicationTest, HandleExceptionDropsEAbortAndShowsTheRest) {
  // HandleException is not given the exception and works on the one being handled, so it must be
  // called inside the catch block.
  const auto handle = [this](auto Raise) {
    try {
      Raise();
    } catch (...) {
      App().HandleException(nullptr);
    }
  };
  handle([] { throw runtime::EAbort("quiet"); });
  EXPECT_TRUE(boxes.empty());

  // EFOpenError builds its text from the file name, and the box adds the full stop. Neither
  // bad_alloc nor an int is a runtime::Exception, and both get the same general text.
  handle([] { throw runtime::EFOpenError("1.ima"); });
  handle([] { throw std::bad_alloc(); });
  handle([] { throw 42; });
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Text, "Cannot open file 1.ima.");
  EXPECT_EQ(boxes[1].Text, "External exception EEFFACE.");
  EXPECT_EQ(boxes[2].Text, "External exception EEFFACE.");
  for (const TShownErrorBox& box : boxes) {
    EXPECT_EQ(box.Caption, App().Title());
    EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(box.StopIcon);
    EXPECT_TRUE(box.Modal);
  }

  App().HandleException(nullptr);  // outside a catch block: nothing to handle
  EXPECT_EQ(boxes.size(), 3u);
}

// Calls ShowException directly: a text that already ends in a full stop gets no second one, and an
// empty text stays empty.
TEST_F(TApplicationTest, ShowExceptionAddsTheFullStopByTheRule) {
  const runtime::Exception dot("Done.");
  const runtime::Exception empty("");
  App().ShowException(&dot);
  App().ShowException(&empty);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, "Done.");
  EXPECT_EQ(boxes[1].Text, "");
}

}  // namespace
}  // namespace vcl
