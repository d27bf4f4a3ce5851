#pragma once

#include <string>
#include <vector>

#include "vstgui/cdrawcontext.h"

namespace VSTGUI {

// A draw context that keeps what was drawn, in frame coordinates: the headless backend.
class CRecordingDrawContext : public CDrawContext {
 public:
  struct Operation {
    enum class Kind { View, Rect, String, Bitmap } kind;
    const CView* view = nullptr;  // Kind::View
    CRect rect;
    CDrawStyle style = kDrawStroked;
    CColor color;
    std::string text;  // the string, or the bitmap's resource name
  };

  void drawRect(const CRect& r, CDrawStyle style) override;
  void drawString(const std::string& text, const CRect& r, CHoriTxtAlign align) override;
  void drawBitmap(const CBitmap& bitmap, const CRect& dest, const CPoint& sourceOffset) override;
  void beginView(const CView& view) override;

  const std::vector<Operation>& operations() const { return ops_; }
  // The views in the order they drew.
  std::vector<const CView*> drawnViews() const;
  std::vector<std::string> strings() const;
  void clear() { ops_.clear(); }

 private:
  std::vector<Operation> ops_;
};

}  // namespace VSTGUI
