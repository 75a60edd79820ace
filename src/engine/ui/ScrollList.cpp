// The recycling vertical list: row nodes only for the rows in view, reused as the list scrolls.
#include <cmath>

#include "engine/ui/UiSystem.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace vel {

// Shows a long vertical list with nodes only for the rows that meet the view. Drags, inertia,
// jumps and row count changes alter the offset or count, then go through Layout, which blocks
// re-entry and hands over to LayoutRows. That clamps the offset, moves the content, pools rows
// that left the view and fills those that entered it. Rows are held by zero-based index, while
// callers and onRow use numbers that start at firstNumber.
VEL_REGISTER_COMPONENT(ScrollList, [](auto& f) {
  f.Add("rowTemplate", &ScrollList::rowTemplate);
  f.Add("content", &ScrollList::content);
  f.Add("footer", &ScrollList::footer);
  f.Add("rowHeight", &ScrollList::rowHeight);
  f.Add("spacing", &ScrollList::spacing);
  f.Add("paddingTop", &ScrollList::paddingTop);
  f.Add("paddingBottom", &ScrollList::paddingBottom);
  f.Add("firstNumber", &ScrollList::firstNumber);
  f.Add("inertia", &ScrollList::inertia);
  f.Add("decelerationRate", &ScrollList::decelerationRate);
});

namespace {
RectTransform* RectOf(Node& n) {
  RectTransform* rt = UiSystem::Find<RectTransform>(n);
  return rt ? rt : n.AddComponent<RectTransform>();
}

// Pins a node's top edge to its parent's top, keeping its horizontal layout.
void PinTop(RectTransform& rt) {
  rt.SetAnchorMin({rt.AnchorMin().x, 1});
  rt.SetAnchorMax({rt.AnchorMax().x, 1});
  rt.SetPivot({rt.Pivot().x, 1});
}
}  // namespace

// Copies the registered settings only. Callbacks, row count and the state in rt_ are left out, so
// a copy never shares row nodes with its source and needs its own callbacks and SetRowCount.
ScrollList::ScrollList(const ScrollList& o)
    : Component(o),
      rowTemplate(o.rowTemplate),
      content(o.content),
      footer(o.footer),
      rowHeight(o.rowHeight),
      spacing(o.spacing),
      paddingTop(o.paddingTop),
      paddingBottom(o.paddingBottom),
      firstNumber(o.firstNumber),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

void ScrollList::onCreate() {
  RectOf(*GetNode());
  Content();
  Layout(false);
}

// Looks for the holder in the reference, then in a child named "Content", and creates one
// stretched to the list's width if both fail. The result is stored, so later calls return at once.
Node* ScrollList::Content() {
  if (Node* c = content.Get()) return c;
  Node* c = GetNode()->Find("Content");
  if (!c) {
    c = Node::Create("Content", GetNode());
    RectTransform* rt = c->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
  }
  content = c;
  return c;
}

// Distance between the tops of neighbouring rows: height 80 and spacing 10 give 90. Without a
// positive rowHeight the template's height is used; the step can still end up zero or less, which
// LayoutRows checks before dividing by it.
float ScrollList::RowStep() const {
  float h = rowHeight;
  if (h <= 0)
    if (Node* t = rowTemplate.Get())
      if (RectTransform* rt = UiSystem::Find<RectTransform>(*t)) h = rt->SizeDelta().y;
  return h + spacing;
}

float ScrollList::ViewHeight() const {
  RectTransform* rt = UiSystem::Find<RectTransform>(*GetNode());
  return rt ? rt->Size().y : 0.0f;
}

float ScrollList::MaxScroll() const {
  // The last row has no gap after it, so one spacing comes off: 10 rows at step 90 with spacing 10
  // take 890.
  float total = paddingTop + paddingBottom + (rowCount_ > 0 ? rowCount_ * RowStep() - spacing : 0);
  if (Node* f = footer.Get())
    if (RectTransform* rt = UiSystem::Find<RectTransform>(*f)) total += rt->Size().y;
  return std::max(0.0f, total - ViewHeight());
}

void ScrollList::SetRowCount(int count, bool keepScroll) {
  rowCount_ = std::max(0, count);
  if (!keepScroll) {
    rt_.offset = 0;
    rt_.velocity = 0;
  }
  Layout(true);
}

