#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "framework/TColor.h"
#include "framework/TFont.h"
#include "framework/streaming/BindContext.h"
#include "framework/streaming/DfmObject.h"

namespace vcl {
class TComponent;
}

namespace vcl::detail {

using PropertySetter =
    std::function<void(TComponent& Target, const DfmValue& Value, const BindContext& Context)>;

// One stored property: its name and how a value sets it.
using PropertyRow = std::pair<const char*, PropertySetter>;

// The stored properties of one class by name (case-insensitive), falling back to its base's.
class PropertyTable {
 public:
  explicit PropertyTable(const PropertyTable* Base = nullptr) : base_(Base) {}
  PropertyTable(const PropertyTable* Base, std::initializer_list<PropertyRow> Rows);
  PropertyTable& Add(const std::string& Name, PropertySetter Setter);
  const PropertySetter* Find(const std::string& Name) const;

 private:
  const PropertyTable* base_;
  std::map<std::string, PropertySetter> setters_;
};

// The readers throw ValueKindError for a value of another kind.
int IntegerValue(const DfmValue& Value);
bool BooleanValue(const DfmValue& Value);
std::string StringValue(const DfmValue& Value);
std::string IdentifierValue(const DfmValue& Value);
TColor ColorValue(const DfmValue& Value);
TFontCharset CharsetValue(const DfmValue& Value);
TFontStyles FontStyleValue(const DfmValue& Value);
// How a value reads in a message: 12, 'text', clRed, True, [fsBold].
std::string DescribeValue(const DfmValue& Value);

std::string LowerCase(const std::string& Text);

}  // namespace vcl::detail
