/*
 * Tests reading a UI description from text or a file. The same description, written as XML and as
 * JSON, is parsed, then queried for tags, colours, fonts, bitmaps, custom attributes and
 * templates. It is then built into views under a recording controller that logs the order of tag
 * changes, view checks and sub-controller creation. Further tests cover rejected text, missing
 * files, the nesting limit kMaxNodeDepth, and freeing a very deep node chain.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../src/uinode.h"
#include "vstgui/vstgui.h"

using namespace VSTGUI;

namespace {
// Tags appear in decimal and in hex ("0x20004"). The NoSuchClass view must yield no view. Other is
// a template with only a size.
const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps><bitmap name="knob" path="knob.png"/></bitmaps>
  <fonts><font name="small" font-name="Arial" size="9" bold="true"/></fonts>
  <colors><color name="panel" rgba="#10203040"/></colors>
  <control-tags>
    <control-tag name="Cutoff" tag="40"/>
    <control-tag name="Selector" tag="132002"/>
    <control-tag name="Amount" tag="43"/>
    <control-tag name="Preset" tag="0x20004"/>
  </control-tags>
  <custom>
    <attributes name="Settings" KnobAction="1"/>
    <attributes name="UIEditController" EditorSize="800, 600"/>
  </custom>
  <template name="Editor" size="400, 200" background-color="panel">
    <view class="CKnob" origin="10, 20" size="30, 30" control-tag="Cutoff" bitmap="knob"/>
    <view class="CViewContainer" origin="100, 0" size="100, 100" sub-controller="Group">
      <view class="CVerticalSwitch" origin="0, 0" size="20, 80" control-tag="Selector" sub-pixmaps="4"/>
      <view class="CTextLabel" origin="30, 0" size="60, 20" title="hello" font="small" font-color="#ff0000"/>
      <view class="CVerticalSlider" origin="30, 30" size="20, 60" control-tag="Amount"/>
    </view>
    <view class="NoSuchClass" origin="0, 0" size="5, 5"/>
  </template>
  <template name="Other" size="10, 10"/>
</vstgui-ui-description>
)";

// Holds the same content as kXml. Children come both as an object keyed by class and as an array,
// and some values are JSON numbers ("Amount", "sub-pixmaps"), so both forms must be accepted.
const char* kJson = R"({
  "vstgui-ui-description": {
    "version": "1",
    "bitmaps": { "knob": { "path": "knob.png" } },
    "fonts": { "small": { "font-name": "Arial", "size": "9", "bold": "true" } },
    "colors": { "panel": "#10203040" },
    "control-tags": { "Cutoff": "40", "Selector": "132002", "Amount": 43, "Preset": "0x20004" },
    "custom": {
      "Settings": { "KnobAction": "1" },
      "UIEditController": { "EditorSize": "800, 600" }
    },
    "templates": {
      "Editor": {
        "attributes": { "size": "400, 200", "background-color": "panel" },
        "children": {
          "CKnob": { "attributes": { "class": "CKnob", "origin": "10, 20", "size": "30, 30",
                                     "control-tag": "Cutoff", "bitmap": "knob" } },
          "CViewContainer": {
            "attributes": { "class": "CViewContainer", "origin": "100, 0", "size": "100, 100",
                            "sub-controller": "Group" },
            "children": [
              { "attributes": { "class": "CVerticalSwitch", "origin": "0, 0", "size": "20, 80",
                                "control-tag": "Selector", "sub-pixmaps": 4 } },
              { "attributes": { "class": "CTextLabel", "origin": "30, 0", "size": "60, 20", "title": "hello",
                                "font": "small", "font-color": "#ff0000" } },
              { "attributes": { "class": "CVerticalSlider", "origin": "30, 30", "size": "20, 60",
                                "control-tag": "Amount" } }
            ]
          },
          "NoSuchClass": { "attributes": { "class": "NoSuchClass", "origin": "0, 0", "size": "5, 5" } }
        }
      },
      "Other": { "attributes": { "size": "10, 10" } }
    }
  }
})";

// Records what the reader asks; names each view by its class attribute.
struct Recorder : IController {
  // Each Recorder logs to the test's shared vector, prefixed with its name, so the log shows which
  // controller served each view.
  std::string name;
  std::vector<std::string>* log;
  std::vector<std::unique_ptr<int>>* alive;
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  // Logging deletion lets the test see when the view tree releases the sub-controller.
  ~Recorder() override { log->push_back(name + " deleted"); }

  void valueChanged(CControl*) override {}
  void controlTagDidChange(CControl* c) override { log->push_back(name + " tag " + std::to_string(c->getTag())); }
  // Returns the view unchanged. The template's own view carries no class attribute, so it is
  // logged as "template".
  CView* verifyView(CView* view, const UIAttributes& a, const IUIDescription*) override {
    const std::string* cls = a.getAttributeValue("class");
    log->push_back(name + " verify " + (cls ? *cls : "template"));
    return view;
  }
  // Every sub-controller is a new Recorder named "sub". The test expects it to be deleted along
  // with the views.
  IController* createSubController(const std::string& sub, const IUIDescription*) override {
    log->push_back(name + " sub " + sub);
    return new Recorder("sub", log);
  }
};

// name becomes the test's suffix, so each case runs once as "xml" and once as "json".
struct Form {
  const char* name;
  const char* text;
};

class DescriptionForms : public ::testing::TestWithParam<Form> {};
}  // namespace

// An unknown tag name gives -1. The size "400, 200" reads back as a point.
TEST_P(DescriptionForms, ReadsResourcesTagsAndCustomAttributes) {
  UIDescription d("");
  ASSERT_TRUE(d.parseText(GetParam().text));
  EXPECT_EQ(d.getTagForName("Cutoff"), 40);
  EXPECT_EQ(d.getTagForName("Amount"), 43);
  EXPECT_EQ(d.getTagForName("Preset"), 0x20004);
  EXPECT_EQ(d.getTagForName("Missing"), -1);
  CColor c;
  ASSERT_TRUE(d.getColor("panel", c));
  EXPECT_EQ(c, CColor(0x10, 0x20, 0x30, 0x40));
  ASSERT_TRUE(d.getFont("small"));
  EXPECT_EQ(d.getFont("small")->getSize(), 9.0);
  EXPECT_EQ(d.getFont("small")->getStyle(), CFontDesc::kBoldFace);
  ASSERT_TRUE(d.getBitmap("knob"));
  EXPECT_EQ(d.getBitmap("knob")->getResourceName(), "knob.png");

  int32_t knobAction = 0;
  ASSERT_TRUE(d.getCustomAttributes("Settings", false));
  EXPECT_TRUE(d.getCustomAttributes("Settings", false)->getIntegerAttribute("KnobAction", knobAction));
  EXPECT_EQ(knobAction, 1);
  CPoint editorSize;
  EXPECT_TRUE(d.getCustomAttributes("UIEditController", false)->getPointAttribute("EditorSize", editorSize));
  EXPECT_EQ(editorSize, CPoint(800, 600));
  // Asking for missing custom attributes with false gives null, while true is expected to return a
  // set.
  EXPECT_EQ(d.getCustomAttributes("Nothing", false), nullptr);
  EXPECT_NE(d.getCustomAttributes("Nothing", true), nullptr);

  EXPECT_EQ(d.getTemplateNames(), (std::vector<std::string>{"Editor", "Other"}));
  CPoint size;
  ASSERT_TRUE(d.getViewAttributes("Editor"));
  EXPECT_TRUE(d.getViewAttributes("Editor")->getPointAttribute("size", size));
  EXPECT_EQ(size, CPoint(400, 200));
}

// A view's origin plus its size gives its rect, so origin (10, 20) with size (30, 30) is (10, 20,
// 40, 50).
TEST_P(DescriptionForms, BuildsViewsByClassWithSubControllerScopes) {
  UIDescription d("");
  ASSERT_TRUE(d.parseText(GetParam().text));
  std::vector<std::string> log;
  Recorder main("main", &log);
  std::unique_ptr<CView> editor(d.createView("Editor", &main));
  ASSERT_TRUE(editor);
  auto* root = dynamic_cast<CViewContainer*>(editor.get());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getViewSize(), CRect(0, 0, 400, 200));
  EXPECT_EQ(root->getBackgroundColor(), CColor(0x10, 0x20, 0x30, 0x40));
  ASSERT_EQ(root->getNbViews(), 2u);  // the unknown class makes no view

  auto* knob = dynamic_cast<CKnob*>(root->getView(0));
  ASSERT_TRUE(knob);
  EXPECT_EQ(knob->getViewSize(), CRect(10, 20, 40, 50));
  EXPECT_EQ(knob->getTag(), 40);
  EXPECT_EQ(knob->getListener(), &main);
  ASSERT_TRUE(knob->getBackground());

  auto* group = dynamic_cast<CViewContainer*>(root->getView(1));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->getNbViews(), 3u);
  auto* sw = dynamic_cast<CVerticalSwitch*>(group->getView(0));
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->getNumPositions(), 4);
  // Views inside the sub-controller's node get the sub-controller as their listener, not main.
  EXPECT_EQ(sw->getListener(), group->getController());
  auto* label = dynamic_cast<CTextLabel*>(group->getView(1));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getText(), "hello");
  EXPECT_EQ(label->getFontColor(), CColor(255, 0, 0, 255));
  EXPECT_EQ(label->getFont()->getSize(), 9.0);

  // Children are verified before their container; the sub-controller serves its whole node.
  const std::vector<std::string> expected = {
      "main tag 40",          "main verify CKnob",          "main sub Group",
      "sub tag 132002",       "sub verify CVerticalSwitch", "sub verify CTextLabel",
      "sub tag 43",           "sub verify CVerticalSlider", "sub verify CViewContainer",
      "main verify template",
  };
  EXPECT_EQ(log, expected);
  // main lives on the stack, so only the sub-controller's deletion is logged when the views go.
  editor.reset();
  EXPECT_EQ(log.back(), "sub deleted");
}

INSTANTIATE_TEST_SUITE_P(Forms, DescriptionForms, ::testing::Values(Form{"xml", kXml}, Form{"json", kJson}),
                         [](const auto& p) { return std::string(p.param.name); });

// Template names are case-sensitive, so "editor" finds nothing. A null controller still builds
// Other.
TEST(UIDescription, UnknownTemplateOrNoControllerStillWorks) {
  UIDescription d("");
  ASSERT_TRUE(d.parseText(kXml));
  EXPECT_EQ(d.createView("editor", nullptr), nullptr);
  std::unique_ptr<CView> other(d.createView("Other", nullptr));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->getViewSize(), CRect(0, 0, 10, 10));
}

// Each case is empty, not well-formed, the wrong root, or the wrong shape. After a failed parse,
// no template can be built.
TEST(UIDescription, RejectsWhatIsNotADescription) {
  const char* cases[] = {
      "",
      "   ",
      "<vstgui-ui-description><template name=\"Editor\"></vstgui-ui-description>",
      "<other-root/>",
      "{ \"vstgui-ui-description\": { \"templates\": [1, 2] } }",
      "{ \"vstgui-ui-description\": 3 }",
      "{ broken",
      "[]",
  };
  for (const char* text : cases) {
    UIDescription d("");
    EXPECT_FALSE(d.parseText(text)) << text;
    EXPECT_EQ(d.createView("Editor", nullptr), nullptr);
  }
}

// The file holds kJson. Once it is removed, parsing the same path fails.
TEST(UIDescription, ParsesAFileAndFailsOnAMissingOne) {
  const std::string path = ::testing::TempDir() + "vstgui_description_test.uidesc";
  {
    std::ofstream out(path);
    out << kJson;
  }
  UIDescription d(path);
  EXPECT_TRUE(d.parse());
  EXPECT_EQ(d.getTagForName("Cutoff"), 40);
  std::remove(path.c_str());
  UIDescription missing(path);
  EXPECT_FALSE(missing.parse());
}

namespace {
// A template holding views nested one inside the next; the description's own depth is two
// levels more (its root and the template).
std::string nestedXml(std::size_t views) {
  // Yields views nested containers, each the only child of the one before.
  std::string text = "<vstgui-ui-description version=\"1\"><template name=\"Editor\" size=\"10, 10\">";
  for (std::size_t i = 0; i < views; ++i) text += "<view class=\"CViewContainer\">";
  for (std::size_t i = 0; i < views; ++i) text += "</view>";
  return text + "</template></vstgui-ui-description>";
}

std::string nestedJson(std::size_t views) {
  // Each level opens a children array holding one object, and each "}]" closes one level. The
  // final "}}}}" closes Editor, templates, the description and the outer object.
  std::string text = R"({"vstgui-ui-description": {"templates": {"Editor": {"attributes": {"size": "10, 10"})";
  for (std::size_t i = 0; i < views; ++i) text += R"(, "children": [{"attributes": {"class": "CViewContainer"})";
  for (std::size_t i = 0; i < views; ++i) text += "}]";
  return text + "}}}}";
}

// Counts containers down the first-child chain. One container with no children counts 1; a
// non-container counts 0.
std::size_t viewDepth(const CView* view) {
  std::size_t depth = 0;
  for (auto* c = dynamic_cast<const CViewContainer*>(view); c; ++depth) {
    c = c->getNbViews() > 0 ? dynamic_cast<const CViewContainer*>(c->getView(0)) : nullptr;
  }
  return depth;
}

struct DeepCase {
  const char* what;
  std::string text;
  const char* error;  // empty when the description is read
};
}  // namespace

TEST(UIDescription, ADescriptionNestedPastTheLimitIsNotRead) {
  // The description root and the template take two of the kMaxNodeDepth levels, which leaves this
  // many for nested views.
  const std::size_t deepest = kMaxNodeDepth - 2;  // views below the template that fit
  const std::string tooDeep = "nested deeper than " + std::to_string(kMaxNodeDepth) + " levels";
  // 200000 nested arrays given as children. The expected error here is the plain one, not the
  // depth error.
  std::string arrays = R"({"vstgui-ui-description": {"templates": {"Editor": {"children": )";
  arrays += std::string(200000, '[') + std::string(200000, ']') + "}}}}";
  std::string elements;
  // The depth limit also applies to elements that are not views.
  for (int i = 0; i < 500000; ++i) elements += "<a>";
  for (int i = 0; i < 500000; ++i) elements += "</a>";
  const DeepCase cases[] = {
      {"xml_at_the_limit", nestedXml(deepest), ""},
      {"json_at_the_limit", nestedJson(deepest), ""},
      {"xml_one_past", nestedXml(deepest + 1), tooDeep.c_str()},
      {"json_one_past", nestedJson(deepest + 1), tooDeep.c_str()},
      {"xml_500000_views", nestedXml(500000), tooDeep.c_str()},
      {"json_200000_views", nestedJson(200000), tooDeep.c_str()},
      {"xml_500000_elements", elements, tooDeep.c_str()},
      {"json_200000_arrays", arrays, "not a UI description"},
  };
  for (const DeepCase& c : cases) {
    SCOPED_TRACE(c.what);
    UIDescription d("");
    const bool read = d.parseText(c.text);
    // The error is empty exactly when the description was read.
    EXPECT_EQ(d.getParseError(), c.error);
    std::unique_ptr<CView> editor(d.createView("Editor", nullptr));
    if (*c.error) {
      EXPECT_FALSE(read);
      EXPECT_FALSE(editor);
    } else {
      ASSERT_TRUE(read);
      ASSERT_TRUE(editor);
      // The template's own container plus the deepest nested views below it.
      EXPECT_EQ(viewDepth(editor.get()), deepest + 1);  // the template's view and all below it
    }
  }
}

// Builds a chain 200000 nodes deep. The test passes only if destroying the root returns.
TEST(UINode, ADeepTreeIsReleasedWithoutRecursing) {
  auto root = std::make_unique<UINode>();
  UINode* node = root.get();
  for (int i = 0; i < 200000; ++i) node = node->addChild("view");
  root.reset();
  SUCCEED();
}
