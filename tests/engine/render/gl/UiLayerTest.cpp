// The UI's cached layer: a renderer that redraws only the widgets that changed must show, frame
// after frame, the same picture as one that draws every widget straight over the scene. Each
// step changes the canvas the way play does (a text's digits, a widget moving, hidden, tinted,
// one drawn before the others, a mask's clip, a new picture) and the two pictures are compared
// pixel by pixel; a still frame redraws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/render/gl/UiRenderer.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

constexpr int kLayerW = 540, kLayerH = 960;

Node* LayerWidget(const char* name, Node* parent, Vector2 pos, Vector2 size, Color color) {
  Node* n = Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  n->AddComponent<Image>()->color = color;
  return n;
}

Text* LayerLabel(const char* name, Node* parent, Vector2 pos, const char* text) {
  Node* n = Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta({600, 100});
  auto* t = n->AddComponent<Text>();
  t->text = text;
  t->fontSize = 56;
  t->color = Color::White();
  return t;
}

class UiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
      GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize({kLayerW, kLayerH});
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    std::string error;
    ASSERT_TRUE(cached.Open(Engine::DefaultAssetsDir(), error)) << error;
    ASSERT_TRUE(direct.Open(Engine::DefaultAssetsDir(), error)) << error;
    direct.GetRenderer().Ui().SetCachedLayer(false);
    ASSERT_TRUE(cached.GetRenderer().Ui().CachedLayer());
  }

  // Draws the current state with both renderers; the largest difference of any channel, and
  // the peak signal-to-noise ratio of the whole picture in `psnr`.
  int Compare(double& psnr) {
    std::string error;
    EXPECT_TRUE(cached.Render(kLayerW, kLayerH, 0, error)) << error;
    cached.ReadPixels(a);
    EXPECT_TRUE(direct.Render(kLayerW, kLayerH, 0, error)) << error;
    direct.ReadPixels(b);
    int worst = 0;
    double squares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      if (i % 4 == 3) continue;
      int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
      worst = std::max(worst, d);
      squares += static_cast<double>(d) * d;
    }
    double mse = squares / (static_cast<double>(a.size()) * 0.75);
    psnr = mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
    return worst;
  }

  std::unique_ptr<Engine> engine;
  OffscreenRenderer cached, direct;
  std::vector<std::uint8_t> a, b;
};

TEST_F(UiLayerTest, RedrawingOnlyWhatChangedShowsWhatDrawingEverythingShows) {
  Node* cam = Node::Create("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  LayerWidget("Panel", canvas, {0, 0}, {1080, 900}, {0.04f, 0.06f, 0.12f, 0.8f});
  Node* row = LayerWidget("Row", canvas, {60, 500}, {960, 200}, {0.1f, 0.3f, 0.6f, 0.6f});
  Node* mask = Node::Create("Mask", canvas);
  auto* mrt = mask->AddComponent<RectTransform>();
  mrt->SetAnchors({0, 0});
  mrt->SetPivot({0, 0});
  mrt->SetAnchoredPosition({100, 1200});
  mrt->SetSizeDelta({400, 400});
  mask->AddComponent<RectMask>();
  Node* masked = LayerWidget("Masked", mask, {-100, -100}, {600, 300}, {1, 0.8f, 0, 0.7f});
  Text* wallet = LayerLabel("Wallet", canvas, {200, 1700}, "948.52K");
  Text* amount = LayerLabel("Amount", canvas, {300, 1000}, "+30.59K");
  amount->color = {1, 0.9f, 0.5f, 0.8f};
  engine->RunFrames(1);

  UiRenderer& layer = cached.GetRenderer().Ui();
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"the first frame", [] {}},
      {"a still frame", [] {}},
      // Glyphs already in the atlas.
      {"the wallet's digits", [&] { wallet->text = "948.25K"; }},
      // A glyph never drawn before goes into the atlas; only the text showing it is drawn again.
      {"a glyph new to the atlas", [&] { wallet->text = "948.25Q"; }},
      {"a floating amount moving up and fading",
       [&] {
         amount->GetNode()->GetComponent<RectTransform>()->SetAnchoredPosition({300, 1060});
         amount->color.a = 0.5f;
       }},
      {"a row tinted",
       [&] {
         row->GetComponent<Image>()->color = {0.6f, 0.3f, 0.1f, 0.9f};
       }},
      {"a widget under the mask moved",
       [&] {
         masked->GetComponent<RectTransform>()->SetAnchoredPosition({150, -50});
       }},
      {"the mask's clip grown",
       [&] {
         mrt->SetSizeDelta({500, 450});
       }},
      {"a widget hidden", [&] { row->SetActive(false); }},
      {"a widget drawn before all the others",
       [&] {
         Node* first = LayerWidget("First", canvas, {0, 0}, {1080, 1920}, {0, 0.3f, 0, 0.3f});
         first->SetAsFirstSibling();
       }},
      {"the hidden widget back", [&] { row->SetActive(true); }},
      {"the canvas gone", [&] { canvas->SetActive(false); }},
      {"the canvas back", [&] { canvas->SetActive(true); }},
  };
  for (const auto& [what, change] : steps) {
    change();
    engine->RunFrames(1);
    double psnr = 0;
    int worst = Compare(psnr);
    EXPECT_LE(worst, 3) << what << ": the layer shows something other than the widgets";
    EXPECT_GE(psnr, 45.0) << what;
    if (std::string(what) == "a still frame") {
      EXPECT_EQ(layer.RedrawnPixels(), 0) << "nothing changed, nothing is drawn again";
    }
    if (std::string(what) == "the wallet's digits" ||
        std::string(what) == "a glyph new to the atlas") {
      EXPECT_GT(layer.RedrawnPixels(), 0);
      EXPECT_LT(layer.RedrawnPixels(), kLayerW * kLayerH / 10) << "only around the changed text";
    }
  }
}

