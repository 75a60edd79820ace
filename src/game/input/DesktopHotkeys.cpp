// The main screen's keyboard (see DesktopHotkeys.h).
#include "game/input/DesktopHotkeys.h"

#include <array>
#include <string_view>

#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/ShopListView.h"
#include "game/input/MyControlScript.h"
#include "game/progress/Constants.h"
#include "game/settings/IAudio.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel {

// Polls the keyboard once per frame and turns key presses into the actions the screen's own
// buttons, play area and list offer. onFrame handles help and sound first, then Esc, which ends
// the frame's handling, and last the play keys, which are ignored while a pop-up or the telescope
// is open. TopPopup decides what counts as open, and both that gate and CloseTopPopup rely on it.
// The help view is created under the same canvas, so the same search covers it.
VEL_REGISTER_COMPONENT(DesktopHotkeys, [](auto& f) {
  using H = DesktopHotkeys;
  f.Add("canvas", &H::canvas);
  f.Add("mainView", &H::mainView);
  f.Add("bottomContainer", &H::bottomContainer);
  f.Add("telescopeView", &H::telescopeView);
  f.Add("telescopeBackBtn", &H::telescopeBackBtn);
  f.Add("x1Btn", &H::x1Btn);
  f.Add("x10Btn", &H::x10Btn);
  f.Add("xMaxBtn", &H::xMaxBtn);
  f.Add("playArea", &H::playArea);
  f.Add("upgradeList", &H::upgradeList);
  f.Add("gameDataManager", &H::gameDataManager);
  f.Add("mainCameraScript", &H::mainCameraScript);
});

namespace {

// The names a pop-up's way out goes by, most specific first.
constexpr std::array<std::string_view, 5> kCloseNames = {"CloseBtn", "BackBtn", "CancelBtn",
                                                         "NoBtn", "OkBtn"};

// Searches the subtree depth first and stops at the first hit; an inactive node rules out
// everything beneath it.
bool HasPressableButton(const Node* node) {
  if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return false;
  if (const Button* b = node->GetComponent<Button>(); b && b->IsInteractable()) return true;
  for (int i = 0; i < node->ChildCount(); ++i)
    if (HasPressableButton(node->Child(i))) return true;
  return false;
}

// A node with the right name but no interactable button does not end the search: its children and
// then its later siblings are still tried.
Button* FindCloseButton(Node* node, std::string_view name) {
  if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return nullptr;
  if (node->name == name)
    if (Button* b = node->GetComponent<Button>(); b && b->IsInteractable()) return b;
  for (int i = 0; i < node->ChildCount(); ++i)
    if (Button* b = FindCloseButton(node->Child(i), name)) return b;
  return nullptr;
}

// An unset, hidden or disabled button ignores the key.
void Press(const Ref<Button>& button) {
  if (button && button->GetNode()->ActiveInHierarchy() && button->IsInteractable()) button->Press();
}

}  // namespace

Node* DesktopHotkeys::TopPopup() const {
  Node* root = canvas.Get();
  if (!root) return nullptr;
  // Goes from the last child backwards, because later siblings are drawn over earlier ones.
  for (int i = root->ChildCount() - 1; i >= 0; --i) {
    Node* child = root->Child(i);
    if (child == mainView.Get() || child == bottomContainer.Get() || child == telescopeView.Get())
      continue;
    if (HasPressableButton(child)) return child;
  }
  return nullptr;
}

bool DesktopHotkeys::CloseTopPopup() {
  Node* top = TopPopup();
  if (!top) return false;
  // Each name is tried over the whole pop-up before the next, so a deeply nested CloseBtn wins
  // over an OkBtn near the root.
  for (std::string_view name : kCloseNames)
    if (Button* b = FindCloseButton(top, name)) {
      b->Press();
      return true;
    }
  return false;
}

void DesktopHotkeys::ToggleHelp() {
  if (help_) {
    Destroy(help_.Get());
    // Cleared at once, so the next call opens a new view.
    help_ = nullptr;
    return;
  }
  help_ = Resources::InstantiateView(kHelpView, canvas.Get());
}