void ScrollList::Refresh() { Layout(true); }

// Does nothing for a row out of view; that row goes through onRow anyway when it scrolls in.
void ScrollList::RefreshRow(int number) {
  int index = number - firstNumber;
  for (auto& [i, ref] : rt_.rows)
    if (Node* row = ref.Get(); row && i == index && onRow) onRow(*row, number);
}

Node* ScrollList::RowNode(int number) const {
  int index = number - firstNumber;
  for (auto& [i, ref] : rt_.rows)
    if (i == index) return ref.Get();
  return nullptr;
}

std::vector<int> ScrollList::VisibleRows() const {
  std::vector<int> v;
  for (auto& [i, ref] : rt_.rows) v.push_back(i + firstNumber);
  // Rows are stored in the order they came into view, so scrolling up appends lower indexes at the
  // end.
  std::sort(v.begin(), v.end());
  return v;
}

void ScrollList::ScrollTo(float offset) {
  rt_.offset = Mathf::Clamp(offset, 0.0f, MaxScroll());
  Layout(false);
}

// Brings the row's top to the top of the view, or as near as the end of the list allows.
void ScrollList::ScrollToRow(int number) {
  ScrollTo(paddingTop + static_cast<float>(number - firstNumber) * RowStep());
}

void ScrollList::BeginDrag() {
  rt_.dragging = true;
  rt_.velocity = 0;
}

void ScrollList::Drag(Vector2 screenDelta) {
  float scale = GetNode()->LossyScale().y;
  if (std::fabs(scale) < 1e-6f) return;
  // A finger moving up pushes the rows up: further down the list.
  float units = screenDelta.y / scale;
  float before = rt_.offset;
  ScrollTo(rt_.offset + units);
  float dt = Time::UnscaledDeltaTime();
  if (dt > 0) {
    // Measured from the clamped offset, so pulling against either end feeds in zero speed.
    float v = (rt_.offset - before) / dt;
    // Smooths uneven frames: at dt 0.02 the velocity moves a fifth of the way to the new sample,
    // and from 0.1 up it takes the sample whole.
    rt_.velocity = rt_.velocity + (v - rt_.velocity) * std::min(1.0f, dt * 10.0f);
  }
}

void ScrollList::EndDrag() {
  rt_.dragging = false;
  if (!inertia) rt_.velocity = 0;
}

void ScrollList::onFrame() {
  bool changed = false;
  Vector2 screen = Device::Current().ScreenSize();
  if (rt_.seenLayoutChanges != UiSystem::LayoutChanges() || !(rt_.seenScreen == screen)) {
    rt_.seenLayoutChanges = UiSystem::LayoutChanges();
    rt_.seenScreen = screen;
    changed = ViewHeight() != rt_.lastViewHeight;
  }
  if (!rt_.dragging && rt_.velocity != 0) {
    float dt = Time::UnscaledDeltaTime();
    float next = rt_.offset + rt_.velocity * dt;
    // The rate is the share of speed left after one second, whatever the frame rate: 0.25 leaves
    // half after half a second.
    rt_.velocity *= std::pow(decelerationRate, dt);
    // The decay alone would only approach zero, and the list would keep laying out for invisible
    // movement.
    if (std::fabs(rt_.velocity) < 1.0f) rt_.velocity = 0;
    float clamped = Mathf::Clamp(next, 0.0f, MaxScroll());
    if (clamped != next) rt_.velocity = 0;
    if (clamped != rt_.offset) {
      rt_.offset = clamped;
      changed = true;
    }
  }
  if (changed) Layout(false);
}

void ScrollList::PlaceRow(Node& row, int index) {
  RectTransform* rt = RectOf(row);
  PinTop(*rt);
  float step = RowStep();
  rt->SetSizeDelta({rt->SizeDelta().x, step - spacing});
  rt->SetAnchoredPosition(
      {rt->AnchoredPosition().x, -(paddingTop + static_cast<float>(index) * step)});
}

void ScrollList::Layout(bool redrawAll) {
  // Row callbacks that change the list (a refresh from inside onRow) wait for the next change.
  if (rt_.inLayout || IsDestroyed()) return;
  Node* holder = Content();
  if (!holder) return;
  rt_.inLayout = true;
  LayoutRows(*holder, redrawAll);
  rt_.inLayout = false;
}

