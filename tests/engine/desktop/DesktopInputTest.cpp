// The desktop's mouse, wheel and keys as the phone's touches, and the letterboxed game area:
// window points become game pixels (bars, high-DPI and the upward y accounted for), Ctrl-drag
// pinches, the wheel pinches, presses in the bars are not touches.
#include <gtest/gtest.h>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/Letterbox.h"
#include "platform/input.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Hand-built SDL events go into a DesktopInput, the engine runs a frame, and the touches, axes and
// buttons are read back through Input; Letterbox::Fit is checked by itself at the end. A button,
// motion or wheel event shows up in Input only after RunFrames, so the steps keep the order event,
// frame, expectation. Ctrl is not part of the events: it comes from SDL's global modifier state,
// which the tests set directly and the fixture's destructor clears.
class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() {
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize({540, 960});
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    desktop = std::make_unique<DesktopInput>(InputSystem::Of(*engine));
    // A 740 x 960 window: 100-pixel bars left and right of the game.
    desktop->SetArea({100, 0, 540, 960}, 960, 1.0f);
  }
  // The modifier state outlives the fixture. A test stopped by a failed ASSERT while Ctrl is set
  // would otherwise turn the next test's press into a pinch.
  ~DesktopInputTest() override { SDL_SetModState(KMOD_NONE); }

  // x and y are window points counted from the top left, as SDL gives them. Handle must return
  // true for every button event sent here, also for a press in a bar.
  void Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    EXPECT_TRUE(desktop->Handle(e));
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    desktop->Handle(e);
  }
  // Meaningful only while two touches are live, so callers check touchCount first.
  float Spread() const {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  }

  // Declared before desktop and so destroyed after it, because desktop works on this engine's
  // InputSystem.
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopInput> desktop;
};

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZeroInGamePixels) {
  Button(true, 150, 60);
  engine->RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, (Vector2{50, 900})) << "100 px of bar off x, y counted from the bottom";

  // Window (170, 80) is game (170 - 100, 960 - 80) = (70, 880). From (50, 900) that is a delta of
  // (20, -20): down in the window is negative in the game.
  Motion(170, 80);
  engine->RunFrames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition, (Vector2{20, -20}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{70, 880}));

  Button(false, 170, 80);
  engine->RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // Ended lasts one frame; the touch is gone in the next.
  engine->RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);

  Button(true, 50, 60);  // in the bar
  engine->RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0) << "a press outside the game is no touch";
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "though the button still reads as pressed";
}

TEST_F(DesktopInputTest, HighDpiWindowsCountDrawablePixels) {
  // The area is in drawable pixels while events stay in points. With scale 2, point (100, 100) is
  // pixel (200, 200), and y becomes 1920 - 200 = 1720.
  desktop->SetArea({0, 0, 1080, 1920}, 1920, 2.0f);
  Button(true, 100, 100);
  engine->RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 1720}));
}

TEST_F(DesktopInputTest, CtrlDragPinchesAroundTheMiddleOfTheGame) {
  SDL_SetModState(KMOD_LCTRL);
  Button(true, 200, 480);  // game (100, 480); the middle is (270, 480)
  engine->RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // The second finger mirrors the first through the middle: 2 * 270 - 100 = 440.
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{440, 480}));
  float before = Spread();
  // Game x goes from 100 to 50 and its mirror from 440 to 490, so the spread grows from 340 to
  // 440.
  Motion(150, 480);
  engine->RunFrames(1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_NEAR(Spread() - before, 100, 1e-3) << "both fingers move apart";
  // Ctrl is let go before the button, and the release must still end both fingers, or the second
  // would stay down.
  SDL_SetModState(KMOD_NONE);
  Button(false, 150, 480);
  engine->RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(DesktopInputTest, AWheelStepIsAShortPinchAtThePointer) {
  // The wheel pinch is centred on the last pointer position, here game (270, 480). It plays over
  // three frames: both fingers begin, move apart by kWheelStep each, then end.
  Motion(370, 480);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1;
  desktop->Handle(e);
  engine->RunFrames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.0f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  float start = Spread();
  EXPECT_FLOAT_EQ(start, 2 * DesktopInput::kWheelSpread);
  engine->RunFrames(1);
  EXPECT_FLOAT_EQ(Spread() - start, 2 * DesktopInput::kWheelStep) << "wheel up spreads: zoom in";
  engine->RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(DesktopInputTest, KeysGoThroughByName) {
  const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_ESCAPE, KeyCode::Escape},
                                                  {SDLK_a, KeyCode::A},
                                                  {SDLK_z, KeyCode::Z},
                                                  {SDLK_0, KeyCode::Alpha0},
                                                  {SDLK_9, KeyCode::Alpha9},
                                                  {SDLK_F12, KeyCode::F12},
                                                  {SDLK_SPACE, KeyCode::Space},
                                                  {SDLK_LEFT, KeyCode::LeftArrow},
                                                  {SDLK_LCTRL, KeyCode::LeftControl},
                                                  {SDLK_AC_BACK, KeyCode::Escape},
                                                  {SDLK_CAPSLOCK, KeyCode::None}};
  // Two SDL keys may share one KeyCode, as Escape and the back key do; a key without a counterpart
  // gives None.
  for (auto& [sdl, key] : keys) EXPECT_EQ(DesktopInput::MapKey(sdl), key) << sdl;

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  desktop->Handle(e);
  engine->RunFrames(1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel")) << "Escape is the phone's back key";
}

TEST(LetterboxTest, TheGameKeepsItsUprightShapeCentredInTheWindow) {
  struct Case {
    int w, h;
    Viewport want;
  };
  // The shape is 9:16 and the spare room is split evenly. 1000 wide leaves (1000 - 540) / 2 = 230
  // a side; 1080 high gives a width of 607.5, rounded to 608, and (1920 - 608) / 2 = 656. A window
  // of no size still gets a 1 x 1 area, not an empty one.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},       // exactly a phone
      {1000, 960, {230, 0, 540, 960}},    // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
      {1920, 1080, {656, 0, 608, 1080}},  // a landscape monitor, full screen
      {0, 0, {0, 0, 1, 1}},               // a window with no size yet
  };
  for (const Case& c : cases) {
    Viewport v = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace vel::test
