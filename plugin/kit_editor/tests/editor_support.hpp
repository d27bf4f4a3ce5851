/*
 * Shared helpers for the editor tests. FakeConnector records every call the editor makes and
 * answers value queries from its map, so a test can stand in for the plug-in by writing to that
 * map and firing the timer. pluginParameters builds the list the editor receives at open. The
 * remaining helpers write description files and send mouse events in frame coordinates.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "guiparameter.h"
#include "ieditorconnector.h"
#include "kit/controlids.h"
#include "plugingui.h"
#include "tovek/engine.h"

namespace editor_test {

// Records what the editor asks of the plug-in; answers with the values it holds.
struct FakeConnector : IEditorConnector {
  // Values the plug-in reports; an id missing here is answered with nullopt.
  std::map<int32_t, double> values;
  std::vector<std::pair<int32_t, double>> changes;
  std::vector<int32_t> resets;
  std::vector<std::string> gestures;
  int opened = 0;

  // Each change is both logged and stored, so a later poll reads back what the editor sent.
  void parameterChanged(int32_t id, double value) override {
    changes.emplace_back(id, value);
    values[id] = value;
  }
  std::optional<double> pluginParameterValue(int32_t id) const override {
    const auto it = values.find(id);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void beginParameterChangeGesture(int32_t id) override { gestures.push_back("begin " + std::to_string(id)); }
  void endParameterChangeGesture(int32_t id) override { gestures.push_back("end " + std::to_string(id)); }
  void resetParameterToDefault(int32_t id) override { resets.push_back(id); }
  // Counts each open; the increment happens before the comparison, so the first call already
  // answers true.
  bool guiDidOpen() override { return ++opened > 0; }
};

// The plug-in's 80 parameters as the editor receives them, all at their defaults.
inline std::vector<GuiParameter> pluginParameters() {
  std::vector<GuiParameter> list;
  for (uint32_t i = 0; i < TOVEK_PARAM_TABLE_SIZE; ++i) {
    const ParamInfo info = param_info(nullptr, i);
    GuiParameter::Description d;
    d.id = static_cast<int32_t>(i);
    d.name = info.name;
    d.units = info.units;
    // Released only after d.units has been set from it.
    free_c_string(info.units);
    d.type = info.discrete ? GuiParameter::kInt : GuiParameter::kDouble;
    d.min = info.min;
    d.max = info.max;
    d.defaultValue = info.default_value;
    d.taper = info.taper ? GuiParameter::kAntiLog : GuiParameter::kLinear;
    list.emplace_back(d);
  }
  // Six entries, 0 to 5, with "normal" at index 3; normalized that is 3 / 5 = 0.6.
  list.push_back(GuiParameter::stringList(PluginGUI::kScaleGuiId, "Scale GUI", "tiny,small,medium,normal,large,giant",
                                          "normal", false));
  // The editor stores the hovered control's tag as this meter's value, which the tests read back
  // as text such as "5.00 Units".
  GuiParameter::Description hovered;
  hovered.id = PluginGUI::kHoveredParamId;
  hovered.name = "Current Moused Over Param";
  hovered.units = "Units";
  hovered.type = GuiParameter::kMeter;
  list.emplace_back(hovered);
  // Each selector is an integer with max 3, which gives a four-position page switch.
  for (int32_t id = lpfCutoffModSelectorId; id <= osc2ToneModSelectorId; ++id) {
    GuiParameter::Description s;
    s.id = id;
    s.name = "Mod Selector";
    s.type = GuiParameter::kInt;
    s.max = 3.0;
    list.emplace_back(s);
  }
  return list;
}

// Sets every entry with the id; call it before open so the editor starts from that value.
inline void setValue(std::vector<GuiParameter>& list, int32_t id, double value) {
  for (auto& p : list) {
    if (p.getControlID() == id) p.setValue(value);
  }
}

// Named for this process: ctest runs tests of one fixture side by side, and one could read the
// file while another rewrites it.
inline std::string writeTempFile(const std::string& name, const std::string& text) {
#ifdef _WIN32
  const int pid = _getpid();
#else
  const int pid = static_cast<int>(getpid());
#endif
  // TempDir is joined directly to the pid prefix, so each test process gets its own file name.
  const std::string path = ::testing::TempDir() + std::to_string(pid) + "-" + name;
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before its path is returned.
  std::ofstream(path) << text;
  return path;
}

// The middle of a control, in frame coordinates.
inline VSTGUI::CPoint centreOf(const VSTGUI::CView& view) {
  const VSTGUI::CRect& r = view.getViewSize();
  // The centre is taken from the view's rectangle and then converted to frame coordinates for the
  // mouse helpers.
  VSTGUI::CPoint p(r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
  return view.localToFrame(p);
}

inline VSTGUI::CMouseEventResult mouseDown(VSTGUI::CFrame* frame, VSTGUI::CPoint p, int32_t buttons) {
  // The int32_t button mask converts to a CButtonState, so tests can pass flags such as kLButton |
  // kAlt directly.
  return frame->onMouseDown(p, buttons);
}
inline VSTGUI::CMouseEventResult mouseMoved(VSTGUI::CFrame* frame, VSTGUI::CPoint p, int32_t buttons) {
  return frame->onMouseMoved(p, buttons);
}
inline VSTGUI::CMouseEventResult mouseUp(VSTGUI::CFrame* frame, VSTGUI::CPoint p, int32_t buttons) {
  return frame->onMouseUp(p, buttons);
}

}  // namespace editor_test
