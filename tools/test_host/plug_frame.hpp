// The plug-in frame a host puts around a view, the same on every system: it takes every resize
// request, and offers the view whatever else the host gives editors (on Linux, the run loop).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "pluginterfaces/gui/iplugview.h"

namespace test_host {

class PlugFrame : public Steinberg::IPlugFrame {
 public:
  // extra answers the view's queries for what the frame is not; resizeParent makes room first.
  explicit PlugFrame(Steinberg::FUnknown* extra = nullptr, std::function<void(int, int)> resizeParent = {})
      : offered(extra), resize(std::move(resizeParent)) {}
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  std::vector<Steinberg::ViewRect> requests;

 private:
  Steinberg::FUnknown* offered;
  std::function<void(int, int)> resize;
};

}  // namespace test_host
