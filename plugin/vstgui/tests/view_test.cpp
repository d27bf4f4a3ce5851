/*
 * Google Test cases that pin down how views behave. They cover hit testing, visibility, coordinate
 * conversion through nested containers and z-order. Further cases cover draw order and clipping,
 * as recorded by CRecordingDrawContext, and add and remove notifications. The rest cover
 * dirty-region tracking under zoom and when a timer fires. Each test builds its own frame or
 * container, and views made with new are handed to addView and never deleted by the test.
 */
#include <gtest/gtest.h>

#include "vstgui/vstgui.h"

using namespace VSTGUI;

// The rect is half-open: the left and top edges count as inside, the right and bottom edges do
// not. So (29.9, 39.9) is inside, while (30, 25) and (15, 40) are out.
TEST(CRect, PointInsideIncludesLeftAndTopOnly) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    CPoint p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},  {{29.9, 39.9}, true}, {{30, 25}, false},
      {{15, 40}, false}, {{9.9, 25}, false},   {{15, 19.9}, false},
  };
  // The streamed point names the failing case.
  for (const auto& c : cases) EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(CView, VisibleNeedsFlagAndOpacity) {
  CView v(CRect(0, 0, 10, 10));
  EXPECT_TRUE(v.isVisible());
  // An alpha of zero hides the view even though its visible flag is still set.
  v.setAlphaValue(0.0f);
  EXPECT_FALSE(v.isVisible());
  // Alpha goes back to a nonzero value first, so the next false comes from the flag alone.
  v.setAlphaValue(0.5f);
  v.setVisible(false);
  EXPECT_FALSE(v.isVisible());
}

TEST(CView, FrameToLocalGoesThroughEveryContainerBelowTheFrame) {
  CFrame frame(CRect(0, 0, 400, 300));
  auto* outer = new CViewContainer(CRect(100, 50, 300, 250));
  auto* inner = new CViewContainer(CRect(10, 20, 110, 120));
  auto* leaf = new CView(CRect(5, 5, 15, 15));
  inner->addView(leaf);
  outer->addView(inner);
  frame.addView(outer);

  // A leaf's local coordinates are those of its parent. Both container origins are subtracted,
  // giving 120-100-10 = 10 and 80-50-20 = 10, but the leaf's own origin (5, 5) is not.
  CPoint p(120, 80);
  leaf->frameToLocal(p);
  EXPECT_EQ(p, CPoint(10, 10));  // 120 - 100 - 10, 80 - 50 - 20
  leaf->localToFrame(p);
  EXPECT_EQ(p, CPoint(120, 80));

  CPoint q(120, 80);
  outer->frameToLocal(q);  // the frame's own coordinates
  EXPECT_EQ(q, CPoint(120, 80));
  // Adding a view to a container and the container to the frame links both parent and frame.
  EXPECT_EQ(leaf->getParentView(), inner);
  EXPECT_EQ(leaf->getFrame(), &frame);
}

TEST(CViewContainer, ChangeViewZOrderMovesAChildAndIgnoresPositionsPastTheEnd) {
  CViewContainer c(CRect(0, 0, 100, 100));
  CView* v[3];
  for (auto& view : v) {
    view = new CView(CRect(0, 0, 10, 10));
    c.addView(view);
  }
  // Moving v[0] to position 2 shifts the others down, so the order becomes v[1], v[2], v[0].
  EXPECT_TRUE(c.changeViewZOrder(v[0], 2));
  EXPECT_EQ(c.getView(0), v[1]);
  EXPECT_EQ(c.getView(2), v[0]);
  // Position 3 is past the last index, which is 2: the call fails and the order is unchanged.
  EXPECT_FALSE(c.changeViewZOrder(v[1], 3));
  EXPECT_EQ(c.getView(0), v[1]);
  // Moving to position 0 restores v[0], v[1], v[2].
  EXPECT_TRUE(c.changeViewZOrder(v[0], 0));
  EXPECT_EQ(c.getView(0), v[0]);
}

TEST(CViewContainer, DrawsVisibleChildrenInOrderInFrameCoordinates) {
  CFrame frame(CRect(0, 0, 200, 200));
  auto* box = new CViewContainer(CRect(50, 60, 150, 160));
  auto* a = new CTextLabel(CRect(0, 0, 20, 10), "a");
  auto* hidden = new CTextLabel(CRect(0, 0, 20, 10), "hidden");
  auto* b = new CTextLabel(CRect(10, 10, 30, 20), "b");
  hidden->setVisible(false);
  box->addView(a);
  box->addView(hidden);
  box->addView(b);
  frame.addView(box);

  CRecordingDrawContext context;
  frame.draw(&context);
  const auto views = context.drawnViews();
  // The frame comes first, then the box, then its children in the order they were added. The
  // hidden label is skipped, so there are four entries, not five.
  ASSERT_EQ(views.size(), 4u);
  EXPECT_EQ(views[0], &frame);
  EXPECT_EQ(views[1], box);
  EXPECT_EQ(views[2], a);
  EXPECT_EQ(views[3], b);
  EXPECT_EQ(context.strings(), (std::vector<std::string>{"a", "b"}));
  const auto& last = context.operations().back();
  // The last operation is b's. Its rect (10, 10, 30, 20) is offset by the box origin (50, 60),
  // giving (60, 70, 80, 80).
  EXPECT_EQ(last.rect, CRect(60, 70, 80, 80));
}

namespace {
// Records each notification as '+' or '-' with its view, so that the tests can check the order.
struct AddRemoveLog : IViewAddedRemovedObserver {
  std::vector<std::pair<char, CView*>> events;
  void onViewAdded(CFrame*, CView* v) override { events.emplace_back('+', v); }
  void onViewRemoved(CFrame*, CView* v) override { events.emplace_back('-', v); }
};
}  // namespace

