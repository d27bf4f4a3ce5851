// The editor as a host embeds it, the part every system shares: the plug-in with its view in the
// host's frame, the host's component handler, the layout the test looks at, and what a user does
// with the mouse, with what must follow. Each system's fixture supplies the rest: the windows,
// the event loop and the mouse.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor_layout.hpp"
#include "host_objects.hpp"
#include "plug_frame.hpp"
#include "plugin_instance.hpp"
#include "pluginterfaces/gui/iplugview.h"

namespace test_host {

inline constexpr uint32_t kBackground = 0x1e2126;       // the description's "background"
inline constexpr uint32_t kPanel = 0x2b3038;            // and "panel"
inline constexpr Steinberg::Vst::ParamID kMaxPoly = 0;  // notes at once, 1 to 16, 6 by default
inline constexpr Steinberg::Vst::ParamID kUnison = 1;   // voices a note, 1 to 8
inline constexpr Steinberg::Vst::ParamID kHpfCutoff = 2;
inline constexpr Steinberg::Vst::ParamID kMasterVolume = 3;
inline constexpr Steinberg::Vst::ParamID kCutoff = 40;
inline constexpr Steinberg::Vst::ParamID kResonance = 41;
inline constexpr Steinberg::Vst::ParamID kScaleGui = 131077;
inline constexpr int32_t kHelp = 132001;

class HostedEditor : public ::testing::Test {
 protected:
  // The plug-in, its handler and its view in plugFrame(); a system's SetUp makes its windows first.
  void SetUp() override;
  // The view removed if attached, and released; a system's TearDown closes its windows after.
  void TearDown() override;

  // What each system's host supplies.
  virtual PlugFrame& plugFrame() = 0;
  // Attaches the view to the parent window, and removes it.
  virtual bool attach() = 0;
  virtual void remove() = 0;
  // The windows the editor made in the parent window.
  virtual std::size_t editorWindows() const = 0;
  // The inner size of the editor's window.
  virtual Box editorWindowSize() const = 0;
  // What the editor's window shows, each pixel 0xRRGGBB: one, or a box's row by row.
  virtual uint32_t pixel(int x, int y) const = 0;
  virtual std::vector<uint32_t> picture(const Box& b) const = 0;
  // The mouse, at points of the editor's window.
  virtual void mouseTo(int x, int y) = 0;
  virtual void mouseDown() = 0;
  virtual void mouseUp() = 0;
  // Notches away from the user (negative: towards).
  virtual void wheel(int notches) = 0;
  virtual void holdAlt(bool down) = 0;
  // The host's event loop, served for the time given, or until the condition holds (true) or
  // the time is up (false).
  virtual void serve(int milliseconds) = 0;
  virtual bool serveUntil(const std::function<bool()>& condition, int milliseconds) = 0;

  void pump(int milliseconds) { serve(milliseconds); }
  bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
    return serveUntil(condition, milliseconds);
  }
  // The background and the first panel are on the screen.
  bool drawn() const;
  // A left-button drag from the centre of a box, in steps, each step served by the event loop.
  void drag(const Box& b, int dy, int steps = 5);
  // The edits so far are one gesture on the parameter: a begin, at least moves performs, an end.
  void expectOneGesture(Steinberg::Vst::ParamID id, std::size_t moves = 1) const;

  // What the user does and sees the same on every system: each a whole test.
  void draggingTheCutoffKnobIsOneGestureThatTheEngineFollows();
  void hoverShowsTheHelpOfTheControlUnderThePointer();
  void altClickResetsTheControlUnderThePointer();
  void altClickOnTheHighPassWhileNotesSoundLeavesSilenceAfterThem();
  void altClickOnAReleaseSliderWithTheEditPassedOnPlaysAsAFreshInstance();
  void theWheelMovesADiscreteKnobOneWholeValueANotch();
  void scaleGuiAsksTheHostForTheZoomedSize();
  void contentScaleMultipliesTheDrawing();
  void anEditorLeftOpenOutlivesTerminate();

  ComponentHandler handler;
  PluginInstance plugin;
  Steinberg::IPlugView* view = nullptr;
  bool attached = false;
  Layout layout;
};

}  // namespace test_host
