// Images: pictures by resource path, loaded when first drawn.
#include "engine/ui/GraphicFields.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace vel {

// Keeps the picture for the current sprite path and fetches it when asked. GetPicture loads it on
// the spot, while ReadyPicture reports through pending that it is not there yet. Both share
// picture_ and missingPath_, which are checked against sprite on each call, so a changed path is
// noticed without a reset.
VEL_REGISTER_COMPONENT(Image, [](auto& f) {
  AddGraphicFields(f);
  f.Add("sprite", &Image::sprite);
  f.Add("fillAmount", &Image::fillAmount);
  f.Add("fillMethod", &Image::fillMethod);
  f.Add("fillOrigin", &Image::fillOrigin);
  f.Add("fillClockwise", &Image::fillClockwise);
  f.Add("grey", &Image::grey);
  f.Add("preserveAspect", &Image::preserveAspect);
  f.Add("border", &Image::border);
  f.Add("flipInRightToLeft", &Image::flipInRightToLeft);
});

void Image::SetSprite(const std::string& path) {
  if (sprite == path) return;
  sprite = path;
  if (!sprite.empty()) Resources::Prefetch(sprite, AssetKind::Picture);
}

std::shared_ptr<const Picture> Image::ReadyPicture(bool& pending) const {
  pending = false;
  // With no picture held, missingPath_ names the path that last gave none, so a failed load is not
  // tried again on each call.
  if (picture_ ? picture_->Path() == sprite : sprite == missingPath_) return picture_;
  if (sprite.empty()) return GetPicture();
  std::shared_ptr<Asset> ready = Resources::LoadIfReady(sprite, AssetKind::Picture, pending);
  // The cache stays untouched while loading, so the next call asks again.
  if (pending) return nullptr;
  picture_ = std::static_pointer_cast<const Picture>(ready);
  if (picture_)
    missingPath_.clear();
  else
    missingPath_ = sprite;
  return picture_;
}

std::shared_ptr<const Picture> Image::GetPicture() const {
  if (picture_ ? picture_->Path() == sprite : sprite == missingPath_) return picture_;
  picture_ = sprite.empty() ? nullptr : Resources::LoadPicture(sprite);
  if (picture_)
    missingPath_.clear();
  else
    missingPath_ = sprite;
  return picture_;
}

float Image::FillFraction() const {
  return fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
}

void Image::SetNativeSize() {
  std::shared_ptr<const Picture> p = GetPicture();
  RectTransform* rt = GetRectTransform();
  if (!p || !rt) return;
  // One picture pixel becomes one unit of the rectangle.
  rt->SetSize({static_cast<float>(p->width), static_cast<float>(p->height)});
}

}  // namespace vel
