#pragma once

namespace VSTGUI {

using CCoord = double;

struct CPoint {
  CCoord x = 0.0;
  CCoord y = 0.0;

  CPoint() = default;
  CPoint(CCoord x_, CCoord y_) : x(x_), y(y_) {}

  CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }
  bool operator==(const CPoint&) const = default;
};

// Left and top belong to the rectangle, right and bottom do not.
struct CRect {
  CCoord left = 0.0;
  CCoord top = 0.0;
  CCoord right = 0.0;
  CCoord bottom = 0.0;

  CRect() = default;
  CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
  CRect(const CPoint& origin, const CPoint& size)
      : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

  CCoord getWidth() const { return right - left; }
  CCoord getHeight() const { return bottom - top; }
  CPoint getTopLeft() const { return {left, top}; }
  CPoint getSize() const { return {getWidth(), getHeight()}; }

  CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  CRect& setSize(const CPoint& size) {
    right = left + size.x;
    bottom = top + size.y;
    return *this;
  }
  bool pointInside(const CPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const CRect&) const = default;
};

}  // namespace VSTGUI
