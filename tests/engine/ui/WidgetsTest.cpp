// Widgets as content: loader errors, rich text, pictures, buttons wired in content, animation
// triggers, and the draw list the renderer reads.
#include <gtest/gtest.h>

#include "engine/core/TemplateLoader.h"
#include "platform/log.h"
#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::PopupProbe;
using test::UiWorld;

// Checks the UI pieces along the route content takes: JSON becomes nodes, tagged text becomes
// runs, triggers and presses change nodes, and the result ends in a flat draw list. Tests that
// need a canvas own a UiWorld, and its engine moves only when a test calls RunFrames, so animation
// times are exact. Most of them share the view "Views/Test/Popup", with a PopupProbe on its root
// that counts what the content's button calls did.
TEST(WidgetsTest, LoaderErrorsNameTheFileAndTheNodePath) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each expected text is a fragment of the message. Some rows spell out the file and node path,
  // others give only the tail, such as the field and its allowed values.
  const Case cases[] = {
      {R"({"name": "V", "children": [{"name": "Row", "components": [{"type": "Imag"}]}]})",
       "Views/T.json at node 'Row': unknown component type 'Imag'"},
      {R"({"name": "V", "children": [{"name": "A", "children": [{"name": "B",
          "components": [{"type": "Image", "colour": "FFFFFF"}]}]}]})",
       "Views/T.json at node 'A/B': unknown field 'colour' of Image"},
      {R"({"name": "V", "rect": {"sizeDelta": [1, 2, 3]}})",
       "Views/T.json at node 'V': RectTransform.sizeDelta: expected an array of 2 numbers"},
      {R"({"name": "V", "rect": {"pivot": [0, 0], "anchors": [0, 0]}})",
       "unknown field 'anchors' of RectTransform"},
      {R"({"name": "V", "components": [{"type": "Image", "fillMethod": "Diagonal"}]})",
       "Image.fillMethod: expected one of None, Horizontal, Vertical, Radial360"},
      {R"({"name": "V", "components": [{"type": "Button", "targetGraphic": "Icon"}]})",
       "link 'Icon' names no node below 'V'"},
      {R"({"name": "V", "components": [{"type": "Button", "onClick": [{"target": ".",
          "call": "PopupProbe.Close"}]}]})",
       "link '.' names a node without PopupProbe"},
      {R"({"name": "V", "components": [{"type": "Button", "onClick": [{"target": ".",
          "call": "PopupProbe.Fly"}]}]})",
       "Button.onClick: [0]: unknown action 'PopupProbe.Fly'"},
      {R"({"name": "V", "components": [{"type": "PopupProbe"}, {"type": "Button",
          "onClick": [{"target": ".", "call": "PopupProbe.Add", "arg": "five"}]}]})",
       "'PopupProbe.Add' takes an integer \"arg\""},
      {R"({"name": "V", "components": [{"type": "Animator", "clips": [{"name": "OnEnter",
          "tracks": [{"property": "scale", "keys": [[0, 1, 1]]}]}]}]})",
       "Animator.clips: [0]: tracks: [0]: keys[0]: expected 4 numbers (the time and 3 of scale)"},
      {R"({"name": "V", "components": [{"type": "Animator", "clips": [{"name": "OnEnter",
          "tracks": [{"property": "spin", "keys": [[0, 1]]}]}]}]})",
       "property: expected one of scale, anchoredPosition"},
      {R"({"name": "V", "components": [{"type": "Animator", "clips": [{"name": "X", "tracks":
          [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}]}]})",
       "times must start at 0 or later and not go back"},
  };
  for (const Case& c : cases) {
    // The JSON is parsed in memory; the second argument supplies the file name that the messages
    // quote.
    TemplateResult r = TemplateLoader::BuildNode(Json::parse(c.json), "Views/T.json");
    EXPECT_FALSE(r.root) << c.json;
    // A search instead of an equality test, so a row may leave out the "at node" prefix.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << "got: " << r.error;
  }
}

