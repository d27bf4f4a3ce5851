// A host that scans, loads and unloads the module again and again must lose no memory. The
// process runs under LeakSanitizer, which finds what an unloaded module left behind: its own,
// and that of the libraries it brought into the process. The drawing libraries (cairo and what
// it needs) start up when loaded and when first used, and keep what they set up until the
// process ends; the process must not have them loaded itself, or it would not see what their
// unloading with the module loses.
#include "module_round.hpp"
#include "plug_frame.hpp"
#include "x11_host.hpp"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace test_host {
namespace {

using namespace Steinberg;

// cairo and the libraries behind it that keep process-wide state, by file name.
constexpr std::string_view kDrawingLibraries[] = {"libcairo.so.2", "libpixman-1.so.0", "libfontconfig.so.1",
                                                  "libfreetype.so.6"};

// The first of them found in the process, or empty.
std::string residentDrawingLibrary() {
  std::string found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const std::string_view file = path.substr(path.rfind('/') + 1);
        for (std::string_view library : kDrawingLibraries) {
          if (file == library) {
            *static_cast<std::string*>(data) = library;
            return 1;
          }
        }
        return 0;
      },
      &found);
  return found;
}

// Taken before any test runs: what the test executable itself brought in.
const std::string residentAtStart = residentDrawingLibrary();

void expectNoLeak() { EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above"; }

TEST(ModuleReload, LoadingAndUnloadingTheModuleRepeatedlyLosesNoMemory) {
  ASSERT_EQ(residentAtStart, "") << "loaded by the test process itself";
  for (int round = 0; round < 4; ++round) {
    loadUseAndUnload();
    if (HasFatalFailure()) return;
  }
  expectNoLeak();
}

// The editor opened in a window of the host's, drawn and closed: cairo draws on the window and
// finds the labels' font through fontconfig and freetype.
void openTheEditor(Vst::IComponent* component, Display* display, ParentWindow& parent, RunLoop& loop) {
  constexpr uint32_t kParentBackground = 0xffffff;
  Vst::IEditController* controller = nullptr;
  ASSERT_EQ(component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);
  if (IPlugView* view = controller->createView(Vst::ViewType::kEditor)) {
    PlugFrame frame(&loop);
    EXPECT_EQ(view->setFrame(&frame), kResultTrue);
    EXPECT_EQ(view->attached(parent.handle(), kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_TRUE(loop.pumpUntil([&] { return parent.pixel(2, 2) != kParentBackground; })) << "the editor drew nothing";
    view->removed();
    view->setFrame(nullptr);
    EXPECT_EQ(view->release(), 0u);
  } else {
    ADD_FAILURE() << "no editor";
  }
  controller->release();
  // The next round's editor must draw over the parent's own background again.
  XClearWindow(display, parent.id());
  XSync(display, False);
}

TEST(ModuleReload, OpeningTheEditorInEachRoundLosesNoMemory) {
  ASSERT_EQ(residentAtStart, "") << "loaded by the test process itself";
  Xvfb server;
  ASSERT_TRUE(server.running()) << server.error();
  // The plug-in connects to the server its host uses, which DISPLAY names.
  setenv("DISPLAY", server.display().c_str(), 1);
  Display* display = XOpenDisplay(server.display().c_str());
  ASSERT_NE(display, nullptr);
  {
    ParentWindow parent(display, 1200, 600);
    RunLoop loop;
    for (int round = 0; round < 4; ++round) {
      loadUseAndUnload([&](Vst::IComponent* component) { openTheEditor(component, display, parent, loop); });
      if (HasFatalFailure()) break;
    }
  }
  XCloseDisplay(display);
  if (!HasFatalFailure()) expectNoLeak();
}

}  // namespace
}  // namespace test_host
