// The editor's layout as a test of the drawn editor sees it: read from the bundle's description,
// so that it points the mouse at, and looks at, what the editor shows.
#pragma once

#include <filesystem>
#include <memory>

#include "plugin_module.hpp"
#include "vstgui/vstgui.h"

namespace test_host {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  int centreX() const { return left + width / 2; }
  int centreY() const { return top + height / 2; }
};

// Where the bundle's description puts things, in frame coordinates at the normal zoom.
class Layout {
 public:
  Layout() {
    const auto path =
        std::filesystem::path(bundleModulePath()).parent_path().parent_path() / "Resources" / "PluginGUI.uidesc";
    VSTGUI::UIDescription description(path.string());
    if (description.parse()) editor.reset(description.createView("Editor", nullptr));
  }
  // The first control of that tag that is of class T.
  template <typename T>
  Box control(int32_t tag) const {
    Box box;
    if (editor) find<T>(*editor, tag, box);
    return box;
  }
  // The first panel; its lower left corner lies clear of its controls.
  Box firstPanel() const {
    auto* root = dynamic_cast<VSTGUI::CViewContainer*>(editor.get());
    return root && root->getNbViews() ? boxOf(*root->getView(0)) : Box{};
  }

 private:
  static Box boxOf(const VSTGUI::CView& view) {
    VSTGUI::CPoint origin = view.getViewSize().getTopLeft();
    view.localToFrame(origin);
    return {static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(view.getViewSize().getWidth()),
            static_cast<int>(view.getViewSize().getHeight())};
  }
  template <typename T>
  static bool find(const VSTGUI::CView& view, int32_t tag, Box& box) {
    if (auto* control = dynamic_cast<const T*>(&view); control && control->getTag() == tag) {
      box = boxOf(view);
      return true;
    }
    if (auto* container = dynamic_cast<const VSTGUI::CViewContainer*>(&view)) {
      for (uint32_t i = 0; i < container->getNbViews(); ++i) {
        if (find<T>(*container->getView(i), tag, box)) return true;
      }
    }
    return false;
  }
  std::unique_ptr<VSTGUI::CView> editor;
};

}  // namespace test_host
