/*
 * Checks ownership and naming of components through Logged, which writes its tag to a shared log
 * when destroyed. Each test declares the log before the components, so it is still there when the
 * last destructor writes to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/TComponent.h"
#include "runtime/Exception.h"

namespace {

// Records its destruction in a shared log.
class Logged : public vcl::TComponent {
 public:
  Logged(vcl::TComponent* Owner, std::string Tag, std::vector<std::string>& Log)
      : vcl::TComponent(Owner), tag_(std::move(Tag)), log_(Log) {}
  ~Logged() override { log_.push_back(tag_); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

Logged* Make(vcl::TComponent& Owner, const char* Tag, std::vector<std::string>& Log) {
  return std::make_unique<Logged>(&Owner, Tag, Log).release();  // the owner holds it
}

TEST(ComponentTest, TheOwnerDestroysItsComponentsNewestFirst) {
  std::vector<std::string> log;
  {
    Logged root(nullptr, "root", log);
    Logged* a = Make(root, "a", log);
    Make(*a, "a.1", log);
    Make(root, "b", log);
    EXPECT_EQ(root.ComponentCount(), 2);
    EXPECT_EQ(a->Owner(), &root);
  }
  // Each logs as its own destructor starts, before its base destroys what it owns.
  EXPECT_EQ(log, (std::vector<std::string>{"root", "b", "a", "a.1"}));
}

TEST(ComponentTest, AComponentDestroyedEarlyLeavesItsOwnersList) {
  std::vector<std::string> log;
  Logged root(nullptr, "root", log);
  Make(root, "a", log);
  auto* b = Make(root, "b", log);
  // Deletes b while root still lives. Its destructor has to take it off root's list, or root would
  // delete it a second time.
  std::unique_ptr<Logged> taken(b);
  taken.reset();
  ASSERT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  root.DestroyComponents();
  EXPECT_EQ(root.ComponentCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST(ComponentTest, NamesAreIdentifiersUniqueInTheOwnerAndFoundWithoutCase) {
  std::vector<std::string> log;
  Logged root(nullptr, "root", log);
  Logged* button = Make(root, "button", log);
  button->SetName("Button1");
  EXPECT_EQ(root.FindComponent("bUTTON1"), button);
  EXPECT_EQ(root.FindComponent("Button2"), nullptr);

  Logged* other = Make(root, "other", log);
  // Names compare without case, so BUTTON1 clashes with Button1; a leading digit or a space makes
  // no identifier. A refused name leaves the old one, here empty.
  EXPECT_THROW(other->SetName("BUTTON1"), runtime::Exception);
  EXPECT_THROW(other->SetName("1st"), runtime::Exception);
  EXPECT_THROW(other->SetName("a b"), runtime::Exception);
  EXPECT_TRUE(other->Name().empty());
  button->SetName("button1");  // its own name in another case
  EXPECT_EQ(button->Name(), "button1");
  // root owns two components, at 0 and 1, so 2 is the first index out of range.
  EXPECT_THROW((void)root.Components(2), runtime::Exception);
}

}  // namespace
