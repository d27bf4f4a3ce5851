/*
 * Plain value types for positions and extents in double coordinates. CRect keeps its four edges
 * rather than an origin and size, and its edits change it in place and return it so calls can be
 * chained. Width and height come from the edges each time they are asked for.
 */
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
  // The second point is a size: origin (5, 5) with size (10, 20) gives the edges 5, 5, 15, 25.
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
  // Half-open test: in (0, 0, 10, 10) the point (0, 0) is inside, while (10, 5) is not.
  bool pointInside(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool rectOverlap(const CRect& o) const {
    // Empty rectangles never overlap, and two that only share an edge (one's right equal to the
    // other's left) do not overlap either.
    return !isEmpty() && !o.isEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  // Shrinks to the part inside the other rectangle (empty when they do not meet).
  CRect& bound(const CRect& o) {
    left = left > o.left ? left : o.left;
    top = top > o.top ? top : o.top;
    right = right < o.right ? right : o.right;
    bottom = bottom < o.bottom ? bottom : o.bottom;
    // Rectangles that do not meet collapse to zero size instead of inverting: (0, 0, 10, 10) bound
    // by (20, 0, 30, 10) gives left 20 and right 10, so right becomes 20.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    return *this;
  }
  // Grows to take in the other rectangle; an empty one adds nothing.
  CRect& unite(const CRect& o) {
    if (o.isEmpty()) return *this;
    // An empty starting rectangle takes the other whole, so its position does not stretch the
    // union.
    if (isEmpty()) return *this = o;
    left = left < o.left ? left : o.left;
    top = top < o.top ? top : o.top;
    right = right > o.right ? right : o.right;
    bottom = bottom > o.bottom ? bottom : o.bottom;
    return *this;
  }
  // Negative amounts grow the rectangle. Nothing is clamped: an inset past half the width inverts
  // it, which isEmpty then reports as empty.
  CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  CPoint getCenter() const { return {left + getWidth() / 2, top + getHeight() / 2}; }
  // Shared edges count as inside.
  bool contains(const CRect& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
  bool operator==(const CRect&) const = default;
};

}  // namespace VSTGUI
