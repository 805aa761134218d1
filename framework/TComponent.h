#pragma once

#include <string>
#include <vector>

#include "framework/TObject.h"

namespace vcl {

// Ownership tree: a component destroys the components it owns, newest first.
class TComponent : public TObject {
 public:
  // The owner (nullptr = unowned) takes ownership of the new component.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }

  const std::string& Name() const { return name_; }
  // Raises runtime::Exception for a name that is not an identifier or is taken in the owner.
  void SetName(const std::string& Value);

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int Index) const;
  // Case-insensitive, as component names are; nullptr when absent.
  TComponent* FindComponent(const std::string& AName) const;

  // Runs right after the most-derived constructor returns (the factories call it).
  virtual void AfterConstruction() {}

  // Destroys every owned component now, newest first.
  void DestroyComponents();

 private:
  void InsertComponent(TComponent* Component);
  void RemoveComponent(TComponent* Component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
};

}  // namespace vcl
