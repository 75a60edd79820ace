// The meteor gifts' schedule and flight.
#include "game/offers/ShowMeteorTimeScript.h"

#include <cmath>

#include "game/economy/IProductionLoop.h"
#include "game/offers/GiftMeteorView.h"
#include "game/offers/OfferMath.h"
#include "game/rewards/IAdsFacade.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// Lets gift buttons fly across the canvas one at a time. CheckMeteor polls the ad pacing and calls
// Launch, which creates the button and hands it to ShowMeteor for its flight; a click opens the
// gift pop-up for the kind kept in showStar. isShowMeteorBtn blocks further launches until
// ResetIsAds clears it, at the end of the flight or when no button could be made.
VEL_REGISTER_COMPONENT(ShowMeteorTimeScript, [](auto& f) {
  using S = ShowMeteorTimeScript;
  f.Add("canvas", &S::canvas);
  f.Add("mainView", &S::mainView);
});

const char* ShowMeteorTimeScript::ButtonPath(int kind) {
  switch (kind) {
    case OfferMath::kComet:
      return "Views/MeteorBtn/Comet";
    case OfferMath::kAerolite:
      return "Views/MeteorBtn/Aerolite";
    // An unknown kind flies as a meteor, matching the default case of OfferMath::GiftOf.
    default:
      return "Views/MeteorBtn/Meteor";
  }
}

void ShowMeteorTimeScript::onStart() {
  if (!canvas) canvas = GetNode();
  // Falls back to canvas, so it must follow the line that fills canvas.
  if (!mainView) mainView = canvas.Get();
  PlaceFlight();
  checkCoro = StartRoutine(CheckMeteor());
}

void ShowMeteorTimeScript::PlaceFlight() {
  // Used when there is no Canvas component: the flight then runs from (940, 1289) to (-940, -329).
  Vector2 size{1080, 1920};
  if (auto* c = canvas ? canvas->GetComponent<Canvas>() : nullptr) size = c->Size();
  starPos = OfferMath::FlightStart(size);
  endPos = OfferMath::FlightEnd(size);
}

Routine ShowMeteorTimeScript::CheckMeteor() {
  for (;;) {
    if (!isShowMeteorBtn && Services::Get<IIdleAdPacing>().ShouldShowMeteorAds())
      Launch(Random::Range(0, 3));
    co_await Wait(kCheckSeconds);
  }
}

bool ShowMeteorTimeScript::Launch(int kind) {
  if (isShowMeteorBtn || !mainView) return false;
  // Kept for the click, which may come seconds later and needs the kind to work out the gift.
  showStar = kind;
  Node* btn = Resources::InstantiateView(ButtonPath(kind), mainView.Get());
  if (!btn) {
    // No button to fly: this turn ends as a flight would, so the check does not retry each 2 s.
    ResetIsAds();
    return false;
  }
  btn->SetLocalPosition({0, 0, 0});
  btn->SetLocalScale({1, 1, 1});
  adsMeteorBtn = btn->GetComponent<Button>();
  if (adsMeteorBtn) {
    // The listener belongs to the button and may be called when this component is gone, so it
    // holds a Ref and tests it.
    Ref<ShowMeteorTimeScript> self(this);
    adsMeteorBtn->onClick.AddListener([self] {
      if (self) self->OnMeteorClick();
    });
  }
  isShowMeteorBtn = true;
  ShowMeteor();
  return true;
}

void ShowMeteorTimeScript::ShowMeteor() {
  Node* btn = adsMeteorBtn ? adsMeteorBtn->GetNode() : nullptr;
  if (!btn) return;
  // Worked out again for each flight, in case the canvas has changed size since the last one.
  PlaceFlight();
  btn->SetActive(true);
  btn->SetLocalPosition(starPos);
  // The picture's head points left: turn it along the flight.
  Vector3 d = endPos - starPos;
  // A flight straight to the left gives 180 - 180 = 0, no turn. On a 1080x1920 canvas the result
  // is about -319, the same as a turn of 41 degrees.
  float angle = std::atan2(d.y, d.x) * 57.2957795f - 180.0f;
  btn->SetLocalEulerAngles({0, 0, angle});
  Ref<ShowMeteorTimeScript> self(this);
  Ref<Node> flying(btn);
  // flight_ holds a single tween, so an earlier one is stopped before it is replaced.
  flight_.Kill();
  // The turn ends here and not at the click, so a collected gift still holds back the next launch
  // until its flight is over.
  flight_ = Tween::MoveLocal(btn, endPos, kFlightSeconds).OnComplete([self, flying] {
    if (flying) Destroy(flying.Get());
    if (self) self->ResetIsAds();
  });
}

void ShowMeteorTimeScript::ResetIsAds() {
  isShowMeteorBtn = false;
  Services::Get<IIdleAdPacing>().EndMeteorAds();
}

void ShowMeteorTimeScript::OnMeteorClick() {
  // A hidden button has already been collected, so a second click pays nothing.
  if (!adsMeteorBtn || !adsMeteorBtn->GetNode()->ActiveSelf()) return;
  Node* parent = canvas ? canvas.Get() : GetNode();
  Node* view = Resources::InstantiateView(GiftMeteorView::kPath, parent);
  if (auto* gift = view ? view->GetComponent<GiftMeteorView>() : nullptr) {
    MeteorAds = view;
    // showStar still names this button's kind, since no other launch can happen during the flight.
    gift->SetType(showStar);
  } else {
    Log("ShowMeteorTimeScript: no gift pop-up; the plain gift is paid at once");
    // Without a pop-up there is no SetType to work out the amount, so it is done here from the
    // current production, with the aerolite's size drawn on the spot.
    GiftMeteorView::PayGift(
        OfferMath::GiftOf(showStar, Services::Get<IProductionLoop>().GetAllAtomProduct(),
                          Random::Range(0, 2) == 1),
        false);
  }
  adsMeteorBtn->interactable = false;
  // Hidden, not destroyed: the end of the flight destroys the button.
  adsMeteorBtn->GetNode()->SetActive(false);
}

}  // namespace vel
