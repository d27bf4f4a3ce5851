// The editor's layout file against what the editor needs of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/controlids.h"
#include "tovek/engine.h"
#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// One view as the description built it, kept with the attributes it was declared with.
struct Node {
  CView* view;
  UIAttributes attributes;
  std::string scope;  // the sub-controller's name, empty outside one
};

// Builds the views by class name and remembers each node's attributes and scope.
struct Recorder : IController {
  std::string name;
  std::vector<Node>* nodes;
  Recorder(std::string n, std::vector<Node>* all) : name(std::move(n)), nodes(all) {}
  void valueChanged(CControl*) override {}
  // Called for each view the description creates, so nodes collects every view in creation order.
  // Returning the view unchanged keeps the tree exactly as the file declares it.
  CView* verifyView(CView* view, const UIAttributes& a, const IUIDescription*) override {
    nodes->push_back({view, a, name});
    return view;
  }
  // Each sub-controller is a new Recorder named after it and sharing the same list, so views made
  // under it are recorded with that name as their scope.
  IController* createSubController(const std::string& sub, const IUIDescription*) override {
    return new Recorder(sub, nodes);
  }
};

// Parses the file at TOVEK_UIDESC_PATH and builds the "Editor" template before every test, which
// fills nodes with each view the template creates.
struct LayoutFile : ::testing::Test {
  UIDescription description{TOVEK_UIDESC_PATH};
  std::vector<Node> nodes;
  std::unique_ptr<CView> editor;
  Recorder controller{"", &nodes};

  void SetUp() override {
    ASSERT_TRUE(description.parse());
    editor.reset(description.createView("Editor", &controller));
    ASSERT_TRUE(editor);
  }
  // Resolves the node's control-tag name through the description's tag table; a node without a
  // control-tag attribute gives -1.
  int32_t tagOf(const Node& n) const {
    const std::string* name = n.attributes.getAttributeValue("control-tag");
    return name ? description.getTagForName(*name) : -1;
  }
  std::string attr(const Node& n, const char* key) const {
    const std::string* v = n.attributes.getAttributeValue(key);
    return v ? *v : "";
  }
};

// The ids the plug-in exposes: every engine table index from 0, the scale GUI id, and the
// contiguous range from hoveredParamId through osc2ToneModSelectorId.
std::set<int32_t> pluginControlIds() {
  std::set<int32_t> ids;
  for (int32_t i = 0; i < TOVEK_PARAM_TABLE_SIZE; ++i) ids.insert(i);
  ids.insert(scaleGuiParamId);
  for (int32_t i = hoveredParamId; i <= osc2ToneModSelectorId; ++i) ids.insert(i);
  return ids;
}
}  // namespace

TEST_F(LayoutFile, EditorTemplateHasItsSizeAndSettings) {
  CPoint size;
  ASSERT_TRUE(description.getViewAttributes("Editor"));
  ASSERT_TRUE(description.getViewAttributes("Editor")->getPointAttribute("size", size));
  EXPECT_EQ(editor->getViewSize().getSize(), size);
  int32_t knobAction = -1;
  ASSERT_TRUE(description.getCustomAttributes("Settings", false));
  EXPECT_TRUE(description.getCustomAttributes("Settings", false)->getIntegerAttribute("KnobAction", knobAction));
  CPoint editorSize;
  ASSERT_TRUE(description.getCustomAttributes("UIEditController", false));
  EXPECT_TRUE(description.getCustomAttributes("UIEditController", false)->getPointAttribute("EditorSize", editorSize));
}

TEST_F(LayoutFile, EveryControlIdHasOneTagNameAndAControl) {
  std::set<int32_t> named;
  // Every tag name must map to a plug-in id, and no id may have two names. The comparison after
  // the loop then catches any id that has no name.
  for (const auto& [name, tag] : description.getControlTags()) {
    EXPECT_TRUE(pluginControlIds().contains(tag)) << name << " " << tag;
    EXPECT_TRUE(named.insert(tag).second) << "two names for " << tag;
  }
  EXPECT_EQ(named, pluginControlIds());

  std::set<int32_t> bound;
  for (const Node& n : nodes) {
    // Controls with a negative tag are not bound and are skipped. Each bound control's tag must
    // match its declared control-tag name, and together the bound controls must cover every id.
    if (auto* control = dynamic_cast<CControl*>(n.view); control && control->getTag() >= 0) {
      EXPECT_EQ(control->getTag(), tagOf(n));
      bound.insert(control->getTag());
    }
  }
  EXPECT_EQ(bound, pluginControlIds());
}

