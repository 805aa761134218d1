/*
 * Links owner and component both ways: InsertComponent and RemoveComponent change the owner's list
 * and the component's owner pointer together. Destruction relies on this, as a deleted component
 * takes itself out of its owner's list. Names are compared without regard to case and need to be
 * unique only within one owner.
 */
#include "framework/TComponent.h"

#include <algorithm>
#include <cctype>

#include "runtime/Exception.h"

namespace vcl {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool IsIdentifier(const std::string& s) {
  if (s.empty()) return false;
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  return !std::isdigit(static_cast<unsigned char>(s[0])) && std::all_of(s.begin(), s.end(), word);
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  // The owner lists the component before the derived constructors run; if one of them throws, this
  // class's destructor takes it out again.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  // The list is read afresh each round, since every deletion changes it and would invalidate an
  // iterator.
  while (!components_.empty()) {
    // The child's destructor takes itself out of the list.
    delete components_.back();
  }
}

void TComponent::SetName(const std::string& Value) {
  if (Value == name_) return;
  if (!Value.empty() && !IsIdentifier(Value)) {
    throw runtime::Exception("'" + Value + "' is not a valid component name");
  }
  if (owner_ != nullptr && !Value.empty()) {
    TComponent* other = owner_->FindComponent(Value);
    // Renaming button1 to Button1 finds this component itself, which is no clash.
    if (other != nullptr && other != this) {
      throw runtime::Exception("A component named " + Value + " already exists");
    }
  }
  name_ = Value;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) {
    throw runtime::Exception("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return components_[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // Unnamed components hold an empty name, so without this check the first of them would match.
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameName(c->name_, AName)) return c;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* Component) {
  components_.push_back(Component);
  Component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* Component) {
  std::erase(components_, Component);
  Component->owner_ = nullptr;
}

}  // namespace vcl
