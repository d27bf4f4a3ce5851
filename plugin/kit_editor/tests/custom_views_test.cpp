/*
 * Tests the plug-in's factories, which pick a custom view or a sub-controller by name, and the
 * rule that maps a selector switch to a slider page. It also drives a KnobLinkController through a
 * real frame built from a small temp description. The factory tables record, row by row, which
 * name yields which kind of view or controller and what each new object starts with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "customviews.h"
#include "displaysdescription.h"
#include "knoblinkcontroller.h"
#include "multislidercontroller.h"
#include "multisliderelement.h"
#include "plugingui.h"

using namespace VSTGUI;

namespace {
// The kinds of view the custom-view factory can build; None stands for a null result as well as
// any other class.
enum class Made { None, Wave, Menu, Label, Help, Slider };

// Tells the test which kind of view the factory returned, so each table row can be checked against
// one value.
Made kindOf(const CView* v) {
  if (!v) return Made::None;
  if (dynamic_cast<const WaveView*>(v)) return Made::Wave;
  if (dynamic_cast<const CustomOptionMenu*>(v)) return Made::Menu;
  if (dynamic_cast<const CustomTextLabel*>(v)) return Made::Label;
  if (dynamic_cast<const DisplaysDescription*>(v)) return Made::Help;
  if (dynamic_cast<const MultiSliderElement*>(v)) return Made::Slider;
  return Made::None;
}
}  // namespace

TEST(CreateCustomView, NamesPickTheViewInTheirOrder) {
  struct Case {
    const char* name;
    Made made;
    int32_t sliderIndex;
  };
  // When a name holds several keys, the factory's checking order decides. The menu key beats the
  // slider key. DisplaysDescription matches only as the whole name. CustomWaveView with a suffix
  // yields nothing. For slider names, the index taken from the name is compared against
  // sliderIndex.
  const Case cases[] = {
      {"MultiSliderElement2", Made::Slider, 2},
      {"MultiSliderElement12", Made::Slider, 2},
      {"anything before MultiSliderElement1", Made::Slider, 1},
      {"MultiSliderElement", Made::Slider, 68},
      {"DisplaysDescription", Made::Help, 0},
      {"DisplaysDescription ", Made::None, 0},
      {"xDisplaysDescription", Made::None, 0},
      {"ASPiK_DynamicMenu MultiSliderElement1", Made::Menu, 0},
      {"my ASPiK_DynamicLabel", Made::Label, 0},
      {"CustomWaveView", Made::Wave, 0},
      {"CustomSpectrumView", Made::Wave, 0},
      {"CustomWaveView2", Made::None, 0},
      {"", Made::None, 0},
  };
  // No description path: the factories must work on a controller that has loaded nothing.
  PluginGUI gui(nullptr);
  for (const auto& c : cases) {
    // The test owns each new view, and the unique_ptr frees it at the end of the iteration.
    std::unique_ptr<CView> view(gui.createCustomView(c.name, CRect(1, 2, 21, 102), &gui, 43));
    EXPECT_EQ(kindOf(view.get()), c.made) << c.name;
    // A slider keeps the tag and listener it was given. It starts shown, bottom-anchored and with
    // a handle bitmap.
    if (auto* slider = dynamic_cast<MultiSliderElement*>(view.get())) {
      EXPECT_EQ(slider->sliderIndex(), c.sliderIndex) << c.name;
      EXPECT_EQ(slider->getTag(), 43);
      EXPECT_EQ(slider->getListener(), &gui);
      EXPECT_TRUE(slider->shown);
      EXPECT_EQ(slider->getStyle() & CSlider::kBottom, CSlider::kBottom);
      ASSERT_TRUE(slider->getHandle());
      EXPECT_EQ(slider->getHandle()->getResourceName(), "todo-remember-what-you-named-it.bmp");
    }
    // The help display ignores the tag and listener passed in. It starts untagged with no
    // listener, nothing cached and transparent white back and frame colours.
    if (auto* help = dynamic_cast<DisplaysDescription*>(view.get())) {
      EXPECT_EQ(help->getTag(), -1);
      EXPECT_EQ(help->getListener(), nullptr);
      EXPECT_EQ(help->forcedStyle, 0);
      EXPECT_EQ(help->cachedTag, -1);
      EXPECT_STREQ(help->cachedHelpText, "");
      EXPECT_EQ(help->getBackColor(), CColor(255, 255, 255, 0));
      EXPECT_EQ(help->getFrameColor(), CColor(255, 255, 255, 0));
    }
    if (auto* label = dynamic_cast<CustomTextLabel*>(view.get())) {
      EXPECT_EQ(label->getStyle(), 1);
    }
  }
}

TEST(CreateSubController, NamesPickTheController) {
  struct Case {
    const char* name;
    int kind;  // 0 none, 1 knob link, 2 slider page
  };
  // The knob-link key wins when both keys appear, and a key may sit anywhere in the name.
  // "MultiSlider" alone matches neither key.
  const Case cases[] = {
      {"MultiSliderController", 2},
      {"LFO MultiSliderController 2", 2},
      {"KnobLinkController MultiSliderController", 1},
      {"KnobLinkController", 1},
      {"MultiSlider", 0},
      {"", 0},
  };
  PluginGUI gui(nullptr);
  for (const auto& c : cases) {
    std::unique_ptr<IController> sub(gui.createSubController(c.name, nullptr));
    const int kind = dynamic_cast<KnobLinkController*>(sub.get())      ? 1
                     : dynamic_cast<MultiSliderController*>(sub.get()) ? 2
                                                                       : 0;
    EXPECT_EQ(kind, c.kind) << c.name;
    // A new page controller knows only the editor; its selector, container and sliders arrive
    // later as views are created under it.
    if (auto* page = dynamic_cast<MultiSliderController*>(sub.get())) {
      EXPECT_EQ(page->gui, &gui);
      EXPECT_EQ(page->selector, nullptr);
      EXPECT_EQ(page->container, nullptr);
      EXPECT_EQ(page->position, 0);
      EXPECT_TRUE(page->elements.empty());
    }
  }
}

TEST(MultiSliderController, SwitchPositionIsTheIntegerPartOfThreeTimesTheValue) {
  // Worked values: 0.5 gives 3 × 0.5 = 1.5, truncated to 1; 0.999 gives 2.997, truncated to 2;
  // only exactly 1.0 reaches position 3.
  const std::pair<float, int32_t> cases[] = {{0.0f, 0},        {1.0f / 3.0f, 1}, {0.5f, 1},
                                             {2.0f / 3.0f, 2}, {0.999f, 2},      {1.0f, 3}};
  CVerticalSwitch sw(CRect(0, 0, 20, 80), nullptr, 1, nullptr, 4);
  for (const auto& [value, position] : cases) {
    sw.setValueNormalized(value);
    EXPECT_EQ(MultiSliderController::switchPosition(sw), position) << value;
  }
}

#include "editor_support.hpp"

// Two knobs share a KnobLinkController container with an untagged on/off button at 100,0 that
// turns the link on.
TEST(KnobLinkController, LinkedKnobsMoveTogether) {
  const std::string path = editor_test::writeTempFile("link.uidesc", R"(<vstgui-ui-description version="1">
  <control-tags><control-tag name="A" tag="10"/><control-tag name="B" tag="11"/></control-tags>
  <template name="Editor" size="200, 100">
    <view class="CViewContainer" origin="0, 0" size="200, 100" sub-controller="KnobLinkController">
      <view class="CKnob" origin="0, 0" size="40, 40" control-tag="A"/>
      <view class="CKnob" origin="50, 0" size="40, 40" control-tag="B"/>
      <view class="COnOffButton" origin="100, 0" size="20, 20"/>
    </view>
  </template>
</vstgui-ui-description>)");
  auto parameters = editor_test::pluginParameters();
  editor_test::FakeConnector connector;
  PluginGUI gui(path.c_str());
  ASSERT_TRUE(gui.open("Editor", nullptr, &parameters, 0, &connector));
  CControl* a = gui.findTagBinding(10)->getControls().front();
  CControl* b = gui.findTagBinding(11)->getControls().front();
  ASSERT_NE(a->getListener(), &gui);  // the sub-controller hears the group
  // Before the link is on, moving A sends exactly one change and leaves B at its default.
  a->setValueNormalized(0.25f);
  a->valueChanged();
  EXPECT_EQ(connector.changes.size(), 1u);
  EXPECT_FLOAT_EQ(b->getValueNormalized(), 1.0f);  // "osc1 volume" stays at its default

  // A click at 110,10 lands on the button and turns the link on.
  CPoint link(110, 10);
  gui.getFrame()->onMouseDown(link, kLButton);
  a->setValueNormalized(0.5f);
  a->valueChanged();
  EXPECT_FLOAT_EQ(b->getValueNormalized(), 0.5f);
  // After linking, one move of A yields two changes: B's value (tag 11) reaches the connector
  // before A's (tag 10).
  ASSERT_EQ(connector.changes.size(), 3u);
  EXPECT_EQ(connector.changes[1], std::make_pair(11, 0.5));
  EXPECT_EQ(connector.changes[2], std::make_pair(10, 0.5));
}
