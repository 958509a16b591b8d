// Shapes as signed distance functions (pixels, negative inside). Filling a
// shape turns the distance at each pixel centre into coverage, which gives
// every edge one pixel of anti-aliasing without supersampling, and lets
// shapes be combined (clip hair shading to the hair, cut a window out of a
// wall) by taking the larger or smaller distance.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tools/resgen/canvas.h"

namespace resgen {

struct Vec {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Shape {
public:
    using Sdf = std::function<float(float x, float y)>;
    Shape(Sdf sdf, Bounds bounds) : sdf_(std::move(sdf)), bounds_(bounds) {}

    float Distance(float x, float y) const { return sdf_(x, y); }
    const Bounds& bounds() const { return bounds_; }

private:
    Sdf sdf_;
    Bounds bounds_;
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry, float angleDeg = 0);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
// A segment of width 2r with round ends: strokes, limbs, lines.
Shape Capsule(Vec a, Vec b, float r);
// A line through the points with round joins, `width` wide.
Shape Stroke(const std::vector<Vec>& points, float width);
Shape Polygon(const std::vector<Vec>& points);
// n + 1 points along an ellipse from angle a0 to a1 (degrees, 0 = right,
// 90 = down), for strokes and outlines.
std::vector<Vec> Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n = 24);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (d > 0) or shrinks the shape by d pixels.
Shape Offset(const Shape& s, float d);
Shape Translate(const Shape& s, float dx, float dy);

// Builds outlines from lines and Bezier curves, flattened to points.
class Path {
public:
    explicit Path(Vec start) { points_.push_back(start); }
    Path& LineTo(Vec p);
    Path& QuadTo(Vec c, Vec p);
    Path& CubicTo(Vec c1, Vec c2, Vec p);
    const std::vector<Vec>& points() const { return points_; }

private:
    std::vector<Vec> points_;
};

// Mirrors points around the vertical line x = axis (for symmetric faces).
std::vector<Vec> MirrorX(const std::vector<Vec>& points, float axis);

using PaintFn = std::function<Rgba(float x, float y)>;
PaintFn LinearGradient(Vec from, Rgba c0, Vec to, Rgba c1);
PaintFn RadialGradient(Vec centre, float radius, Rgba inner, Rgba outer);

// `softness` widens the edge into a blur of that many pixels (glows, shadows).
void Fill(Canvas& canvas, const Shape& shape, Rgba colour, float softness = 0);
void Fill(Canvas& canvas, const Shape& shape, const PaintFn& paint, float softness = 0);

// Paints every pixel of the rectangle (whole-pixel bounds) without coverage.
void FillArea(Canvas& canvas, int x0, int y0, int x1, int y1, const PaintFn& paint);

}  // namespace resgen

namespace resgen {
// Keeps only what lies inside the shape (with anti-aliased edges).
void Mask(Canvas& canvas, const Shape& shape);
}  // namespace resgen
