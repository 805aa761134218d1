#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/TNotifyEvent.h"

namespace vcl {

class TComponent;
class TForm;

namespace detail {

// A row of PublishedClass::fields.
struct PublishedField {
  std::string name;
  // Stores the component in the form's field; false when it is not of the field's class.
  std::function<bool(TForm& Form, TComponent* Component)> assign;
};

// A row of PublishedClass::methods.
struct PublishedMethod {
  std::string name;
  std::function<TNotifyEvent(TForm& Form)> bind;
};

// The published members of a form class, which C++ cannot list by itself: the fields the
// streaming fills by component name and the methods events are bound to by name.
struct PublishedClass {
  std::string className;
  std::vector<PublishedField> fields;
  std::vector<PublishedMethod> methods;
};

// The registry TPublished fills, keyed by the form's dynamic type.
void RegisterPublishedClass(std::type_index Type, PublishedClass Class);
const PublishedClass* FindPublishedClass(std::type_index Type);

}  // namespace detail
}  // namespace vcl
