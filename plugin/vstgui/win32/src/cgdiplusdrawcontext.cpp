#include "vstgui/win32/cgdiplusdrawcontext.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gdiplus.h"
#include "textconversion.h"

namespace VSTGUI::Win32 {

namespace {
// GDI+ takes single-precision coordinates: an unbounded clip is given as a large finite one.
constexpr CCoord kLargest = 1.0e6;

Gdiplus::Color color(const CColor& c) { return Gdiplus::Color(c.alpha, c.red, c.green, c.blue); }

Gdiplus::RectF rectF(const CRect& r) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top),
                        static_cast<Gdiplus::REAL>(r.getWidth()), static_cast<Gdiplus::REAL>(r.getHeight()));
}

Gdiplus::PointF pointF(const CPoint& p) {
  return Gdiplus::PointF(static_cast<Gdiplus::REAL>(p.x), static_cast<Gdiplus::REAL>(p.y));
}

Gdiplus::REAL real(double v) { return static_cast<Gdiplus::REAL>(v); }

// A family that cannot say how many units its design has is measured this many pixels high.
constexpr double kDesignSize = 2048.0;

bool installed(const std::wstring& family) {
  const Gdiplus::FontFamily probe(family.c_str());
  return probe.GetLastStatus() == Gdiplus::Ok;
}
}  // namespace

struct CGdiplusDrawContext::FontEntry {
  std::unique_ptr<Gdiplus::FontFamily> family;
  std::unique_ptr<Gdiplus::Font> font;
  // The same face as many pixels high as its design has units: measured there, an advance needs
  // no rounding to whole pixels.
  std::unique_ptr<Gdiplus::Font> design;
  double size = 0.0;
  double designSize = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
  std::map<wchar_t, double> advances;  // frame units at size
};

CGdiplusDrawContext::CGdiplusDrawContext(Gdiplus::Graphics& graphics, double scale)
    : graphics_(graphics),
      scale_(scale),
      callerClip_(std::make_unique<Gdiplus::Region>()),
      callerTransform_(std::make_unique<Gdiplus::Matrix>()) {
  state_ = graphics_.Save();
  graphics_.GetClip(callerClip_.get());
  graphics_.GetTransform(callerTransform_.get());
  graphics_.SetPageUnit(Gdiplus::UnitPixel);
  toFrameUnits();
  graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics_.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  format_.reset(Gdiplus::StringFormat::GenericTypographic()->Clone());
  format_->SetFormatFlags(format_->GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                          Gdiplus::StringFormatFlagsNoWrap);
}

CGdiplusDrawContext::~CGdiplusDrawContext() { graphics_.Restore(state_); }

void CGdiplusDrawContext::toFrameUnits() {
  // GDI+ centres pixel (x, y) on the point (x, y); half a pixel up and left, it covers the unit
  // square from (x, y) as in cairo, so that edges on whole units are sharp. (PixelOffsetModeHalf
  // says the same, but not every GDI+ takes it into account when it does not anti-alias.)
  graphics_.TranslateTransform(-0.5f, -0.5f);
  graphics_.ScaleTransform(real(scale_), real(scale_));
}

void CGdiplusDrawContext::clipChanged() {
  // The caller's clip is kept in the caller's coordinates; the context's own is in frame units.
  graphics_.SetTransform(callerTransform_.get());
  graphics_.SetClip(callerClip_.get(), Gdiplus::CombineModeReplace);
  toFrameUnits();
  const CRect& c = frameClip();
  const double left = std::max(c.left, -kLargest), top = std::max(c.top, -kLargest);
  const double right = std::min(c.right, kLargest), bottom = std::min(c.bottom, kLargest);
  graphics_.IntersectClip(rectF(CRect(left, top, std::max(left, right), std::max(top, bottom))));
}

