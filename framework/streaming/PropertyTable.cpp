/*
 * Finds the setter for a property name and turns parsed values into the C++ types that setters
 * need. A lookup starts in a class's own table and climbs through its bases. The value readers
 * either return a converted value or throw ValueKindError with a phrase for what they expected,
 * which the binder joins with DescribeValue's text for the value it got.
 */
#include "framework/streaming/PropertyTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <utility>

#include "framework/streaming/ValueKindError.h"

namespace vcl::detail {
namespace {

struct NamedValue {
  const char* name;
  int value;
};

// The array size must match the number of rows in these tables: a spare entry would hold a null
// name, which the searches turn into a std::string.
constexpr std::array<NamedValue, 4> ColorNames{{{"clBtnFace", clBtnFace},
                                                {"clWindowText", clWindowText},
                                                {"clBlack", clBlack},
                                                {"clWhite", clWhite}}};
constexpr std::array<NamedValue, 2> CharsetNames{
    {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}}};
constexpr std::array<const char*, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline",
                                                    "fsStrikeOut"};

template <std::size_t N>
const NamedValue* FindNamed(const std::array<NamedValue, N>& Names, const std::string& Name) {
  const std::string key = LowerCase(Name);
  for (const auto& n : Names) {
    if (LowerCase(n.name) == key) return &n;
  }
  return nullptr;
}

}  // namespace

std::string LowerCase(const std::string& Text) {
  std::string lower = Text;
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which bytes from 0x80 up would be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

PropertyTable::PropertyTable(const PropertyTable* Base, std::initializer_list<PropertyRow> Rows)
    : base_(Base) {
  for (const auto& [name, setter] : Rows) Add(name, setter);
}

PropertyTable& PropertyTable::Add(const std::string& Name, PropertySetter Setter) {
  // Assignment replaces, so a name added twice, in whatever case, keeps the last setter.
  setters_[LowerCase(Name)] = std::move(Setter);
  return *this;
}

const PropertySetter* PropertyTable::Find(const std::string& Name) const {
  const auto it = setters_.find(LowerCase(Name));
  if (it != setters_.end()) return &it->second;
  // A class's own setter hides one of the same name in its base. The base table is held by pointer
  // and must outlive this one.
  return base_ != nullptr ? base_->Find(Name) : nullptr;
}

int IntegerValue(const DfmValue& Value) {
  // The parsed integer can be wider than int, so the range is tested before the cast: with a
  // 32-bit int, 3000000000 is refused, not cut down to another number.
  if (Value.kind != DfmValue::Kind::Integer || Value.integer < std::numeric_limits<int>::min() ||
      Value.integer > std::numeric_limits<int>::max()) {
    throw ValueKindError{"an integer"};
  }
  return static_cast<int>(Value.integer);
}

bool BooleanValue(const DfmValue& Value) {
  if (Value.kind != DfmValue::Kind::Boolean) throw ValueKindError{"True or False"};
  return Value.boolean;
}

std::string StringValue(const DfmValue& Value) {
  if (Value.kind != DfmValue::Kind::String) throw ValueKindError{"a string"};
  return Value.text;
}

std::string IdentifierValue(const DfmValue& Value) {
  if (Value.kind != DfmValue::Kind::Identifier) throw ValueKindError{"a method name"};
  return Value.text;
}

TColor ColorValue(const DfmValue& Value) {
  // A number too large for int is reported as "an integer" expected, since the error comes from
  // IntegerValue.
  if (Value.kind == DfmValue::Kind::Integer) return IntegerValue(Value);
  if (Value.kind == DfmValue::Kind::Identifier) {
    if (const NamedValue* n = FindNamed(ColorNames, Value.text)) return n->value;
  }
  throw ValueKindError{"a colour"};
}

TFontCharset CharsetValue(const DfmValue& Value) {
  if (Value.kind == DfmValue::Kind::Integer) return IntegerValue(Value);
  if (Value.kind == DfmValue::Kind::Identifier) {
    if (const NamedValue* n = FindNamed(CharsetNames, Value.text)) return n->value;
  }
  throw ValueKindError{"a character set"};
}

TFontStyles FontStyleValue(const DfmValue& Value) {
  if (Value.kind != DfmValue::Kind::Set) throw ValueKindError{"a set of font styles"};
  TFontStyles styles;
  for (const std::string& element : Value.set) {
    const auto* found =
        std::find_if(FontStyleNames.begin(), FontStyleNames.end(),
                     [&](const char* name) { return LowerCase(name) == LowerCase(element); });
    // One unknown element refuses the whole set; an empty set gives no styles.
    if (found == FontStyleNames.end()) throw ValueKindError{"a set of font styles"};
    // The table's spelling goes in, so "FSBOLD" in the description is stored as "fsBold".
    styles.insert(*found);
  }
  return styles;
}

std::string DescribeValue(const DfmValue& Value) {
  switch (Value.kind) {
    case DfmValue::Kind::Integer:
      return std::to_string(Value.integer);
    case DfmValue::Kind::String:
      return "'" + Value.text + "'";
    case DfmValue::Kind::Identifier:
      return Value.text;
    case DfmValue::Kind::Boolean:
      return Value.boolean ? "True" : "False";
    case DfmValue::Kind::Set: {
      std::string text = "[";
      for (std::size_t i = 0; i < Value.set.size(); ++i) {
        // The separator goes before every element but the first: two styles give "[fsBold,
        // fsItalic]", none gives "[]".
        text += (i > 0 ? ", " : "") + Value.set[i];
      }
      return text + "]";
    }
  }
  return {};
}

}  // namespace vcl::detail
