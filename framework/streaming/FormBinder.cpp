/*
 * Applies a parsed form description to a live form, working depth first. BindForm runs one Binder:
 * BindRoot checks the class, names the form and sets its properties, then CreateChild recurses
 * through the nested objects, and a last pass looks for published fields left without a component.
 * Property values travel through the setters of a PropertyTable. An error ends the work where it
 * stands, and the components made by then stay with the form.
 */
#include "framework/streaming/FormBinder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/TForm.h"
#include "framework/streaming/ComponentClass.h"
#include "framework/streaming/PropertyTable.h"
#include "framework/streaming/ValueKindError.h"
#include "runtime/Exception.h"

namespace vcl::detail {
namespace {

[[noreturn]] void Fail(int Line, const std::string& Message) {
  throw runtime::Exception("line " + std::to_string(Line) + ": " + Message);
}

// Runs one step of the streaming; its errors get the line of the text that caused them.
template <class F>
void AtLine(int Line, F&& Step) {
  // Only runtime::Exception is caught, so a ValueKindError passes through to ApplyProperties,
  // which knows the property's name. A message that already has its line must not be raised inside
  // Step, or it would get a second "line N: " prefix.
  try {
    Step();
  } catch (const runtime::Exception& E) {
    Fail(Line, E.Message());
  }
}

// Serves a single pass, because filled_ is only ever added to. It keeps references to the form and
// the published class, so both must outlive it.
class Binder {
 public:
  Binder(TForm& Form, const PublishedClass& Published)
      : form_(Form), published_(Published), context_{Form, Published} {}

  void BindRoot(const DfmObject& Root) {
    if (LowerCase(Root.className) != LowerCase(published_.className)) {
      Fail(Root.line,
           "the description is of class " + Root.className + ", not " + published_.className);
    }
    AtLine(Root.line, [&] { form_.SetName(UniqueRootName(Root.name)); });
    ApplyProperties(form_, FormProperties(), published_.className, Root);
    for (const DfmObject& child : Root.children) CreateChild(form_, child);
    // The form's code uses its fields without checking them, so an empty one is refused here
    // rather than crashing at the first event.
    for (const PublishedField& field : published_.fields) {
      // An exact comparison is enough here, since CreateChild records the published spelling of
      // the name, not the one in the description.
      if (std::find(filled_.begin(), filled_.end(), field.name) == filled_.end()) {
        Fail(Root.line, "field '" + field.name + "' of " + published_.className +
                            " has no component in the description");
      }
    }
  }

 private:
  // A second form of the same class under the same owner becomes Form1_1, Form1_2 ...
  std::string UniqueRootName(const std::string& Name) const {
    const TComponent* owner = form_.Owner();
    auto taken = [&](const std::string& Candidate) {
      const TComponent* other = owner != nullptr ? owner->FindComponent(Candidate) : nullptr;
      // The form may already be listed under its owner with this very name; that does not count as
      // taken. Without an owner no name is taken.
      return other != nullptr && other != &form_;
    };
    std::string unique = Name;
    for (int i = 1; taken(unique); ++i) unique = Name + "_" + std::to_string(i);
    return unique;
  }

  void CreateChild(TWinControl& Parent, const DfmObject& Object) {
    // Class and field are both looked up before anything is created, so an unknown one adds no
    // component to the form.
    const ComponentClass* cls = FindComponentClass(Object.className);
    if (cls == nullptr) Fail(Object.line, "unknown class '" + Object.className + "'");
    const auto& fields = published_.fields;
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const PublishedField& f) {
      return LowerCase(f.name) == LowerCase(Object.name);
    });
    if (field == fields.end()) {
      Fail(Object.line, "unknown field '" + Object.name + "' of " + published_.className);
    }
    // From here on the form owns the component, so an error below cannot leak it.
    TComponent& component = cls->create(form_);
    component.AfterConstruction();
    AtLine(Object.line, [&] { component.SetName(Object.name); });
    // The cast is unchecked, so each class that FindComponentClass can return has to derive from
    // TControl.
    auto& control = static_cast<TControl&>(component);
    control.SetParent(&Parent);
    if (!field->assign(form_, &component)) {
      Fail(Object.line, "field '" + field->name + "' of " + published_.className +
                            " cannot hold a " + cls->name);
    }
    filled_.push_back(field->name);
    ApplyProperties(component, cls->properties, cls->name, Object);
    // A class that cannot hold controls is an error only when the description nests something in
    // it; the message then points at the first nested object.
    if (Object.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(&control);
    if (container == nullptr) {
      Fail(Object.children.front().line, std::string(cls->name) + " cannot contain controls");
    }
    for (const DfmObject& child : Object.children) CreateChild(*container, child);
  }

  void ApplyProperties(TComponent& Target, const PropertyTable& Table, const std::string& ClassName,
                       const DfmObject& Object) {
    // Properties are set in the order of the text, so when one is given twice the later value is
    // applied last.
    for (const DfmProperty& property : Object.properties) {
      const PropertySetter* setter = Table.Find(property.name);
      if (setter == nullptr) {
        Fail(property.line, "unknown property '" + property.name + "' of " + ClassName);
      }
      try {
        AtLine(property.line, [&] { (*setter)(Target, property.value, context_); });
      } catch (const ValueKindError& E) {
        Fail(property.line, "property '" + property.name + "' of " + ClassName + " expects " +
                                E.expected + ", not " + DescribeValue(property.value));
      }
    }
  }

  TForm& form_;
  const PublishedClass& published_;
  BindContext context_;
  std::vector<std::string> filled_;  // published fields that got their component
};

}  // namespace

void BindForm(TForm& Form, const PublishedClass& Published, const DfmObject& Root) {
  Binder(Form, Published).BindRoot(Root);
}

}  // namespace vcl::detail