void CGdiplusDrawContext::fillAndStroke(const Gdiplus::GraphicsPath& path, CDrawStyle style) {
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    const Gdiplus::SolidBrush brush(color(getFillColor()));
    graphics_.FillPath(&brush, &path);
  }
  if (style == kDrawStroked || style == kDrawFilledAndStroked) stroke(path);
}

void CGdiplusDrawContext::stroke(const Gdiplus::GraphicsPath& path) {
  Gdiplus::Pen pen(color(getFrameColor()), real(getLineWidth()));
  pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  graphics_.DrawPath(&pen, &path);
}

void CGdiplusDrawContext::drawRect(const CRect& r, CDrawStyle style) {
  const CRect f = toFrame(r);
  if (f.isEmpty()) return;
  Gdiplus::GraphicsPath path;
  path.AddRectangle(rectF(f));
  fillAndStroke(path, style);
}

void CGdiplusDrawContext::drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) {
  const CRect f = toFrame(r);
  if (f.isEmpty()) return;
  const double rad = std::clamp(radius, 0.0, std::min(f.getWidth(), f.getHeight()) / 2);
  Gdiplus::GraphicsPath path;
  if (rad <= 0.0) {
    path.AddRectangle(rectF(f));
  } else {
    const Gdiplus::REAL d = real(2 * rad);
    path.AddArc(real(f.right - 2 * rad), real(f.top), d, d, 270.0f, 90.0f);
    path.AddArc(real(f.right - 2 * rad), real(f.bottom - 2 * rad), d, d, 0.0f, 90.0f);
    path.AddArc(real(f.left), real(f.bottom - 2 * rad), d, d, 90.0f, 90.0f);
    path.AddArc(real(f.left), real(f.top), d, d, 180.0f, 90.0f);
    path.CloseFigure();
  }
  fillAndStroke(path, style);
}

void CGdiplusDrawContext::drawEllipse(const CRect& r, CDrawStyle style) {
  const CRect f = toFrame(r);
  if (f.isEmpty()) return;
  Gdiplus::GraphicsPath path;
  path.AddEllipse(rectF(f));
  fillAndStroke(path, style);
}

void CGdiplusDrawContext::drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) {
  const CRect f = toFrame(r);
  if (f.isEmpty()) return;
  // GDI+ angles run clockwise on screen, as the context's do.
  Gdiplus::GraphicsPath path;
  if (style == kDrawStroked) {
    path.AddArc(rectF(f), real(startAngle), real(endAngle - startAngle));
  } else {
    path.AddPie(rectF(f), real(startAngle), real(endAngle - startAngle));
  }
  fillAndStroke(path, style);
}

void CGdiplusDrawContext::drawLine(const CPoint& from, const CPoint& to) {
  Gdiplus::GraphicsPath path;
  path.AddLine(pointF(toFrame(from)), pointF(toFrame(to)));
  stroke(path);
}

std::wstring CGdiplusDrawContext::familyFor(const std::string& name) {
  std::vector<std::wstring> candidates;
  if (name == "DejaVu Sans") candidates.push_back(L"Verdana");
  candidates.push_back(widen(name));
  if (const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
      generic && generic->GetLastStatus() == Gdiplus::Ok) {
    WCHAR family[LF_FACESIZE] = {};
    if (generic->GetFamilyName(family) == Gdiplus::Ok) candidates.emplace_back(family);
  }
  // A system without the generic family still has one of these.
  for (const wchar_t* common : {L"Verdana", L"Arial", L"Tahoma", L"DejaVu Sans"}) candidates.emplace_back(common);
  for (const std::wstring& family : candidates) {
    if (!family.empty() && installed(family)) return family;
  }
  return candidates.front();
}