void DesktopHotkeys::StepBody(int step) {
  // A missing manager or list counts as zero bodies, which returns before the camera is looked up.
  std::vector<PlanetData>* list = gameDataManager ? gameDataManager->CurrentPlanetList() : nullptr;
  int count = list ? static_cast<int>(list->size()) : 0;
  if (count == 0) return;
  IMainCamera& camera = Services::On<IMainCamera>(mainCameraScript.Get());
  int next = camera.GetShowIndex() + step;
  // With 3 bodies and index 2 in view, a step of 1 gives 3 and nothing happens.
  if (next < 0 || next >= count) return;  // the ends do not wrap, as a swipe does not
  camera.ShowPlanetView(next, false);
}

void DesktopHotkeys::ToggleSound() {
  bool on = !Constants::IsUseAudio();
  Constants::SetUseAudio(on);
  IBackgroundMusic& music = Services::Get<IBackgroundMusic>();
  if (on)
    music.resumeMusic();
  else
    music.pauseMusic();
}

void DesktopHotkeys::onFrame() {
  if (!Input::anyKeyDown()) return;  // most frames: nothing below can happen
  if (Input::GetKeyDown(KeyCode::F1) || Input::GetKeyDown(KeyCode::Slash)) ToggleHelp();
  if (Input::GetKeyDown(KeyCode::M)) ToggleSound();
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // One press of Esc undoes one layer: the help view first, then the top pop-up, and the
    // telescope only if no pop-up was closed.
    if (help_) {
      ToggleHelp();
    } else if (!CloseTopPopup() && telescopeView && telescopeView->ActiveInHierarchy()) {
      Press(telescopeBackBtn);
    }
    // Returning here keeps a play key pressed in the same frame from acting on the screen just
    // uncovered.
    return;
  }
  // The keys below play the main screen; the search for a pop-up over it waits for one of them.
  static constexpr KeyCode kPlayKeys[] = {
      KeyCode::Space,      KeyCode::Alpha1,    KeyCode::Alpha2,    KeyCode::Alpha3,  KeyCode::U,
      KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::Tab};
  bool played = false;
  for (KeyCode k : kPlayKeys) played = played || Input::GetKeyDown(k);
  if (!played) return;
  // TopPopup skips the telescope as one of the screen's own parts, so it needs its own check here.
  if (TopPopup() || (telescopeView && telescopeView->ActiveInHierarchy())) return;

  if (Input::GetKeyDown(KeyCode::Space) && playArea) {
    // A tap in the middle of the sky, as a finger there would be.
    Vector2 screen = Device::Current().ScreenSize();
    playArea->TouchDown(Vector3{screen.x * 0.5f, screen.y * 0.6f, 0.0f});
  }
  // The amount keys come before U, so 2 and U in the same frame press x10 before the upgrade is
  // clicked.
  if (Input::GetKeyDown(KeyCode::Alpha1)) Press(x1Btn);
  if (Input::GetKeyDown(KeyCode::Alpha2)) Press(x10Btn);
  if (Input::GetKeyDown(KeyCode::Alpha3)) Press(xMaxBtn);
  if (Input::GetKeyDown(KeyCode::U) && upgradeList) {
    // The body in view is already chosen, so the press buys (a row's first click on another
    // body only turns the camera to it).
    int inView = Services::On<IMainCamera>(mainCameraScript.Get()).GetShowIndex();
    upgradeList->selectedIndex = inView;
    upgradeList->ClickUpgradeItemAt(inView);
  }
  // Shift is read as held, not as newly pressed, since it normally goes down some frames before
  // Tab.
  bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::DownArrow) ||
      (Input::GetKeyDown(KeyCode::Tab) && !shift))
    StepBody(1);
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow) ||
      (Input::GetKeyDown(KeyCode::Tab) && shift))
    StepBody(-1);
}

}  // namespace vel
