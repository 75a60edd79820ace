// The recycling list: row nodes only for what is in view, reused while scrolling, each drawn
// with its own row number.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/log.h"
#include "support/UiTestSupport.h"

namespace vel {
namespace {

using test::UiWorld;

struct ListWorld : UiWorld {
  ListWorld() {
    // A 600-unit viewport and 100-unit rows: six rows fit.
    Node* n = Widget("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    Node* tmpl = Widget("Row", n, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    Node::Create("Label", tmpl)->AddComponent<Text>();
    tmpl->SetActive(false);
    list = n->AddComponent<ScrollList>();
    list->rowTemplate = tmpl;
    list->onCreateRow = [this](Node&) { ++made; };
    list->onRow = [this](Node& row, int number) {
      row.Find("Label")->GetComponent<Text>()->text = "row " + std::to_string(number);
      shown[number] = &row;
      ++draws;
    };
  }
  // The row numbers the labels of the active rows show.
  std::vector<std::string> Labels() {
    std::vector<std::string> v;
    for (int n : list->VisibleRows())
      v.push_back(list->RowNode(n)->Find("Label")->GetComponent<Text>()->text);
    return v;
  }
  ScrollList* list = nullptr;
  int made = 0, draws = 0;
  std::map<int, Node*> shown;
};

TEST(ScrollListTest, RowsAreMadeOnDemandAndReusedWhileScrolling) {
  ListWorld w;
  w.list->SetRowCount(100);
  EXPECT_EQ(w.list->VisibleRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(w.made, 6);
  w.list->ScrollTo(50);  // half rows at both ends
  EXPECT_EQ(w.list->VisibleRows().size(), 7u);
  EXPECT_EQ(w.made, 7);
  EXPECT_NEAR(w.list->MaxScroll(), 100 * 100 - 600, 0.01f);
  int drawsBefore = w.draws;
  for (float y = 50; y <= w.list->MaxScroll(); y += 37) w.list->ScrollTo(y);
  w.list->ScrollTo(w.list->MaxScroll());
  EXPECT_EQ(w.made, 7) << "scrolling through 100 rows reuses the same row nodes";
  EXPECT_EQ(w.list->CreatedRowNodes(), 7);
  EXPECT_GE(w.draws - drawsBefore, 93) << "every row that came into view was drawn";
  EXPECT_EQ(w.list->VisibleRows(), (std::vector<int>{94, 95, 96, 97, 98, 99}));
  EXPECT_EQ(w.Labels().back(), "row 99");
  // The last row sits at the bottom edge of the viewport, on screen.
  Rect view = w.list->GetComponent<RectTransform>()->ScreenRect();
  Rect last = w.list->RowNode(99)->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(last.yMin(), view.yMin(), 0.01f);
  EXPECT_NEAR(last.height, 100, 0.01f);
  EXPECT_NEAR(last.width, 800, 0.01f);
  // Only the rows in view are active; the rest wait in the pool, hidden.
  int active = 0;
  Node* content = w.list->GetNode()->Find("Content");
  for (int i = 0; i < content->ChildCount(); ++i) active += content->Child(i)->ActiveSelf();
  EXPECT_EQ(active, 6);
}

// The view seen again at the next frame after whatever moved it: its own size, or the screen
// under a list stretched over the canvas's height.
TEST(ScrollListTest, AViewThatGrowsShowsMoreRowsAtTheNextFrame) {
  struct Case {
    const char* change;
    std::function<void(RectTransform&)> make;
    size_t rowsAfter;
  };
  const Case cases[] = {
      {"the view made 900 tall",
       [](RectTransform& rt) {
         rt.SetSizeDelta({800, -1020});
       },
       9},
      // Stretched over the canvas's height less 1320: 600 at 1920, 1020 at 2340 (width matched).
      {"the screen made taller",
       [](RectTransform&) {
         Device::Current().SetScreenSize({1080, 2340});
       },
       11},
  };
  for (const Case& c : cases) {
    ListWorld w;
    auto* rt = w.list->GetComponent<RectTransform>();
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetSizeDelta({800, -1320});
    w.list->SetRowCount(100);
    w.engine->RunFrames(1);
    ASSERT_EQ(w.list->VisibleRows().size(), 6u) << c.change;
    c.make(*rt);
    w.engine->RunFrames(1);
    EXPECT_EQ(w.list->VisibleRows().size(), c.rowsAfter) << c.change;
  }
}

TEST(ScrollListTest, RedrawOnRequestFewerRowsNumberingAndFooter) {
  ListWorld w;
  w.list->firstNumber = 1;  // cell callbacks that count from 1
  Node* footer = w.Widget("Footer", w.canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  w.list->footer = footer;
  w.list->SetRowCount(3);
  EXPECT_EQ(w.Labels(), (std::vector<std::string>{"row 1", "row 2", "row 3"}));
  EXPECT_EQ(w.list->RowNode(0), nullptr);
  EXPECT_EQ(footer->Parent()->name, "Content");
  Rect row3 = w.list->RowNode(3)->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(footer->GetComponent<RectTransform>()->ScreenRect().yMax(), row3.yMin(), 0.01f)
      << "the footer follows the last row";
  EXPECT_EQ(w.list->MaxScroll(), 0.0f);

  // Redraw: every row in view once, the same nodes.
  Node* before = w.list->RowNode(2);
  int draws = w.draws;
  w.list->Refresh();
  EXPECT_EQ(w.draws - draws, 3);
  EXPECT_EQ(w.list->RowNode(2), before);
  w.list->RefreshRow(2);
  w.list->RefreshRow(40);  // not in view: nothing
  EXPECT_EQ(w.draws - draws, 4);

  w.list->SetRowCount(12);
  w.list->ScrollToRow(7);
  EXPECT_EQ(w.list->VisibleRows().front(), 7);
  w.list->SetRowCount(12);  // a reset goes back to the top
  EXPECT_EQ(w.list->VisibleRows().front(), 1);
}

TEST(ScrollListTest, RowsFromALoadedTemplateAndNoneWithoutOne) {
  ListWorld w;
  auto row = Resources::LoadTemplate("Views/Test/Popup");  // any tree with a rectangle serves
  w.list->SetRowTemplate(row->Root());
  w.list->rowHeight = 300;
  w.list->onRow = nullptr;
  w.list->SetRowCount(10);
  EXPECT_EQ(w.list->VisibleRows(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(w.list->RowNode(1)->Find("Panel/CloseBtn")->ActiveInHierarchy());
  w.list->rowTemplate = nullptr;
  LogCapture log;
  w.list->SetRowCount(10);
  EXPECT_TRUE(log.Contains("needs a row template"));
  EXPECT_EQ(w.list->RowCount(), 0);
  EXPECT_TRUE(w.list->VisibleRows().empty());
}

}  // namespace
}  // namespace vel
