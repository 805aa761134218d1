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

template <class T>
T& As(TComponent& Target) {
  return static_cast<T&>(Target);
}

const PropertyTable& ControlProperties() {
  static const PropertyTable table = [] {
    PropertyTable t;
    t.Add("Left", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TControl>(c).SetLeft(IntegerValue(v));
    });
    t.Add("Top", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TControl>(c).SetTop(IntegerValue(v));
    });
    t.Add("Width", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TControl>(c).SetWidth(IntegerValue(v));
    });
    t.Add("Height", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TControl>(c).SetHeight(IntegerValue(v));
    });
    return t;
  }();
  return table;
}

const PropertyTable& WinControlProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&ControlProperties());
    t.Add("TabOrder", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TWinControl>(c).SetTabOrder(IntegerValue(v));
    });
    t.Add("TabStop", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TWinControl>(c).SetTabStop(BooleanValue(v));
    });
    return t;
  }();
  return table;
}

const PropertyTable& ScrollBoxProperties() {
  static const PropertyTable table(&WinControlProperties());
  return table;
}

const PropertyTable& ImageProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&ControlProperties());
    t.Add("AutoSize", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TImage>(c).SetAutoSize(BooleanValue(v));
    });
    return t;
  }();
  return table;
}

const PropertyTable& ButtonProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&WinControlProperties());
    t.Add("Caption", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TButton>(c).SetCaption(StringValue(v));
    });
    // Events are bound by name to the form's published methods.
    t.Add("OnClick", [](TComponent& c, const DfmValue& v, const BindContext& context) {
      const std::string name = IdentifierValue(v);
      const auto& methods = context.published.methods;
      const auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& m) {
        return LowerCase(m.name) == LowerCase(name);
      });
      if (found == methods.end()) {
        throw runtime::Exception("unknown method '" + name + "' of " + context.published.className);
      }
      As<TButton>(c).SetOnClick(found->bind(context.form));
    });
    return t;
  }();
  return table;
}

template <class T>
TComponent& Create(TComponent& Owner) {
  return *std::make_unique<T>(&Owner).release();  // the owner holds it from here
}

const std::array<ComponentClass, 3>& Classes() {
  static const std::array<ComponentClass, 3> classes{{
      {"TScrollBox", &Create<TScrollBox>, ScrollBoxProperties()},
      {"TImage", &Create<TImage>, ImageProperties()},
      {"TButton", &Create<TButton>, ButtonProperties()},
  }};
  return classes;
}

}  // namespace

const ComponentClass* FindComponentClass(const std::string& Name) {
  const std::string key = LowerCase(Name);
  for (const ComponentClass& c : Classes()) {
    if (LowerCase(c.name) == key) return &c;
  }
  return nullptr;
}

const PropertyTable& FormProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&WinControlProperties());
    t.Add("Caption", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).SetCaption(StringValue(v));
    });
    t.Add("Color", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).SetColor(ColorValue(v));
    });
    t.Add("Font.Charset", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).Font().SetCharset(CharsetValue(v));  // no effect on Linux
    });
    t.Add("Font.Color", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).Font().SetColor(ColorValue(v));
    });
    t.Add("Font.Height", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).Font().SetHeight(IntegerValue(v));
    });
    t.Add("Font.Name", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).Font().SetName(StringValue(v));
    });
    t.Add("Font.Style", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).Font().SetStyle(FontStyleValue(v));
    });
    t.Add("OldCreateOrder", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).SetOldCreateOrder(BooleanValue(v));  // no effect: handlers run in C++ order
    });
    t.Add("PixelsPerInch", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).SetPixelsPerInch(IntegerValue(v));
    });
    t.Add("TextHeight", [](TComponent& c, const DfmValue& v, const BindContext&) {
      As<TForm>(c).SetTextHeight(IntegerValue(v));
    });
    return t;
  }();
  return table;
}

}  // namespace vcl::detail
