// The editor's picture, drawn by this system's backend, against the one in the docs (drawn by
// the Linux backend, with the parameter values in docs/editor.args): the controls are drawn at
// the same places. Compared are the centres of the controls' own pixels, not the pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless_editor.hpp"
#include "vstgui/vstgui.h"

#if defined(_WIN32)
#include <windows.h>
#include <gdiplus.h>

#include "vstgui/win32/gdiplussession.h"
#include "vstgui/win32/offscreen.h"
#else
#include "vstgui/cairo/offscreen.h"
#endif

namespace {

// Rows from the top, each pixel 0xRRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

#if defined(_WIN32)
Pixels draw(VSTGUI::CFrame& frame) {
  VSTGUI::Win32::Image image = VSTGUI::Win32::renderFrame(frame);
  return {image.width, image.height, std::move(image.pixels)};
}

Pixels readPng(const std::string& path) {
  Pixels result;
  VSTGUI::Win32::GdiplusSession gdiplus;
  const std::wstring file(path.begin(), path.end());  // the repository's paths are ASCII
  Gdiplus::Bitmap bitmap(file.c_str());
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return result;
  const Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
  Gdiplus::BitmapData data;
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok) return result;
  result.width = all.Width;
  result.height = all.Height;
  for (int y = 0; y < all.Height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < all.Width; ++x) result.rgb.push_back(row[x] & 0xffffffu);
  }
  bitmap.UnlockBits(&data);
  return result;
}
#else
Pixels pixelsOf(cairo_surface_t* image) {
  Pixels result;
  if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return result;
  cairo_surface_flush(image);
  result.width = cairo_image_surface_get_width(image);
  result.height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  for (int y = 0; y < result.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < result.width; ++x) result.rgb.push_back(row[x] & 0xffffffu);
  }
  return result;
}

Pixels draw(VSTGUI::CFrame& frame) {
  VSTGUI::Cairo::ImageSurface image = VSTGUI::Cairo::renderFrame(frame);
  return pixelsOf(image.get());
}

Pixels readPng(const std::string& path) {
  VSTGUI::Cairo::ImageSurface image(cairo_image_surface_create_from_png(path.c_str()));
  return pixelsOf(image.get());
}
#endif

// The "--param ID=VALUE" settings the docs' picture was drawn with.
std::vector<std::pair<uint32_t, double>> pictureSettings() {
  std::ifstream file(TOVEK_DOCS_DIR "/editor.args");
  std::vector<std::pair<uint32_t, double>> settings;
  std::string word;
  while (file >> word) {
    if (word == "--param" && file >> word) {
      const auto equals = word.find('=');
      if (equals == std::string::npos) continue;
      settings.emplace_back(static_cast<uint32_t>(std::stoul(word.substr(0, equals))),
                            std::stod(word.substr(equals + 1)));
    }
  }
  return settings;
}

struct Centre {
  double x = 0.0;
  double y = 0.0;
  double mass = 0.0;
};

// The centre of what is drawn in the rectangle over the panel behind the control, each pixel
// weighed by how far its colour lies from the panel's: an anti-aliased edge weighs what it
// covers, so that a picture with and one without anti-aliasing give the same centre.
Centre inkCentre(const Pixels& p, const VSTGUI::CRect& r) {
  constexpr uint32_t kPanel = 0x2b3038;
  auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
  Centre centre;
  for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom) && y < p.height; ++y) {
    for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right) && x < p.width; ++x) {
      const uint32_t c = p.rgb[static_cast<std::size_t>(y) * p.width + x];
      double weight = 0.0;
      for (int shift : {0, 8, 16}) weight += std::abs(channel(c, shift) - channel(kPanel, shift));
      centre.x += weight * (x + 0.5);
      centre.y += weight * (y + 0.5);
      centre.mass += weight;
    }
  }
  if (centre.mass > 0) {
    centre.x /= centre.mass;
    centre.y /= centre.mass;
  }
  return centre;
}

// The frame rectangle of the first control bound to the tag that is a T.
template <typename T>
VSTGUI::CRect controlRect(VSTGUI::CView& view, int32_t tag) {
  if (auto* control = dynamic_cast<T*>(&view); control && control->getTag() == tag) {
    VSTGUI::CRect r = view.getViewSize();
    VSTGUI::CPoint origin = r.getTopLeft();
    view.localToFrame(origin);
    return r.offset(origin.x - r.left, origin.y - r.top);
  }
  if (auto* container = dynamic_cast<VSTGUI::CViewContainer*>(&view)) {
    for (uint32_t i = 0; i < container->getNbViews(); ++i) {
      const VSTGUI::CRect r = controlRect<T>(*container->getView(i), tag);
      if (!r.isEmpty()) return r;
    }
  }
  return {};
}