TEST(WidgetsTest, RichTextSplitsIntoRuns) {
  // The yellow is FFF100 written as fractions: F1 is 241, hence 241 / 255.
  const Color white = Color::White(), yellow{1, 241 / 255.0f, 0, 1};
  const Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Three rules meet here. Tags nest, so a colour inside <b> stays bold and its eight-digit form
  // carries alpha (80 is 128 of 255). A tag left open runs to the end of the text. Anything not
  // understood, such as <i>, a stray </b> or an unknown colour name with its closing tag, stays as
  // literal text in one run.
  const Case cases[] = {
      {"plain", {{"plain", white, false}}},
      {"<b>Lv.</b>3", {{"Lv.", white, true}, {"3", white, false}}},
      {"42<color=\"grey\">/100</color>", {{"42", white, false}, {"/100", grey, false}}},
      {"<color=#FFF100>up</color> <color=grey>x</color>",
       {{"up", yellow, false}, {" ", white, false}, {"x", grey, false}}},
      {"<b>a<color=#FF000080>b</color></b>",
       {{"a", white, true}, {"b", {1, 0, 0, 128 / 255.0f}, true}}},
      {"1 < 2 <i>x</i> </b>", {{"1 < 2 <i>x</i> </b>", white, false}}},
      {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", white, false}}},
      {"<icon=star> 3", {{"star", white, false}, {" 3", white, false}}},
      {"<color=#00FF00>open", {{"open", {0, 1, 0, 1}, false}}},
      {"", {}},
      {"<b>x</b>", {{"x", white, true}}},
  };
  // Parsing again into runs of an earlier text (as a changing label does) gives the same runs.
  std::vector<TextRun> reused;
  // The vector "reused" is carried from row to row without being cleared here, so the parser
  // itself has to drop what it held. The empty text shows this best: the row before it leaves one
  // run behind, and none may remain.
  for (const Case& c : cases) {
    std::vector<TextRun> runs;
    Text::ParseRichText(c.text, white, false, runs);
    Text::ParseRichText(c.text, white, false, reused);
    EXPECT_EQ(reused, runs) << c.text;
    // Stops the test on a count mismatch, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3f) << c.text;
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3f) << c.text;
    }
  }
  // Fading the text fades every run, tagged or not.
  UiWorld w;
  auto* t = Node::Create("T", w.canvas)->AddComponent<Text>();
  t->text = "a<color=#FF0000>b</color>";
  t->color.a = 0.5f;
  // The tag FF0000 gives no alpha, so run 1 is opaque by itself and shows the label's 0.5.
  ASSERT_EQ(t->Runs().size(), 2u);
  EXPECT_FLOAT_EQ(t->Runs()[1].color.a, 0.5f);
  // Runs() has been read once by now, so this checks that a later change of alpha still reaches
  // runs that were already asked for.
  t->color.a = 0.25f;
  EXPECT_FLOAT_EQ(t->Runs()[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(t->Runs()[1].color.a, 0.25f);
  // Only the alpha follows the label; the red of the tag stays at 1.
  EXPECT_FLOAT_EQ(t->Runs()[1].color.r, 1.0f);
}

TEST(WidgetsTest, ButtonsRunContentCallsThenCodeListeners) {
  UiWorld w;
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  auto* probe = view->GetComponent<PopupProbe>();
  Button* close = probe->closeBtn.Get();
  std::vector<std::string> order;
  // The returned id is the handle for RemoveListener. Both listeners record probe->added, so the
  // text shows whether the content's Add had already run when they were called.
  int id =
      close->onClick.AddListener([&] { order.push_back("code:" + std::to_string(probe->added)); });
  close->onClick.AddListener([&] { order.push_back("second:" + std::to_string(probe->added)); });
  close->onClick.RemoveListener(id);

  // Not interactable: nothing runs.
  close->interactable = false;
  // Press reports whether the click was accepted; a refused one leaves the content's calls unrun
  // too.
  EXPECT_FALSE(close->Press());
  EXPECT_EQ(probe->added, 0);
  close->interactable = true;
  // The content's calls (Add 5, then Close, which destroys the view) run before code's, and a
  // destroyed button still finishes its list.
  EXPECT_TRUE(close->Press());
  // No frame runs between the press and these reads, which look at the probe and the view after
  // Close has marked the view destroyed.
  EXPECT_EQ(probe->added, 5);
  EXPECT_EQ(probe->closes, 1);
  // "second:5" proves both points: the removed listener left no entry, and the remaining one saw
  // the 5 added by content.
  EXPECT_EQ(order, (std::vector<std::string>{"second:5"}));
  EXPECT_TRUE(view->IsDestroyed());

  // A copy keeps the content's calls, aimed at the copy, but not the listeners added by code.
  Node* a = Resources::InstantiateView("Views/Test/Popup");
  int codeCalls = 0;
  a->Find("Panel/CloseBtn")->GetComponent<Button>()->onClick.AddListener([&] { ++codeCalls; });
  // Copied while the source button already has a code listener, so the counter would rise if
  // listeners were copied along.
  Node* b = Instantiate(*a, w.canvas);
  auto* probeB = b->GetComponent<PopupProbe>();
  b->Find("Panel/CloseBtn")->GetComponent<Button>()->Press();
  EXPECT_EQ(probeB->added, 5);
  // Were the copied call still aimed at the source, this would be 5 and the copy's count 0.
  EXPECT_EQ(a->GetComponent<PopupProbe>()->added, 0);
  EXPECT_EQ(codeCalls, 0);
}

TEST(WidgetsTest, AnimationTriggersPlayTheirClips) {
  UiWorld w;
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  Node* panel = view->Find("Panel");
  auto* anim = panel->GetComponent<Animator>();
  anim->SetTrigger("OnEnter");
  EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.25f) << "the first pose is set at once";
  w.engine->RunFrames(5);  // 0.1 s of 0.3 s
  // A third of the way from 0.25 to 1 is 0.25 + 0.25 = 0.5.
  EXPECT_NEAR(panel->LocalScale().x, 0.25f + 0.75f / 3, 1e-4f);
  std::vector<std::string> ended;
  anim->onClipEnd = [&](const std::string& c) { ended.push_back(c); };
  // 5 frames took 0.1 s, so a frame is 0.02 s. 16 frames make 0.32 s, just past the clip's 0.3 s:
  // the scale must stop at 1 and the end must be reported once.
  w.engine->RunFrames(11);
  EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(ended, (std::vector<std::string>{"OnEnter"}));
  // A track may move another node; a trigger with no clip does nothing.
  anim->SetTrigger("OnExit");
  anim->SetTrigger("NoSuchTrigger");
  // The unknown trigger must not stop or replace the clip already playing.
  EXPECT_EQ(anim->CurrentClip(), "OnExit");
  w.engine->RunFrames(5);
  EXPECT_NEAR(view->Find("Panel/Title")->GetComponent<Text>()->color.a, 0.5f, 1e-4f);
  // Scaled time: a paused game holds the animation, unless it runs on real time.
  Time::SetTimeScale(0);
  // With a time scale of 0 these frames add nothing, so the fade waits at its halfway value.
  w.engine->RunFrames(5);
  EXPECT_NEAR(view->Find("Panel/Title")->GetComponent<Text>()->color.a, 0.5f, 1e-4f);
  anim->unscaledTime = true;
  // The fade resumes from the held 0.5 and does not start over; six frames are enough to finish
  // it.
  w.engine->RunFrames(6);
  EXPECT_FLOAT_EQ(view->Find("Panel/Title")->GetComponent<Text>()->color.a, 0.0f);
}

