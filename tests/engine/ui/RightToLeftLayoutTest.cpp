// The right-to-left layout: rectangles mirrored across their parents, texts aligned and icons
// turned to the other side, fills from the other end, opt-outs kept as authored, and the same
// tree laid out both ways as the direction switches.
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::UiWorld;

Rect ScreenRectOf(Node* n) { return n->GetComponent<RectTransform>()->ScreenRect(); }

void ExpectSameRect(const Rect& a, const Rect& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.width, b.width, 0.01f) << what;
  EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

// A list row as content lays one out: a picture on the left, a left-aligned name stretched
// between the picture and the button, a button on the right; under the row a bar filling from
// the left with a direction arrow, and a wheel that must keep its look.
struct MirroredRowFixture {
  explicit MirroredRowFixture(UiWorld& w) {
    row = w.Widget("Row", w.canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 200});
    picture = w.Widget("Picture", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {160, 160});
    name = w.Widget("Name", row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, 0}, {-440, -40});
    text = name->AddComponent<Text>();
    text->alignment = Text::Alignment::UpperLeft;
    text->text = "<icon=arrow_back> Mars <icon=lock>";
    button = w.Widget("Button", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 110});
    bar = w.Widget("Bar", row, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-100, 10}, {300, 20});
    bar->GetComponent<Image>()->fillMethod = Image::FillMethod::Horizontal;
    arrow = w.Widget("Arrow", row, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 10}, {40, 40});
    arrow->GetComponent<Image>()->flipInRightToLeft = true;
    wheel =
        w.Widget("Wheel", w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    wheel->GetComponent<RectTransform>()->SetMirrorInRightToLeft(false);
    prize =
        w.Widget("Prize", wheel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 260}, {80, 80});
  }
  Node *row, *picture, *name, *button, *bar, *arrow, *wheel, *prize;
  Text* text;
};

const UIDrawItem* ItemOf(const std::vector<UIDrawItem>& items, const Node* n) {
  for (const UIDrawItem& i : items)
    if (i.node == n) return &i;
  return nullptr;
}

TEST(RightToLeftLayoutTest, RowsMirrorAcrossTheirParentAndSwitchBackExactly) {
  for (Vector2 screen : {Vector2{1080, 1920}, Vector2{540, 960}}) {
    UiWorld w(screen);
    std::string at = std::to_string(int(screen.x));
    MirroredRowFixture r(w);
    UI::UpdateLayout();
    Node* all[] = {r.row, r.picture, r.name, r.button, r.bar, r.arrow, r.wheel, r.prize};
    std::vector<Rect> ltr;
    for (Node* n : all) ltr.push_back(ScreenRectOf(n));
    EXPECT_LT(ltr[1].Center().x, ltr[2].xMin()) << at << ": the picture before the text";
    EXPECT_GT(ltr[3].Center().x, ltr[2].xMax()) << at << ": the button after it";

    UI::SetRightToLeft(true);
    UI::UpdateLayout();
    // Every mirrored rectangle is its left-to-right self seen across the screen's centre line
    // (the row spans the canvas); the wheel and its prize keep their places.
    for (size_t i = 0; i < std::size(all); ++i) {
      Rect want = ltr[i];
      if (all[i] != r.wheel && all[i] != r.prize) want.x = screen.x - ltr[i].xMax();
      ExpectSameRect(ScreenRectOf(all[i]), want, at + " right to left: " + all[i]->name);
    }
    Rect picture = ScreenRectOf(r.picture), name = ScreenRectOf(r.name);
    EXPECT_GT(picture.Center().x, name.xMax()) << at << ": the picture on the right";
    EXPECT_LT(ScreenRectOf(r.button).Center().x, name.xMin()) << at << ": the button on the left";
    // A press goes where the button is drawn now.
    Graphic* hit = UI::Raycast(ScreenRectOf(r.button).Center());
    EXPECT_TRUE(hit && hit->GetNode() == r.button) << at << ": a press on the mirrored button";
    EXPECT_TRUE(r.picture->GetComponent<RectTransform>()->IsMirrored());
    EXPECT_FALSE(r.prize->GetComponent<RectTransform>()->IsMirrored()) << "opted out above";
    // The content's values stay as they were given; only the layout reads them mirrored.
    EXPECT_EQ(r.picture->GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{20, 0}));

    UI::SetRightToLeft(false);
    UI::UpdateLayout();
    for (size_t i = 0; i < std::size(all); ++i)
      ExpectSameRect(ScreenRectOf(all[i]), ltr[i], at + " back to left to right: " + all[i]->name);
  }
}