// A turning group (a prize wheel's board) is kept as one picture and laid over turned: turning
// it draws nothing again, and the picture shows what its widgets drawn one by one show.
TEST_F(UiLayerTest, ATurningGroupIsLaidOverTurnedAsOnePicture) {
  Node* cam = Node::Create("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  LayerWidget("Dimmer", canvas, {0, 0}, {1080, 1920}, {0.02f, 0.03f, 0.08f, 0.78f});
  Node* wheel = Node::Create("Wheel", canvas);
  auto* wrt = wheel->AddComponent<RectTransform>();
  wrt->SetAnchors({0, 0});
  wrt->SetPivot({0.5f, 0.5f});
  wrt->SetAnchoredPosition({540, 900});
  wrt->SetSizeDelta({800, 800});
  wheel->AddComponent<TurningGroup>();
  // Drawn as the wheels are: a round board, a sector filled radially over it.
  LayerWidget("Board", wheel, {0, 0}, {800, 800}, {0.23f, 0.29f, 0.5f, 1})
      ->GetComponent<Image>()
      ->sprite = "Sprites/UI/Circle";
  // A sector turned within the board, as the wheels place theirs, with its prize label.
  Node* turned = LayerWidget("Sector", wheel, {0, 0}, {800, 800}, {0.7f, 0.5f, 1, 0.6f});
  turned->SetLocalRotation(Quaternion::Euler(0, 0, 202.5f));
  auto* sector = turned->GetComponent<Image>();
  sector->sprite = "Sprites/UI/Circle";
  sector->fillMethod = Image::FillMethod::Radial360;
  sector->fillAmount = 0.125f;
  Text* prize = LayerLabel("Prize", turned, {100, 100}, "x50");
  LayerWidget("Pointer", canvas, {500, 1280}, {80, 120}, {1, 0.3f, 0.37f, 1});
  engine->RunFrames(1);

  UiRenderer& layer = cached.GetRenderer().Ui();
  auto turn = [&](float degrees) { wheel->SetLocalRotation(Quaternion::Euler(0, 0, degrees)); };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool redraws;  // something is drawn again into a layer or the picture
    // Drawn and shown unturned, the picture lies texel for texel; turned, it is filtered once
    // more than the widgets drawn straight are, which softens only hard edges.
    bool unturned;
  };
  const Step steps[] = {
      {"the first frame", [] {}, true, true},
      {"turned a little", [&] { turn(7.5f); }, false, false},
      {"turned further", [&] { turn(143); }, false, false},
      // Many turns on: rounding moves the vertices more than a few turns does.
      {"turned many times over", [&] { turn(7 * 360 + 143.25f); }, false, false},
      {"a prize's label changed while turned", [&] { prize->text = "x20"; }, true, false},
      // The picture was drawn while turned: unturned again, a hard edge may fall a pixel over.
      {"turned back to the start", [&] { turn(0); }, false, false},
      {"the group hidden", [&] { wheel->SetActive(false); }, true, true},
      {"the group back, turned", [&] { wheel->SetActive(true), turn(300); }, true, false},
  };
  for (const Step& step : steps) {
    step.change();
    engine->RunFrames(1);
    double psnr = 0;
    int worst = Compare(psnr);
    EXPECT_GE(psnr, 45.0) << step.what;
    if (step.unturned) {
      EXPECT_LE(worst, 3) << step.what;
    }
    if (step.redraws) {
      EXPECT_GT(layer.RedrawnPixels(), 0) << step.what;
    } else {
      EXPECT_EQ(layer.RedrawnPixels(), 0) << step.what << ": a turn draws nothing again";
    }
  }
}

}  // namespace
}  // namespace vel::test