// Counts the animation events its node receives.
class EventCounter : public Component {
  VEL_COMPONENT(EventCounter)
 public:
  int halves = 0;
  void onMessage(std::string_view m) override { halves += m == "Half"; }
};

TEST(WidgetsTest, ALoopingClipWrapsItsPoseAndFiresItsEventEveryLoop) {
  UiWorld w;
  Node* pulse = Node::Create("Pulse", w.canvas);
  auto* counter = pulse->AddComponent<EventCounter>();
  auto* anim = pulse->AddComponent<Animator>();
  AnimationClip clip;
  clip.name = "Pulse";
  clip.loop = true;
  clip.tracks.push_back({nullptr, AnimProperty::Scale, {{0, 1, 1, 1}, {1, 2, 2, 2}}});
  clip.events.push_back({0.5f, "Half"});
  anim->clips.push_back(clip);
  anim->SetTrigger("Pulse");
  // Frames of 20 ms: 2.6 s is two loops and 0.6 s of the third, past the event three times.
  w.engine->RunFrames(130);
  EXPECT_NEAR(pulse->LocalScale().x, 1.6f, 1e-3f);
  EXPECT_EQ(counter->halves, 3);
  EXPECT_TRUE(anim->IsPlaying());
  // A step longer than the clip passes the event once for every loop it crosses.
  Time::SetTimeScale(100);  // one frame: 2 s
  w.engine->RunFrames(1);
  Time::SetTimeScale(1);
  EXPECT_NEAR(pulse->LocalScale().x, 1.6f, 1e-3f);
  EXPECT_EQ(counter->halves, 5);
}

