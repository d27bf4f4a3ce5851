/*
 * Implements VSTGUI drawing on a cairo context. The constructor saves the state twice. The outer
 * save holds the caller's state. The inner save is taken after scaling, line, anti-alias and font
 * options are set, and clipChanged returns to it before applying each new clip. The destructor
 * pops both saves. Each shape method builds a path in frame coordinates and passes it to finish,
 * which fills, strokes or does both with the current colours and line width. Text uses the current
 * font description and is filled as outlines.
 */
#include "vstgui/cairo/ccairodrawcontext.h"

#include <algorithm>
#include <numbers>

namespace VSTGUI::Cairo {

namespace {
// cairo keeps coordinates in fixed point: an unbounded clip is given as a large finite one.
constexpr CCoord kLargest = 1.0e6;

// VSTGUI colour channels run from 0 to 255, while cairo takes 0.0 to 1.0: for example, 128 becomes
// about 0.502.
void setColor(cairo_t* cr, const CColor& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// The unit circle is scaled to the rectangle's half-width and half-height around its centre. A pie
// path starts and ends at the centre.
void ellipsePath(cairo_t* cr, const CRect& r, double startRadians, double endRadians, bool pie) {
  const CPoint centre = r.getCenter();
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, r.getWidth() / 2, r.getHeight() / 2);
  if (pie) cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, startRadians, endRadians);
  if (pie) cairo_close_path(cr);
  cairo_restore(cr);  // the stroke keeps an even width
}
}  // namespace

