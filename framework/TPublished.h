#pragma once

#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "framework/PublishedClass.h"
#include "framework/TNotifyEvent.h"

namespace vcl {

// Rows of TPublished's tables, made by Field and Method.
template <class T>
struct TPublishedField {
  detail::PublishedField field;
};

template <class T>
struct TPublishedMethod {
  detail::PublishedMethod method;
};

template <class T, class C>
TPublishedField<T> Field(const char* Name, C* T::*Member) {
  return {{Name, [Member](TForm& Form, TComponent* Component) {
             C* typed = dynamic_cast<C*>(Component);
             if (typed == nullptr) return false;
             static_cast<T&>(Form).*Member = typed;
             return true;
           }}};
}

template <class T>
TPublishedMethod<T> Method(const char* Name, void (T::*Handler)(TObject*)) {
  return {{Name, [Handler](TForm& Form) -> TNotifyEvent {
             T* self = &static_cast<T&>(Form);
             return [self, Handler](TObject* Sender) { (self->*Handler)(Sender); };
           }}};
}

// Registers form class T under its class name, keyed by typeid(T). Define one per form class,
// at namespace scope in the class's own source file, and link that file as an object (an
// OBJECT library or the executable): nothing else refers to it, so an archive would drop it.
template <class T>
class TPublished {
 public:
  TPublished(const char* ClassName, std::initializer_list<TPublishedField<T>> Fields,
             std::initializer_list<TPublishedMethod<T>> Methods) {
    detail::PublishedClass entry{ClassName, {}, {}};
    for (const auto& f : Fields) entry.fields.push_back(f.field);
    for (const auto& m : Methods) entry.methods.push_back(m.method);
    detail::RegisterPublishedClass(typeid(T), std::move(entry));
  }
};

}  // namespace vcl
