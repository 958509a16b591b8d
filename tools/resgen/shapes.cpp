/*
 * Builds shapes as distance functions and rasterises them into a canvas. Each primitive or
 * combinator returns a Shape pairing a closure with a bounding box, and combinators copy their
 * inputs into the closure, so a nested shape keeps alive everything it is made of. Fill visits the
 * pixels of that box, turns the distance at each centre into coverage and asks a PaintFn for the
 * colour. The box therefore matters as much as the distance: one that is too small cuts the
 * drawing off. Curves are flattened to point lists first, then handed to Stroke or Polygon.
 */
#include "tools/resgen/shapes.h"

#include <algorithm>
#include <cmath>

namespace resgen {

namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

Bounds Grow(Bounds b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

// Needs at least one point, since the box starts from the first; Stroke and Polygon inherit this
// rule.
Bounds BoundsOf(const std::vector<Vec>& pts) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

float SegmentDistance(float px, float py, Vec a, Vec b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float wx = px - a.x, wy = py - a.y;
    const float len2 = ex * ex + ey * ey;
    // Projects the point onto the segment and clamps to its ends: from (0,0) to (10,0), the point
    // (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A segment of no length takes t = 0
    // and measures to a, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    return Len(wx - ex * t, wy - ey * t);
}

// The edges may run downwards: Fill passes (4, -4) for a softness of 4, so v = 4 gives 0, v = 0
// gives 0.5 and v = -4 gives 1. They must differ.
float Smooth(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Shape Circle(float cx, float cy, float r) {
    return Shape([=](float x, float y) { return Len(x - cx, y - cy) - r; },
                 {cx - r, cy - r, cx + r, cy + r});
}

Shape Ellipse(float cx, float cy, float rx, float ry, float angleDeg) {
    const float a = angleDeg * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // A square of the larger radius holds the ellipse at every angle.
    const float reach = std::max(rx, ry);
    return Shape(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Turns the point back by the angle, so the rest can work in the ellipse's own axes.
            const float px = dx * c + dy * s, py = -dx * s + dy * c;
            // A close approximation of the true distance near the outline,
            // which is all the anti-aliasing needs.
            const float k0 = Len(px / rx, py / ry);
            // Dividing by k1 brings the result back to pixels. With both radii 10 and a point 12
            // from the centre, k0 = 1.2 and k1 = 0.12, giving 1.2 * 0.2 / 0.12 = 2.
            const float k1 = Len(px / (rx * rx), py / (ry * ry));
            // At the exact centre both lengths are 0; the depth there is the smaller radius.
            if (k1 <= 0) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
        },
        {cx - reach, cy - reach, cx + reach, cy + reach});
}

Shape Rect(float x0, float y0, float x1, float y1) { return RoundRect(x0, y0, x1, y1, 0); }

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return Shape(
        [=](float x, float y) {
            // Folds the four quadrants into one and measures from the inner rectangle left after
            // taking off the radius. For 20 by 10 with radius 2, the centre has qx = -8 and qy =
            // -3, giving -3 - 2 = -5, its depth below the nearest side.
            const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
            return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                   radius;
        },
        {x0, y0, x1, y1});
}

Shape Capsule(Vec a, Vec b, float r) {
    return Shape([=](float x, float y) { return SegmentDistance(x, y, a, b) - r; },
                 Grow(BoundsOf({a, b}), r));
}

Shape Stroke(const std::vector<Vec>& points, float width) {
    // Copying a Shape copies its closure; sharing the points keeps that cheap however long the
    // line is.
    auto pts = std::make_shared<const std::vector<Vec>>(points);
    const float r = width / 2;
    return Shape(
        [pts, r](float x, float y) {
            // A single point has no segment, so the distance stays huge and nothing is drawn.
            float best = 1e9f;
            for (size_t i = 1; i < pts->size(); ++i)
                best = std::min(best, SegmentDistance(x, y, (*pts)[i - 1], (*pts)[i]));
            return best - r;
        },
        Grow(BoundsOf(points), r));
}

Shape Polygon(const std::vector<Vec>& points) {
    auto pts = std::make_shared<const std::vector<Vec>>(points);
    return Shape(
        [pts](float x, float y) {
            const std::vector<Vec>& v = *pts;
            float best = 1e9f;
            bool inside = false;
            // Starting j at the last point closes the outline without repeating the first.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                best = std::min(best, SegmentDistance(x, y, v[j], v[i]));
                // Counts edges crossed by a ray to the right; an odd count is inside, so doubly
                // wound areas become holes. Comparing both ends with the same > counts a shared
                // vertex once and skips level edges, which would divide by zero.
                if ((v[i].y > y) != (v[j].y > y) &&
                    x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        BoundsOf(points));
}

// Shapes that merely touch have distance 0 on the shared edge, so a pixel centred there is only
// half covered; overlap them for a solid join.
Shape Union(const Shape& a, const Shape& b) {
    const Bounds& p = a.bounds();
    const Bounds& q = b.bounds();
    return Shape([=](float x, float y) { return std::min(a.Distance(x, y), b.Distance(x, y)); },
                 {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                  std::max(p.y1, q.y1)});
}

// Inputs far apart give an inverted box, over which the loops in Fill do not run.
Shape Intersect(const Shape& a, const Shape& b) {
    const Bounds& p = a.bounds();
    const Bounds& q = b.bounds();
    return Shape([=](float x, float y) { return std::max(a.Distance(x, y), b.Distance(x, y)); },
                 {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1),
                  std::min(p.y1, q.y1)});
}

// Negating b turns it inside out. The result never reaches beyond a, so the box of a is enough.
Shape Subtract(const Shape& a, const Shape& b) {
    return Shape([=](float x, float y) { return std::max(a.Distance(x, y), -b.Distance(x, y)); },
                 a.bounds());
}

Shape Offset(const Shape& s, float d) {
    return Shape([=](float x, float y) { return s.Distance(x, y) - d; }, Grow(s.bounds(), d));
}

Shape Translate(const Shape& s, float dx, float dy) {
    const Bounds& b = s.bounds();
    return Shape([=](float x, float y) { return s.Distance(x - dx, y - dy); },
                 {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy});
}

Path& Path::LineTo(Vec p) {
    points_.push_back(p);
    return *this;
}

Path& Path::QuadTo(Vec c, Vec p) {
    // Copied, not referenced, because push_back may move the points. The start is already in the
    // list, so the steps begin at 1 and the last lands on p.
    const Vec a = points_.back();
    constexpr int kSteps = 16;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps, u = 1 - t;
        points_.push_back({u * u * a.x + 2 * u * t * c.x + t * t * p.x,
                           u * u * a.y + 2 * u * t * c.y + t * t * p.y});
    }
    return *this;
}

Path& Path::CubicTo(Vec c1, Vec c2, Vec p) {
    const Vec a = points_.back();
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps, u = 1 - t;
        const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        points_.push_back({w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * p.x,
                           w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * p.y});
    }
    return *this;
}

