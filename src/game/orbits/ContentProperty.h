// Content fields that go through a component's property setter, so values read from a scene or
// template update what the setter derives (an orbit's rate, shape and orientation) at once.
#pragma once

#include <string>
#include <type_traits>

#include "platform/content.h"

namespace vel {

template <class T, class V, class S>
void AddContentProperty(FieldList<T>& fields, std::string name, V (T::*get)() const,
                        void (T::*set)(S)) {
  using Value = std::decay_t<V>;
  typename FieldList<T>::Entry e;
  e.name = std::move(name);
  e.read = [get, set](T& owner, const Json& j, LinkContext& ctx) {
    Value v = (owner.*get)();
    std::string error = FieldCodec<Value>::Read(j, v, ctx);
    if (error.empty()) (owner.*set)(v);
    return error;
  };
  e.write = [get](const T& owner) { return FieldCodec<Value>::Write((owner.*get)()); };
  e.remap = [](T&, const NodeRemap&) {};
  fields.AddEntry(std::move(e));
}

}  // namespace vel