CCairoDrawContext::CCairoDrawContext(cairo_t* cr, double scale) : cr_(cr) {
  cairo_save(cr_);
  // After this scaling, every later coordinate, the clip included, is in frame units: at scale 2,
  // a 10-unit rectangle covers 20 device pixels.
  cairo_scale(cr_, scale, scale);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  // Text is laid out at its exact size: advances and extents rounded to whole device pixels, or
  // outlines fitted to them, would set a zoomed label's letters unevenly.
  cairo_font_options_t* text = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(text, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(text, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, text);
  cairo_font_options_destroy(text);
  cairo_save(cr_);  // the state each clip change goes back to
}

CCairoDrawContext::~CCairoDrawContext() {
  // The two restores match the constructor's two saves. clipChanged keeps the count balanced by
  // pairing its restore with a save.
  cairo_restore(cr_);
  cairo_restore(cr_);
}

void CCairoDrawContext::clipChanged() {
  // Returning to the saved state drops the previous clip, since a cairo clip can only narrow. The
  // state is then saved again for the next change.
  cairo_restore(cr_);
  cairo_save(cr_);
  const CRect& c = frameClip();
  // For example, a clip running from minus infinity to 500 becomes -1e6 to 500. A reversed
  // rectangle gets zero width or height, which clips everything away.
  const double left = std::max(c.left, -kLargest), top = std::max(c.top, -kLargest);
  const double right = std::min(c.right, kLargest), bottom = std::min(c.bottom, kLargest);
  cairo_rectangle(cr_, left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
  cairo_clip(cr_);
}

void CCairoDrawContext::finish(CDrawStyle style) {
  // kDrawFilled returns right after the fill. Filled-and-stroked keeps the path for the stroke.
  // Any other style falls through to a stroke alone.
  if (style == kDrawFilled || style == kDrawFilledAndStroked) {
    setColor(cr_, getFillColor());
    if (style == kDrawFilledAndStroked) {
      cairo_fill_preserve(cr_);
    } else {
      cairo_fill(cr_);
      return;
    }
  }
  setColor(cr_, getFrameColor());
  cairo_set_line_width(cr_, getLineWidth());
  cairo_stroke(cr_);
}

void CCairoDrawContext::drawRect(const CRect& r, CDrawStyle style) {
  const CRect f = toFrame(r);
  cairo_rectangle(cr_, f.left, f.top, f.getWidth(), f.getHeight());
  finish(style);
}

void CCairoDrawContext::drawRoundRect(const CRect& r, CCoord radius, CDrawStyle style) {
  const CRect f = toFrame(r);
  // The radius is limited to half the shorter side, so corners cannot overlap: a 40 by 20
  // rectangle with radius 15 gets radius 10. A negative radius gives square corners.
  const double rad = std::clamp(radius, 0.0, std::min(f.getWidth(), f.getHeight()) / 2);
  constexpr double kQuarter = std::numbers::pi / 2;
  // A new sub-path keeps the first arc from being joined by a line to any current point. The
  // corners are then traced from the top right, going clockwise.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, f.right - rad, f.top + rad, rad, -kQuarter, 0);
  cairo_arc(cr_, f.right - rad, f.bottom - rad, rad, 0, kQuarter);
  cairo_arc(cr_, f.left + rad, f.bottom - rad, rad, kQuarter, 2 * kQuarter);
  cairo_arc(cr_, f.left + rad, f.top + rad, rad, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr_);
  finish(style);
}

void CCairoDrawContext::drawEllipse(const CRect& r, CDrawStyle style) {
  // An empty rectangle draws nothing. Scaling to a zero half-width would leave cairo with a matrix
  // it cannot invert.
  if (toFrame(r).isEmpty()) return;
  ellipsePath(cr_, toFrame(r), 0, 2 * std::numbers::pi, false);
  finish(style);
}

void CCairoDrawContext::drawArc(const CRect& r, double startAngle, double endAngle, CDrawStyle style) {
  if (toFrame(r).isEmpty()) return;
  // Angles arrive in degrees, so 90 becomes pi/2. Filled styles draw a pie wedge through the
  // centre, while a plain stroke draws only the arc.
  constexpr double kRadians = std::numbers::pi / 180.0;
  // cairo's angles run clockwise on screen too.
  ellipsePath(cr_, toFrame(r), startAngle * kRadians, endAngle * kRadians, style != kDrawStroked);
  finish(style);
}

void CCairoDrawContext::drawLine(const CPoint& from, const CPoint& to) {
  const CPoint a = toFrame(from);
  const CPoint b = toFrame(to);
  cairo_move_to(cr_, a.x, a.y);
  cairo_line_to(cr_, b.x, b.y);
  finish(kDrawStroked);
}

void CCairoDrawContext::selectFont() {
  const SharedFont& font = getFont();
  // When no font is set, a default-constructed description supplies the name, style and size.
  const CFontDesc fallback;
  const CFontDesc& f = font ? *font : fallback;
  cairo_select_font_face(cr_, f.getName().c_str(),
                         (f.getStyle() & CFontDesc::kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         (f.getStyle() & CFontDesc::kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, f.getSize());
}

void CCairoDrawContext::drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) {
  if (text.empty()) return;
  const CRect f = toFrame(r);
  selectFont();
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  double x = f.left;
  // For example, a 100-wide rectangle with a 40-unit advance puts centred text at left + 30, and
  // right-aligned text at right - 40. Any other alignment draws from the left edge.
  if (align == kCenterText) x = f.left + (f.getWidth() - extents.x_advance) / 2;
  if (align == kRightText) x = f.right - extents.x_advance;
  // The baseline is placed so that the font's ascent-plus-descent box is centred vertically:
  // height 20, ascent 12 and descent 4 give top + 2 + 12.
  const double y = f.top + (f.getHeight() - (font.ascent + font.descent)) / 2 + font.ascent;
  setColor(cr_, getFontColor());
  cairo_move_to(cr_, x, y);
  // As outlines: glyph images are put on whole device pixels, which at small sizes moves each
  // letter by up to half a pixel on its own.
  cairo_text_path(cr_, text.c_str());
  cairo_fill(cr_);
}

CCoord CCairoDrawContext::getStringWidth(const std::string& text) {
  selectFont();
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.c_str(), &extents);
  // The width is measured with the same font selection as drawString, so it matches what is drawn.
  // It is the advance, not the ink extent.
  return extents.x_advance;
}

void CCairoDrawContext::drawBitmap(const CBitmap&, const CRect&, const CPoint&) {}

}  // namespace VSTGUI::Cairo