std::vector<Vec> MirrorX(const std::vector<Vec>& points, float axis) {
    std::vector<Vec> out;
    out.reserve(points.size());
    // Walks backwards so the mirrored half can follow the original as one continuous outline.
    // Around axis 50, x = 30 becomes 70.
    for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back({2 * axis - it->x, it->y});
    return out;
}

PaintFn LinearGradient(Vec from, Rgba c0, Vec to, Rgba c1) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The floor avoids dividing by zero when both ends coincide; c0 then fills everything.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) {
        const float t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0f, 1.0f);
        return Mix(c0, c1, t);
    };
}

PaintFn RadialGradient(Vec centre, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        return Mix(inner, outer, std::min(1.0f, Len(x - centre.x, y - centre.y) / radius));
    };
}

void Fill(Canvas& canvas, const Shape& shape, Rgba colour, float softness) {
    Fill(canvas, shape, [colour](float, float) { return colour; }, softness);
}

void Fill(Canvas& canvas, const Shape& shape, const PaintFn& paint, float softness) {
    // Leaves room for the part of the edge that lies outside the outline, half a pixel when hard
    // or `softness` pixels when blurred.
    const Bounds b = Grow(shape.bounds(), 1.5f + softness);
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(b.x1)));
    const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float d = shape.Distance(cx, cy);
            // A hard edge goes from full at half a pixel inside to nothing at half a pixel
            // outside; a soft one spans `softness` pixels on both sides.
            const float cover = softness > 0 ? Smooth(softness, -softness, d)
                                             : std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) canvas.Blend(x, y, paint(cx, cy), cover);
        }
}

void FillArea(Canvas& canvas, int x0, int y0, int x1, int y1, const PaintFn& paint) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(canvas.width(), x1);
    y1 = std::min(canvas.height(), y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) canvas.Blend(x, y, paint(x + 0.5f, y + 0.5f), 1.0f);
}

}  // namespace resgen

namespace resgen {

void Mask(Canvas& canvas, const Shape& shape) {
    // Covers the whole canvas, not the shape's box, because the pixels outside are the ones to
    // clear.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float cover = std::clamp(0.5f - shape.Distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            float* p = canvas.Pixel(x, y);
            for (int k = 0; k < 4; ++k) p[k] *= cover;
        }
}

std::vector<Vec> Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n) {
    constexpr float kPi = 3.14159265f;
    std::vector<Vec> pts;
    // Includes both ends, so n must be at least 1. From 0 to 180 with n = 2 the angles are 0, 90
    // and 180.
    for (int i = 0; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

}  // namespace resgen