TEST(EditorPicture, ControlsAreWhereTheDocsPictureHasThem) {
  HeadlessEditor editor;
  ASSERT_TRUE(editor.ready());
  const auto settings = pictureSettings();
  ASSERT_FALSE(settings.empty());
  for (const auto& [id, value] : settings) ASSERT_TRUE(editor.setParameter(id, value)) << id;
  ASSERT_TRUE(editor.open(TOVEK_UIDESC_PATH));
  const Pixels drawn = draw(*editor.frame());
  const Pixels docs = readPng(TOVEK_DOCS_DIR "/editor.png");
  ASSERT_GT(docs.width, 0) << "docs/editor.png unreadable";
  EXPECT_EQ(drawn.width, docs.width);
  EXPECT_EQ(drawn.height, docs.height);

  // Controls of every kind, in panels from the upper left to the lower right.
  struct Case {
    const char* what;
    int32_t tag;
    VSTGUI::CRect (*rect)(VSTGUI::CView&, int32_t);
  };
  const Case cases[] = {
      {"OSC 1 TRI button", 14, controlRect<VSTGUI::COnOffButton>},
      {"OSC 1 octave switch", 69, controlRect<VSTGUI::CVerticalSwitch>},
      {"cutoff knob", 40, controlRect<VSTGUI::CKnob>},
      {"cutoff mod selector", 132002, controlRect<VSTGUI::CVerticalSwitch>},
      {"ENV 1 attack slider", 47, controlRect<VSTGUI::CVerticalSlider>},
      {"ENV 2 sustain slider", 53, controlRect<VSTGUI::CVerticalSlider>},
      {"LFO 1 rate knob", 57, controlRect<VSTGUI::CKnob>},
      {"FROM SILENCE button", 9, controlRect<VSTGUI::COnOffButton>},
      {"SIZE knob", 131077, controlRect<VSTGUI::CKnob>},
  };
  for (const Case& c : cases) {
    const VSTGUI::CRect r = c.rect(*editor.frame(), c.tag);
    ASSERT_FALSE(r.isEmpty()) << c.what;
    const Centre here = inkCentre(drawn, r);
    const Centre there = inkCentre(docs, r);
    ASSERT_GT(here.mass, 0.0) << c.what;
    ASSERT_GT(there.mass, 0.0) << c.what;
    EXPECT_NEAR(here.x, there.x, 1.0) << c.what;
    EXPECT_NEAR(here.y, there.y, 1.0) << c.what;
  }
}

// Every "Scale GUI" size is drawn whole: the picture has the editor's size at that zoom, and
// its lower right quarter (the MASTER panel and the background around it) is drawn to the
// corner. A last row that the editor covers only in part (318.5 units high at "tiny") may stay
// dark where shapes are not anti-aliased (wine's GDI+).
TEST(EditorPicture, EveryZoomIsDrawnToTheLowerRightCorner) {
  constexpr uint32_t kBackground = 0x1e2126;  // the description's "background"
  constexpr uint32_t kPanel = 0x2b3038;       // and "panel"
  struct Case {
    double scaleGui;
    int width, height;
  };
  const Case cases[] = {{0, 715, 319}, {1, 825, 368}, {2, 935, 417}, {3, 1100, 490}, {4, 1375, 613}, {5, 1650, 735}};
  for (const Case& c : cases) {
    HeadlessEditor editor;
    ASSERT_TRUE(editor.ready());
    ASSERT_TRUE(editor.setParameter(131077, c.scaleGui));
    ASSERT_TRUE(editor.open(TOVEK_UIDESC_PATH));
    const Pixels drawn = draw(*editor.frame());
    ASSERT_EQ(drawn.width, c.width) << c.scaleGui;
    ASSERT_EQ(drawn.height, c.height) << c.scaleGui;
    int black = 0;
    int background = 0;
    int panel = 0;
    for (int y = drawn.height / 2; y < drawn.height; ++y) {
      for (int x = drawn.width / 2; x < drawn.width; ++x) {
        const uint32_t pixel = drawn.rgb[static_cast<std::size_t>(y) * drawn.width + x];
        black += pixel == 0 ? 1 : 0;
        background += pixel == kBackground ? 1 : 0;
        panel += pixel == kPanel ? 1 : 0;
      }
    }
    const int quarter = (drawn.width - drawn.width / 2) * (drawn.height - drawn.height / 2);
    EXPECT_LT(black, quarter / 50) << c.scaleGui;
    EXPECT_GT(background, quarter / 10) << c.scaleGui;
    EXPECT_GT(panel, quarter / 10) << c.scaleGui;
    EXPECT_EQ(drawn.rgb[static_cast<std::size_t>(drawn.height - 3) * drawn.width + drawn.width - 3], kBackground)
        << c.scaleGui;
  }
}

}  // namespace