CGdiplusDrawContext::FontEntry& CGdiplusDrawContext::currentFont() {
  const CFontDesc fallback;
  const CFontDesc& desc = getFont() ? *getFont() : fallback;
  const std::string key =
      desc.getName() + '\n' + std::to_string(desc.getSize()) + '\n' + std::to_string(desc.getStyle());
  std::unique_ptr<FontEntry>& entry = fonts_[key];
  if (entry) return *entry;
  entry = std::make_unique<FontEntry>();
  int style = Gdiplus::FontStyleRegular;
  if (desc.getStyle() & CFontDesc::kBoldFace) style |= Gdiplus::FontStyleBold;
  if (desc.getStyle() & CFontDesc::kItalicFace) style |= Gdiplus::FontStyleItalic;
  entry->family = std::make_unique<Gdiplus::FontFamily>(familyFor(desc.getName()).c_str());
  entry->size = std::clamp(desc.getSize(), 1.0, 1000.0);
  // In world units: the context's scale enlarges the text with everything else.
  entry->font = std::make_unique<Gdiplus::Font>(entry->family.get(), real(entry->size), style, Gdiplus::UnitWorld);
  const double em = entry->family->GetEmHeight(style);
  entry->designSize = em > 0 ? em : kDesignSize;
  entry->design =
      std::make_unique<Gdiplus::Font>(entry->family.get(), real(entry->designSize), style, Gdiplus::UnitPixel);
  if (em > 0) {
    entry->ascent = entry->size * entry->family->GetCellAscent(style) / em;
    entry->descent = entry->size * entry->family->GetCellDescent(style) / em;
  }
  return *entry;
}

double CGdiplusDrawContext::advance(FontEntry& font, wchar_t character) {
  if (const auto known = font.advances.find(character); known != font.advances.end()) return known->second;
  if (!measure_) {
    probe_ = std::make_unique<Gdiplus::Bitmap>(1, 1, PixelFormat32bppARGB);
    measure_ = std::make_unique<Gdiplus::Graphics>(probe_.get());
    measure_->SetPageUnit(Gdiplus::UnitPixel);
    measure_->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  }
  Gdiplus::RectF bounds;
  measure_->MeasureString(&character, 1, font.design.get(), Gdiplus::PointF(0, 0), format_.get(), &bounds);
  const double width = bounds.Width * font.size / font.designSize;
  font.advances.emplace(character, width);
  return width;
}

CCoord CGdiplusDrawContext::getStringWidth(const std::string& text) {
  FontEntry& font = currentFont();
  double width = 0.0;
  for (const wchar_t c : widen(text)) width += advance(font, c);
  return width;
}

void CGdiplusDrawContext::drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) {
  static_assert(sizeof(wchar_t) == sizeof(UINT16));
  const std::wstring wide = widen(text);
  if (wide.empty()) return;
  const CRect f = toFrame(r);
  FontEntry& font = currentFont();
  // Each letter where the advances at the font's own size put it: wine's GDI+ lays a line out
  // with the advances of the font realised at the scaled size in whole device pixels, which at
  // small sizes sets a zoomed label's letters unevenly.
  std::vector<double> offsets(wide.size());
  double width = 0.0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    offsets[i] = width;
    width += advance(font, wide[i]);
  }
  double x = f.left;
  if (align == kCenterText) x = f.left + (f.getWidth() - width) / 2;
  if (align == kRightText) x = f.right - width;
  // The line's cell centred vertically, its baseline where cairo puts it.
  const double baseline = f.top + (f.getHeight() - (font.ascent + font.descent)) / 2 + font.ascent;
  std::vector<Gdiplus::PointF> positions(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) positions[i] = Gdiplus::PointF(real(x + offsets[i]), real(baseline));
  const Gdiplus::SolidBrush brush(color(getFontColor()));
  graphics_.DrawDriverString(reinterpret_cast<const UINT16*>(wide.c_str()), static_cast<INT>(wide.size()),
                             font.font.get(), &brush, positions.data(), Gdiplus::DriverStringOptionsCmapLookup,
                             nullptr);
}

void CGdiplusDrawContext::drawBitmap(const CBitmap&, const CRect&, const CPoint&) {}

}  // namespace VSTGUI::Win32