TEST_F(LayoutFile, HelpLabelIsATextLabelBoundToTheHoveredParameter) {
  int labels = 0;
  for (const Node& n : nodes) {
    // Every view named DisplaysDescription must be a placed and sized CTextLabel on the hovered
    // id. The second loop checks the converse: anything on that id must be such a label.
    if (attr(n, "custom-view-name") != "DisplaysDescription") continue;
    ++labels;
    EXPECT_EQ(attr(n, "class"), "CTextLabel");
    EXPECT_TRUE(n.attributes.hasAttribute("origin"));
    EXPECT_TRUE(n.attributes.hasAttribute("size"));
    EXPECT_EQ(tagOf(n), hoveredParamId);
  }
  EXPECT_GE(labels, 1);
  for (const Node& n : nodes) {
    if (tagOf(n) == hoveredParamId) {
      EXPECT_EQ(attr(n, "custom-view-name"), "DisplaysDescription");
    }
  }
}

TEST_F(LayoutFile, FiveSliderPagesPairSelectorsWithTheirIntensities) {
  // Each selector with the envelope 1, envelope 2, LFO 1 and LFO 2 intensities of its destination.
  const std::map<int32_t, std::vector<int32_t>> expected = {
      {lpfCutoffModSelectorId, {43, 44, 45, 46}}, {osc1PitchModSelectorId, {24, 26, 28, 30}},
      {osc1ToneModSelectorId, {25, 27, 29, 31}},  {osc2PitchModSelectorId, {32, 34, 36, 38}},
      {osc2ToneModSelectorId, {33, 35, 37, 39}},
  };
  std::map<int32_t, std::vector<int32_t>> found;
  for (const Node& page : nodes) {
    if (attr(page, "sub-controller") != "MultiSliderController") continue;
    auto* box = dynamic_cast<CViewContainer*>(page.view);
    ASSERT_TRUE(box);
    // Each page must hold exactly five views: its selector switch and four sliders.
    ASSERT_EQ(box->getNbViews(), 5u) << "the shown slider must be able to reach the top";
    int32_t selector = -1;
    std::vector<int32_t> sliders(4, -1);
    for (const Node& n : nodes) {
      // Only direct children of this page count. Because nodes holds every view, the whole list is
      // scanned once per page.
      if (n.view->getParentView() != box) continue;
      if (dynamic_cast<CVerticalSwitch*>(n.view)) {
        EXPECT_EQ(selector, -1) << "one switch per page";
        selector = tagOf(n);
        continue;
      }
      const std::string name = attr(n, "custom-view-name");
      // Names must be "MultiSliderElement", which is 18 characters, followed by one more
      // character. That last character must be a digit from 0 to 3 and is the slider's index, so
      // "MultiSliderElement2" fills sliders[2].
      ASSERT_EQ(name.rfind("MultiSliderElement", 0), 0u) << name;
      ASSERT_EQ(name.size(), 19u) << name;
      const int index = name.back() - '0';
      ASSERT_TRUE(index >= 0 && index < 4) << name;
      EXPECT_EQ(sliders[index], -1) << name << " twice";
      EXPECT_TRUE(n.attributes.hasAttribute("origin") && n.attributes.hasAttribute("size"));
      sliders[index] = tagOf(n);
    }
    // The page is keyed by its switch's tag, so two pages with the same selector fail here.
    EXPECT_TRUE(found.emplace(selector, sliders).second) << selector;
  }
  EXPECT_EQ(found, expected);
}

TEST_F(LayoutFile, ControlsLieInsideTheirContainersWithoutOverlapping) {
  for (const Node& n : nodes) {
    const CView* parent = n.view->getParentView();
    if (!parent) continue;
    const CRect& r = n.view->getViewSize();
    // A child's rect is in its parent's coordinates, so the bound is the parent's size measured
    // from 0,0.
    const CRect inside(0, 0, parent->getViewSize().getWidth(), parent->getViewSize().getHeight());
    EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right && r.bottom <= inside.bottom)
        << attr(n, "class") << " " << attr(n, "control-tag") << " " << attr(n, "title");
  }
  // Sibling controls outside the slider pages never cover one another, nor do their labels.
  for (const Node& a : nodes) {
    for (const Node& b : nodes) {
      // The address test visits each unordered pair once and skips a node paired with itself.
      // Pairs whose first node was built under a sub-controller are left out.
      if (&a >= &b || a.view->getParentView() != b.view->getParentView() || !a.scope.empty()) continue;
      if (!dynamic_cast<CControl*>(a.view) || !dynamic_cast<CControl*>(b.view)) continue;
      const CRect& p = a.view->getViewSize();
      const CRect& q = b.view->getViewSize();
      // The comparisons are strict, so rects that only share an edge, such as p.right == q.left,
      // do not count as overlapping.
      const bool overlap = p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
      EXPECT_FALSE(overlap) << attr(a, "control-tag") << attr(a, "title") << " and " << attr(b, "control-tag")
                            << attr(b, "title");
    }
  }
}
