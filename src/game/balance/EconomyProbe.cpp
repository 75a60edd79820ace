// The `economy` script command: what the live economy of the running scene holds, read from its
// own components (wallet, production, boost, level, diamonds, each body's grade and price, the
// upgrade rows and the pop-ups open over the screen; with "tables", each body's layer sizes).
// It changes nothing; bots, the balance report and scenario scripts read the game through it
// instead of repeating its formulas.
#include <string>
#include <vector>

#include "game/cameras/IMainCamera.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/ShopListViewHolder.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/launch.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace vel {
namespace {

// The buttons a player could press inside an open pop-up, by path, active and interactable.
void CollectButtons(Node* node, Json& out, int depth) {
  if (!node || node->IsDestroyed() || !node->ActiveInHierarchy() || depth > 8) return;
  if (Button* b = node->GetComponent<Button>(); b && b->IsInteractable())
    out.push_back(node->Path());
  for (int i = 0; i < node->ChildCount(); ++i) CollectButtons(node->Child(i), out, depth + 1);
}

// Whether `node` is one of the screen's own parts rather than a pop-up laid over it.
bool IsScreenPart(const Node* node, const MainCanvasController* canvas) {
  if (!canvas) return false;
  return node == canvas->mainView.Get() || node == canvas->bottomContainer.Get() ||
         node == canvas->telescopeView.Get();
}

Json Planets(GameDataManager& data, bool tables) {
  Json planets = Json::array();
  std::vector<PlanetData>* list = data.CurrentPlanetList();
  if (!list) return planets;
  for (size_t i = 0; i < list->size(); ++i) {
    const PlanetData& p = (*list)[i];
    int index = static_cast<int>(i);
    // Fields set one by one: an initializer list copies every value twice over.
    Json& planet = planets.emplace_back(Json::object());
    planet["index"] = index;
    planet["grade"] = p.grade;
    planet["maxGrade"] = GameData::GetPlanetGradeMax(index);
    planet["complete"] = p.isMaxGrade;
    planet["product"] = data.GetProductAtIndex(index);
    planet["price"] = data.GetUpgradeMoneyAtIndex(index);
    if (tables) {
      Json& layers = planet["layers"] = Json::array();
      for (int size : GameData::GetPlanetPieces(index)) layers.push_back(size);
    }
  }
  return planets;
}

Json Rows() {
  Json rows = Json::array();
  std::vector<ShopListViewHolder*> holders;
  SceneManager::FindObjectsOfType(holders);
  for (ShopListViewHolder* h : holders) {
    Node* n = h->GetNode();
    if (!n->ActiveInHierarchy()) continue;
    bool buyable = h->mainBtn && h->mainBtn->IsInteractable();
    Node* adLock = h->adsUnlockBtn ? h->adsUnlockBtn->GetNode() : nullptr;
    Json& row = rows.emplace_back(Json::object());
    row["index"] = h->index;
    row["path"] = n->Path();
    row["buyable"] = buyable;
    if (adLock && adLock->ActiveInHierarchy()) row["adLock"] = adLock->Path();
  }
  return rows;
}

Json Popups(MainCanvasController* canvas) {
  Json popups = Json::array();
  Node* root = canvas ? canvas->GetNode() : nullptr;
  if (!root) return popups;
  for (int i = 0; i < root->ChildCount(); ++i) {
    Node* child = root->Child(i);
    if (child->IsDestroyed() || !child->ActiveInHierarchy() || IsScreenPart(child, canvas))
      continue;
    Json& popup = popups.emplace_back(Json::object());
    popup["name"] = child->name;
    popup["path"] = child->Path();
    CollectButtons(child, popup["buttons"] = Json::array(), 0);
  }
  return popups;
}

// The body the camera script on the node named MainCamera shows: found among the few components
// that are a camera script, not by a walk of the scene for the name.
int BodyInView() {
  std::vector<IMainCamera*> cameras;
  SceneManager::FindObjectsOfType(cameras);
  for (IMainCamera* camera : cameras)
    if (auto* c = dynamic_cast<Component*>(camera); c && c->GetNode()->name == "MainCamera")
      return camera->GetShowIndex();
  return Services::On<IMainCamera>(SceneManager::Find("MainCamera")).GetShowIndex();
}

Json Probe(bool tables) {
  Json out = Json::object();
  out["ok"] = true;
  out["scene"] = SceneManager::ActiveSceneName();
  out["diamonds"] = Prefs().GetInt(Constants::DIAMOND_COUNT, 0);
  out["galaxy"] = GameData::GetCurrentGalaxyIndex();
  auto* data = SceneManager::FindObjectOfType<GameDataManager>();
  if (!data) {
    out["live"] = false;
    return out;
  }
  const AllPlanetData& r = data->nowAllPlanetData;
  auto* canvas = SceneManager::FindObjectOfType<MainCanvasController>();
  out["live"] = true;
  out["wallet"] = r.atomNum;
  out["moneyLevel"] = r.atomNumLevel;
  out["level"] = r.level;
  out["ex"] = r.ex;
  out["exNeed"] = GameData::GetUpgradeLeveEx(r.level);
  out["production"] = data->GetAllAtomProduct();
  out["boostMulti"] = data->moneyBonusMulti;
  out["boostLeft"] = MainCanvasController::GetBoostLeftTime();
  out["autoTapLeft"] = MainCanvasController::GetAutoLeftTime();
  out["bonusReady"] = canvas && canvas->isShowBonusBar;
  out["levelUpReady"] = canvas && canvas->levelUpBtn && canvas->levelUpBtn->GetNode() &&
                        canvas->levelUpBtn->GetNode()->ActiveInHierarchy();
  out["bodyInView"] = BodyInView();
  out["planetCount"] = GameData::PlanetCountIn(GameData::GetCurrentGalaxyIndex());
  out["planets"] = Planets(*data, tables);
  out["rows"] = Rows();
  out["popups"] = Popups(canvas);
  return out;
}

[[maybe_unused]] const bool kEconomyCommand =
    GameCommands::Add("economy", "[tables]", [](const std::vector<std::string>& a) -> Json {
      if (a.size() > 2 || (a.size() == 2 && a[1] != "tables"))
        return Json{{"ok", false}, {"error", "usage: economy [tables]"}};
      return Probe(a.size() == 2);
    });

}  // namespace

}  // namespace vel