TEST(CFrame, TellsObserversOfEachViewThatJoinsOrLeaves) {
  AddRemoveLog log;
  CFrame frame(CRect(0, 0, 100, 100));
  frame.open(nullptr);
  frame.registerViewAddedRemovedObserver(&log);
  auto* box = new CViewContainer(CRect(0, 0, 50, 50));
  auto* leaf = new CView(CRect(0, 0, 5, 5));
  box->addView(leaf);
  frame.addView(box);
  // Adding a container that already holds a child reports the container first, then the child.
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0], std::make_pair('+', static_cast<CView*>(box)));
  EXPECT_EQ(log.events[1], std::make_pair('+', leaf));
  log.events.clear();
  frame.removeView(box);
  ASSERT_EQ(log.events.size(), 2u);
  // Removal reports the child before its container; the second entry is checked only for its sign.
  EXPECT_EQ(log.events[0], std::make_pair('-', leaf));
  EXPECT_EQ(log.events[1].first, '-');
  frame.unregisterViewAddedRemovedObserver(&log);
}

TEST(CFrame, InvalidOnAnAttachedViewAsksForADraw) {
  CFrame frame(CRect(0, 0, 100, 100));
  frame.open(nullptr);
  auto* label = new CTextLabel(CRect(0, 0, 10, 10));
  frame.addView(label);
  CRecordingDrawContext context;
  // The first drawDirty draws everything that open left dirty, leaving nothing to draw.
  frame.drawDirty(&context);
  EXPECT_FALSE(frame.needsDraw());
  context.clear();
  frame.drawDirty(&context);
  // With nothing dirty, a second drawDirty records no operations at all.
  EXPECT_TRUE(context.operations().empty());
  // Changing the text of an attached label marks it for drawing again.
  label->setText("x");
  EXPECT_TRUE(frame.needsDraw());
}

TEST(CFrame, DrawsOnlyTheViewsThatMeetTheDirtyRegion) {
  CFrame frame(CRect(0, 0, 300, 100));
  frame.open(nullptr);
  auto* box = new CViewContainer(CRect(100, 0, 300, 100));
  auto* left = new CTextLabel(CRect(0, 0, 50, 20), "left");
  auto* right = new CTextLabel(CRect(10, 10, 60, 30), "right");
  auto* far = new CTextLabel(CRect(100, 50, 150, 70), "far");
  frame.addView(left);
  box->addView(right);
  box->addView(far);
  frame.addView(box);
  CRecordingDrawContext context;
  // This draw clears the dirtiness left by open, so that only the change below is dirty.
  frame.drawDirty(&context);
  context.clear();

  right->setText("moved");
  // The label's rect (10, 10, 60, 30) is offset by the box origin (100, 0).
  ASSERT_EQ(frame.getDirtyRects(), std::vector<CRect>{CRect(110, 10, 160, 30)});
  frame.drawDirty(&context);
  // The labels left and far do not meet the dirty rect, so they are not drawn.
  EXPECT_EQ(context.drawnViews(), (std::vector<const CView*>{&frame, box, right}));
  EXPECT_EQ(context.strings(), std::vector<std::string>{"moved"});
  // Each view draws clipped to itself and to the region.
  EXPECT_EQ(context.operations().back().clip, CRect(110, 10, 160, 30));
  EXPECT_FALSE(frame.needsDraw());
}

// Frame coordinates are the content's at any zoom: the zoomed frame's size over the zoom is what
// it holds, and all of that is asked for and drawn, the frame's own background included.
TEST(CFrame, AsksForAndDrawsAllItsContentAtAnyZoom) {
  for (const double zoom : {0.5, 2.0}) {
    // The frame is sized at content times zoom: 50 by 25 at a zoom of 0.5, 200 by 100 at a zoom of
    // 2.
    CFrame frame(CRect(0, 0, 100 * zoom, 50 * zoom));
    frame.setZoom(zoom);
    frame.setBackgroundColor(CColor(1, 2, 3));
    // The label sits in the content's bottom-right corner, so it is drawn only if the whole
    // content is.
    frame.addView(new CTextLabel(CRect(90, 40, 100, 50), "corner"));
    frame.open(nullptr);
    EXPECT_EQ(frame.getDirtyRects(), std::vector<CRect>{CRect(0, 0, 100, 50)}) << zoom;
    CRecordingDrawContext context;
    frame.draw(&context);
    EXPECT_EQ(context.strings(), std::vector<std::string>{"corner"}) << zoom;
    ASSERT_GE(context.operations().size(), 2u);
    EXPECT_EQ(context.operations()[1].rect, CRect(0, 0, 100, 50)) << zoom;  // the background
    EXPECT_FALSE(frame.needsDraw());
    // Changing the background colour dirties the whole content again.
    frame.setBackgroundColor(CColor(4, 5, 6));
    EXPECT_EQ(frame.getDirtyRects(), std::vector<CRect>{CRect(0, 0, 100, 50)}) << zoom;
  }
}

TEST(CVSTGUITimer, FiresOnlyWhileRunning) {
  int calls = 0;
  CVSTGUITimer timer([&](CVSTGUITimer*) { ++calls; }, 100, false);
  // Firing a timer that was never started does not call the callback.
  timer.fire();
  EXPECT_EQ(calls, 0);
  // A fire time set before start is kept, as the check after firing confirms.
  timer.setFireTime(50);
  EXPECT_TRUE(timer.start());
  timer.fire();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timer.getFireTime(), 50u);
  timer.stop();
  // After stop, firing calls nothing, so the count stays at one.
  timer.fire();
  EXPECT_EQ(calls, 1);
}
