/*
 * Ties the names in a form description to C++ calls. Each property row pairs a name with a
 * function that reads the parsed value and passes it to a setter, and each class entry pairs a
 * name with a creator and a property table. The tables point to a parent table in step with the
 * control classes, so shared properties are written once. Tables and entries are built on first
 * use and keep their addresses until the program ends.
 */
#include "framework/streaming/ComponentClass.h"

#include <algorithm>
#include <array>
#include <memory>

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/TImage.h"
#include "framework/TScrollBox.h"
#include "runtime/Exception.h"

namespace vcl::detail {
namespace {

// A stored property set through a setter of class T, its value read by Read.
template <class T, class V, class R>
PropertyRow Property(const char* Name, void (T::*Set)(V), R (*Read)(const DfmValue&)) {
  // The cast is unchecked: a row may stand only in a table used for T or for classes derived from
  // it.
  return {Name, [Set, Read](TComponent& c, const DfmValue& v, const BindContext&) {
            (static_cast<T&>(c).*Set)(Read(v));
          }};
}

template <class T>
PropertyRow IntProperty(const char* Name, void (T::*Set)(int)) {
  return Property(Name, Set, &IntegerValue);
}

template <class T>
PropertyRow BoolProperty(const char* Name, void (T::*Set)(bool)) {
  return Property(Name, Set, &BooleanValue);
}

template <class T>
PropertyRow StringProperty(const char* Name, void (T::*Set)(const std::string&)) {
  return Property(Name, Set, &StringValue);
}

// A property of the form's font.
template <class V, class R>
PropertyRow FontProperty(const char* Name, void (TFont::*Set)(V), R (*Read)(const DfmValue&)) {
  // The target is cast to TForm, so font rows belong in the form's table alone.
  return {Name, [Set, Read](TComponent& c, const DfmValue& v, const BindContext&) {
            (static_cast<TForm&>(c).Font().*Set)(Read(v));
          }};
}

// Events are bound by name to the form's published methods.
void BindOnClick(TComponent& Target, const DfmValue& Value, const BindContext& Context) {
  const std::string name = IdentifierValue(Value);
  const auto& methods = Context.published.methods;
  // Letter case is ignored, so button1click finds Button1Click; the first match wins.
  const auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& m) {
    return LowerCase(m.name) == LowerCase(name);
  });
  if (found == methods.end()) {
    throw runtime::Exception("unknown method '" + name + "' of " + Context.published.className);
  }
  // The handler is bound to the form being streamed, not to the button. The cast relies on this
  // row standing only in the button table.
  static_cast<TButton&>(Target).SetOnClick(found->bind(Context.form));
}

const PropertyTable& ControlProperties() {
  // A function-local static is complete before its address is handed out, so a derived table can
  // point to it whatever the initialisation order across files.
  static const PropertyTable table(
      nullptr,
      {IntProperty("Left", &TControl::SetLeft), IntProperty("Top", &TControl::SetTop),
       IntProperty("Width", &TControl::SetWidth), IntProperty("Height", &TControl::SetHeight)});
  return table;
}

const PropertyTable& WinControlProperties() {
  static const PropertyTable table(&ControlProperties(),
                                   {IntProperty("TabOrder", &TWinControl::SetTabOrder),
                                    BoolProperty("TabStop", &TWinControl::SetTabStop)});
  return table;
}

const PropertyTable& ScrollBoxProperties() {
  static const PropertyTable table(&WinControlProperties());
  return table;
}

const PropertyTable& ImageProperties() {
  // The parent is the plain control table, so the tab properties are not offered through it.
  static const PropertyTable table(&ControlProperties(),
                                   {BoolProperty("AutoSize", &TImage::SetAutoSize)});
  return table;
}

const PropertyTable& ButtonProperties() {
  static const PropertyTable table(
      &WinControlProperties(),
      {StringProperty("Caption", &TButton::SetCaption), {"OnClick", &BindOnClick}});
  return table;
}

template <class T>
TComponent& Create(TComponent& Owner) {
  return *std::make_unique<T>(&Owner).release();  // the owner holds it from here
}

// Entries hold references to the tables, which must therefore be statics too.
const std::array<ComponentClass, 3>& Classes() {
  static const std::array<ComponentClass, 3> classes{
      {{"TScrollBox", &Create<TScrollBox>, ScrollBoxProperties()},
       {"TImage", &Create<TImage>, ImageProperties()},
       {"TButton", &Create<TButton>, ButtonProperties()}}};
  return classes;
}

}  // namespace

// The pointer leads into the static array: it stays valid and is not the caller's to delete. TForm
// is not listed, since a form's properties come from FormProperties.
const ComponentClass* FindComponentClass(const std::string& Name) {
  const std::string key = LowerCase(Name);
  for (const ComponentClass& c : Classes()) {
    if (LowerCase(c.name) == key) return &c;
  }
  return nullptr;
}

// A dotted name such as Font.Height is one key here, matching the single string into which the
// parser joins its parts.
const PropertyTable& FormProperties() {
  static const PropertyTable table(
      &WinControlProperties(),
      {StringProperty("Caption", &TForm::SetCaption),
       Property("Color", &TForm::SetColor, &ColorValue),
       FontProperty("Font.Charset", &TFont::SetCharset, &CharsetValue),  // no effect on Linux
       FontProperty("Font.Color", &TFont::SetColor, &ColorValue),
       FontProperty("Font.Height", &TFont::SetHeight, &IntegerValue),
       FontProperty("Font.Name", &TFont::SetName, &StringValue),
       FontProperty("Font.Style", &TFont::SetStyle, &FontStyleValue),
       // No effect: handlers run in C++ order.
       BoolProperty("OldCreateOrder", &TForm::SetOldCreateOrder),
       IntProperty("PixelsPerInch", &TForm::SetPixelsPerInch),
       IntProperty("TextHeight", &TForm::SetTextHeight)});
  return table;
}

}  // namespace vcl::detail
