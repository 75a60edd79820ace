// Content fields shared by every graphic type (Image, Text).
#pragma once

#include "platform/ui.h"

namespace vel {

template <class T>
void AddGraphicFields(FieldList<T>& f) {
  f.template Add<Color>("color", &T::color);
  f.template Add<bool>("raycastTarget", &T::raycastTarget);
}

}  // namespace vel