void ScrollList::LayoutRows(Node& node, bool redrawAll) {
  Node* holder = &node;
  float step = RowStep();
  float view = ViewHeight();
  rt_.lastViewHeight = view;
  if (rowCount_ > 0 && (!rowTemplate || step <= 0)) {
    Log("ScrollList: '" + GetNode()->Path() +
        "' needs a row template with a height (rowTemplate, rowHeight); no rows shown");
    // Zeroing the count keeps the message from repeating on every layout; SetRowCount must be
    // called again once the template is set.
    rowCount_ = 0;
  }
  float h = step - spacing;
  rt_.offset = Mathf::Clamp(rt_.offset, 0.0f, MaxScroll());

  // The content: pinned to the top, as tall as every row, moved up by the offset.
  RectTransform* crt = RectOf(*holder);
  PinTop(*crt);
  float rowsHeight = rowCount_ > 0 ? rowCount_ * step - spacing : 0;
  float footerHeight = 0;
  if (Node* f = footer.Get()) {
    RectTransform* frt = RectOf(*f);
    PinTop(*frt);
    footerHeight = frt->Size().y;
    if (f->Parent() != holder) f->SetParent(holder, false);
    f->SetAsLastSibling();
    frt->SetAnchoredPosition({frt->AnchoredPosition().x, -(paddingTop + rowsHeight)});
  }
  crt->SetSizeDelta({crt->SizeDelta().x, paddingTop + rowsHeight + footerHeight + paddingBottom});
  crt->SetAnchoredPosition({crt->AnchoredPosition().x, rt_.offset});

  // Rows whose span [top, top + h] meets the view [offset, offset + view].
  int first = 0, last = -1;
  if (rowCount_ > 0 && step > 0) {
    // With step 90, height 80, no padding, offset 200 and view 300, first is floor(120 / 90) + 1 =
    // 2 and last is ceil(500 / 90) - 1 = 5. Rows that merely touch an edge are left out.
    first = static_cast<int>(std::floor((rt_.offset - paddingTop - h) / step)) + 1;
    last = static_cast<int>(std::ceil((rt_.offset + view - paddingTop) / step)) - 1;
    first = std::max(first, 0);
    last = std::min(last, rowCount_ - 1);
  }
  // Out of view: back to the pool.
  for (size_t k = 0; k < rt_.rows.size();) {
    auto& [i, ref] = rt_.rows[k];
    Node* row = ref.Get();
    if (row && i >= first && i <= last) {
      ++k;
      continue;
    }
    if (row) {
      row->SetActive(false);
      rt_.pool.push_back(ref);
    }
    // Erasing moves the next entry into slot k, so k stays put. The reference is pooled before
    // this because it lives in the erased entry.
    rt_.rows.erase(rt_.rows.begin() + static_cast<long>(k));
  }
  // Drops pooled nodes destroyed meanwhile, so the one taken from the back below can be used
  // without a null check.
  std::erase_if(rt_.pool, [](const Ref<Node>& r) { return !r; });
  // Only rows that stayed are redrawn here; rows entering the view get onRow below, so none gets
  // it twice.
  for (auto& [i, ref] : rt_.rows)
    if (redrawAll && onRow) onRow(*ref.Get(), i + firstNumber);
  for (int i = first; i <= last; ++i) {
    bool shown = false;
    for (auto& [k, ref] : rt_.rows)
      if (k == i) shown = true;
    if (shown) continue;
    Node* row = nullptr;
    if (!rt_.pool.empty()) {
      row = rt_.pool.back().Get();
      rt_.pool.pop_back();
      PlaceRow(*row, i);
      row->SetActive(true);
    } else {
      row = Instantiate(*rowTemplate.Get(), holder);
      if (!row) return;
      ++rt_.created;
      PlaceRow(*row, i);
      row->SetActive(true);
      // Runs once per node, not per row. A reused node still shows its previous row until onRow
      // refills it.
      if (onCreateRow) onCreateRow(*row);
    }
    rt_.rows.emplace_back(i, row);
    if (onRow) onRow(*row, i + firstNumber);
  }
}

}  // namespace vel