TEST(RightToLeftLayoutTest, TextsAlignAndIconsTurnToTheOtherSide) {
  UiWorld w;
  MirroredRowFixture r(w);
  UI::UpdateLayout();
  auto iconNames = [&] {
    std::vector<std::string> names;
    for (const TextRun& run : r.text->Runs())
      if (run.font == Text::kIconFont) names.push_back(run.text);
    return names;
  };
  EXPECT_EQ(r.text->ShownAlignment(), Text::Alignment::UpperLeft);
  EXPECT_EQ(iconNames(), (std::vector<std::string>{"arrow_back", "lock"}));

  // A whole label in the icon font turns the same way.
  auto* chevron = r.button->AddComponent<Text>();
  chevron->font = Text::kIconFont;
  chevron->text = "chevron_right";

  UI::SetRightToLeft(true);
  UI::UpdateLayout();
  ASSERT_EQ(chevron->Runs().size(), 1u);
  EXPECT_EQ(chevron->Runs()[0].text, "chevron_left");
  EXPECT_EQ(r.text->ShownAlignment(), Text::Alignment::UpperRight);
  EXPECT_EQ(r.text->alignment, Text::Alignment::UpperLeft) << "the field keeps the content's";
  EXPECT_EQ(iconNames(), (std::vector<std::string>{"arrow_forward", "lock"}))
      << "an arrow turns, a lock has no direction";
  // The renderer is told: the bar fills from the other end, the arrow's picture is drawn with
  // its corners exchanged (mirrored), the wheel's prize as authored.
  std::vector<UIDrawItem> items;
  UI::CollectDrawList(items);
  const UIDrawItem* bar = ItemOf(items, r.bar);
  const UIDrawItem* arrow = ItemOf(items, r.arrow);
  const UIDrawItem* prize = ItemOf(items, r.prize);
  ASSERT_TRUE(bar && arrow && prize);
  EXPECT_TRUE(bar->mirrored);
  EXPECT_LT(bar->corners[0].x, bar->corners[3].x) << "a plain picture is not flipped";
  EXPECT_GT(arrow->corners[0].x, arrow->corners[3].x) << "the arrow's left edge on the right";
  EXPECT_FALSE(prize->mirrored);
  // Centred alignments have no side to change.
  EXPECT_EQ(Text::MirroredAlignment(Text::Alignment::LowerCenter), Text::Alignment::LowerCenter);

  UI::SetRightToLeft(false);
  UI::UpdateLayout();
  EXPECT_EQ(iconNames(), (std::vector<std::string>{"arrow_back", "lock"}));
  EXPECT_EQ(r.text->ShownAlignment(), Text::Alignment::UpperLeft);
}

TEST(RightToLeftLayoutTest, NodesMovedByCodeStayWhereTheyWerePut) {
  // A tap pop or a label that follows the 3D scene is placed in screen pixels every frame; the
  // mirrored layout must not throw it to the other side.
  UiWorld w;
  UI::SetRightToLeft(true);
  Node* pop = w.Widget("Pop", w.canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  UI::UpdateLayout();
  pop->SetPosition({200, 300, 0});
  UI::UpdateLayout();
  EXPECT_NEAR(pop->Position().x, 200, 0.01f);
  EXPECT_NEAR(pop->Position().y, 300, 0.01f);
  // A move of anchoredPosition by code is mirrored like content (a button shifted aside).
  pop->GetComponent<RectTransform>()->SetAnchoredPosition({100, 50});
  EXPECT_NEAR(pop->Position().x, 1080 - 100, 0.01f);
  EXPECT_NEAR(pop->Position().y, 50, 0.01f);
}

}  // namespace
}  // namespace vel