TEST(WidgetsTest, DrawListInDrawOrderWithTintsClipsAndPictures) {
  UiWorld w;
  Node* view = Resources::InstantiateView("Views/Test/Popup");
  Node* overlay = Node::Create("Overlay");
  auto* top = overlay->AddComponent<Canvas>();
  // Puts this canvas after the popup's, so Toast comes last in the list.
  top->sortingOrder = 5;
  w.Widget("Toast", overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Node* closeBtn = view->Find("Panel/CloseBtn");
  closeBtn->GetComponent<Button>()->interactable = false;
  // The mask limits the nodes below Panel, not Panel itself: item 2 (Title) gets the panel's
  // rectangle as its clip, while item 1 keeps the unlimited one.
  view->Find("Panel")->AddComponent<RectMask>();

  std::vector<UIDrawItem> items;
  UI::CollectDrawList(items);
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.node->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Panel", "Title", "CloseBtn", "Toast"}));
  EXPECT_EQ(items[4].sortingOrder, 5);
  // The panel's picture loads when asked for; its children are clipped to the panel.
  ASSERT_TRUE(items[1].image);
  ASSERT_TRUE(items[1].image->GetPicture());
  EXPECT_EQ(items[1].image->GetPicture()->width, 3);
  // The panel spans x 140 to 940 and y 660 to 1260. The close button's corner 2 below, (940,
  // 1260), is therefore the panel's own top right corner.
  EXPECT_EQ(items[2].clip, (Rect{140, 660, 800, 600}));
  EXPECT_EQ(items[1].clip, Rect::Everything());
  ASSERT_TRUE(items[2].text);
  EXPECT_EQ(items[2].text->Runs().size(), 3u);
  // A disabled button draws with its disabled tint.
  EXPECT_FLOAT_EQ(items[3].color.a, 0.5f);
  EXPECT_NEAR(items[0].color.a, 128 / 255.0f, 1e-4f);
  // Corners are screen pixels.
  EXPECT_EQ(items[3].corners[0], (Vector3{840, 1160, 0}));
  EXPECT_EQ(items[3].corners[2], (Vector3{940, 1260, 0}));

  // A missing picture is logged once, not every frame.
  auto* img = view->GetComponent<Image>();
  img->sprite = "Sprites/Nowhere";
  LogCapture log;
  // The failed lookup has to be remembered: three requests, one log line.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(img->GetPicture());
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace vel
