// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// LimbFit: the Moon's centre from the half-brightness limb and a robust circle.
#include "limbfit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace LimbFit {

namespace {

// The largest connected bright area (8-neighbours) of pixels at or above level.
struct TBlob {
  int64_t Area = 0;
  long double Cx = 0.0L, Cy = 0.0L;        // centroid, pixels
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // bounding box, inclusive
  long double Level = 0.0L;                // median brightness of its pixels
};

TBlob LargestBlob(const Photo::TGrey& g, float level) {
  // Indices of 32 bits: photos hold at most Photo::MaxPixels.
  std::vector<uint8_t> seen(g.Pixels.size(), 0);
  std::vector<uint32_t> stack;
  std::vector<uint32_t> best;
  std::vector<uint32_t> members;
  for (int64_t start = 0; start < static_cast<int64_t>(g.Pixels.size()); ++start) {
    if (seen[start] || g.Pixels[start] < level) continue;
    members.clear();
    stack.push_back(static_cast<uint32_t>(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const int64_t at = stack.back();
      stack.pop_back();
      members.push_back(static_cast<uint32_t>(at));
      const int32_t x = static_cast<int32_t>(at % g.Width), y = static_cast<int32_t>(at / g.Width);
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= g.Width || ny >= g.Height) continue;
          const int64_t n = static_cast<int64_t>(ny) * g.Width + nx;
          if (seen[n] || g.Pixels[n] < level) continue;
          seen[n] = 1;
          stack.push_back(static_cast<uint32_t>(n));
        }
    }
    if (members.size() > best.size()) best.swap(members);
  }
  TBlob blob;
  blob.Area = static_cast<int64_t>(best.size());
  if (best.empty()) return blob;
  blob.X0 = g.Width;
  blob.Y0 = g.Height;
  std::vector<float> values;
  values.reserve(best.size());
  for (const uint32_t at : best) {
    const int32_t x = static_cast<int32_t>(at % g.Width), y = static_cast<int32_t>(at / g.Width);
    blob.Cx += x;
    blob.Cy += y;
    blob.X0 = std::min(blob.X0, x);
    blob.X1 = std::max(blob.X1, x);
    blob.Y0 = std::min(blob.Y0, y);
    blob.Y1 = std::max(blob.Y1, y);
    values.push_back(g.Pixels[at]);
  }
  blob.Cx /= blob.Area;
  blob.Cy /= blob.Area;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  blob.Level = values[values.size() / 2];
  return blob;
}

// The brightness between pixel centres (bilinear); -1 outside the frame.
long double Sample(const Photo::TGrey& g, long double x, long double y) {
  if (x < 0.0L || y < 0.0L || x > g.Width - 1 || y > g.Height - 1) return -1.0L;
  const int32_t x0 = std::min(static_cast<int32_t>(x), g.Width - 2 < 0 ? 0 : g.Width - 2);
  const int32_t y0 = std::min(static_cast<int32_t>(y), g.Height - 2 < 0 ? 0 : g.Height - 2);
  const long double fx = x - x0, fy = y - y0;
  const int32_t x1 = std::min(x0 + 1, g.Width - 1), y1 = std::min(y0 + 1, g.Height - 1);
  return (1 - fx) * (1 - fy) * g.At(x0, y0) + fx * (1 - fy) * g.At(x1, y0) +
         (1 - fx) * fy * g.At(x0, y1) + fx * fy * g.At(x1, y1);
}

long double Median(std::vector<long double> v) {
  if (v.empty()) return 0.0L;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

constexpr long double Step = 0.5L;  // sampling step along a ray, pixels

// The outermost fall from bright to dark along one ray within reach pixels of the
// start: the point where the brightness passes half way between the bright
// level and the sky just beyond. False when the ray has none.
bool EdgeOnRay(const Photo::TGrey& g, const TBlob& blob, long double angle, long double reach,
               long double sky, TPoint& edge) {
  const long double c = std::cos(angle), s = std::sin(angle);
  const int32_t n = static_cast<int32_t>(reach / Step);
  std::vector<long double> p(n + 1);
  for (int32_t i = 0; i <= n; ++i) p[i] = Sample(g, blob.Cx + c * i * Step, blob.Cy + s * i * Step);
  const long double coarse = (blob.Level + sky) / 2.0L;
  int32_t fall = -1;
  for (int32_t i = n; i > 0; --i)
    if (p[i - 1] >= coarse && p[i] >= 0.0L && p[i] < coarse) {
      fall = i;
      break;
    }
  if (fall < 0) return false;
  // The sky beside the edge: the median from 4 to 12 pixels beyond it.
  std::vector<long double> outside;
  for (int32_t i = fall + static_cast<int32_t>(4 / Step);
       i <= fall + static_cast<int32_t>(12 / Step) && i <= n; ++i)
    if (p[i] >= 0.0L) outside.push_back(p[i]);
  const long double half = (blob.Level + (outside.empty() ? sky : Median(outside))) / 2.0L;
  for (int32_t i = std::max(fall - static_cast<int32_t>(6 / Step), 1);
       i <= std::min(fall + static_cast<int32_t>(6 / Step), n); ++i)
    if (p[i - 1] >= half && p[i] >= 0.0L && p[i] < half) {
      const long double r = (i - 1 + (p[i - 1] - half) / (p[i - 1] - p[i])) * Step;
      edge = {blob.Cx + c * r, blob.Cy + s * r};
      return true;
    }
  return false;
}

// The sky's level: the median of every 16th pixel.
long double SkyLevel(const Photo::TGrey& g) {
  std::vector<long double> v;
  for (size_t i = 0; i < g.Pixels.size(); i += 16) v.push_back(g.Pixels[i]);
  return Median(v);
}

// The distance from a circle of radius r (pixels) within which the search counts
// a point on it: half a pixel, more for a large Moon (its mountains).
long double SearchTolerance(long double r) { return std::max(0.5L, 0.002L * r); }

struct TScore {
  int32_t On = 0, Outside = 0;
};

// How many points lie on the circle (within tol) and how many outside it by more
// than the edge's own scatter allows (outside).
TScore Score(const std::vector<TPoint>& points, long double x, long double y, long double r,
             long double tol, long double outside) {
  TScore s;
  for (const TPoint& p : points) {
    const long double d = std::hypot(p.X - x, p.Y - y) - r;
    if (std::abs(d) <= tol) ++s.On;
    if (d > outside) ++s.Outside;
  }
  return s;
}

// The scatter of the edge points from ray to ray (pixels): from the second
// differences of their distances from the rays' start, a robust sigma.
long double EdgeScatter(const std::vector<TPoint>& points, const TPoint& start) {
  std::vector<long double> second;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const auto r = [&](size_t k) {
      return std::hypot(points[k].X - start.X, points[k].Y - start.Y);
    };
    second.push_back(std::abs(r(i + 1) - 2.0L * r(i) + r(i - 1)));
  }
  return std::max(0.02L, 1.4826L * Median(second) / std::sqrt(6.0L));
}

// The circle of random triples that most points lie on, with few outside it.
bool RansacCircle(const std::vector<TPoint>& points, long double scatter, long double minR,
                  long double maxR, long double& bx, long double& by, long double& br) {
  std::mt19937 random(20270104U);
  std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
  long double best = -1.0L;
  for (int32_t trial = 0; trial < 1500; ++trial) {
    long double x = 0, y = 0, r = 0;
    if (!CircleThrough(points[pick(random)], points[pick(random)], points[pick(random)], x, y, r))
      continue;
    if (r < minR || r > maxR) continue;
    const TScore s = Score(points, x, y, r, SearchTolerance(r), 3.0L * scatter);
    const long double value = s.On - 3.0L * s.Outside;
    if (value > best) {
      best = value;
      bx = x;
      by = y;
      br = r;
    }
  }
  return best > 0.0L;
}

// The sunlit limb is always half a circle, from cusp to cusp. Of a nearly full
// Moon the terminator lies so close inside the other half that one circle passes
// near every point with its centre moved towards the terminator. The circle
// fitted to the half of the points (seen from the centre found) that lies best on
// a circle is the limb's; only halves whose every 5-degree sector holds points
// count.
void SunlitHalf(const std::vector<TPoint>& points, long double& x, long double& y, long double& r) {
  const long double pi = 3.14159265358979323846L;
  const long double tol = SearchTolerance(r);
  long double bestRms = -1.0L, bx = x, by = y, br = r;
  for (int32_t k = 0; k < 72; ++k) {
    const long double middle = k * pi / 36.0L;
    std::vector<TPoint> half;
    bool sector[36] = {};
    for (const TPoint& p : points) {
      const long double d = std::hypot(p.X - x, p.Y - y) - r;
      long double off = std::remainder(std::atan2(p.Y - y, p.X - x) - middle, 2.0L * pi);
      if (d < -4.0L * tol || d > tol || std::abs(off) >= pi / 2.0L) continue;
      half.push_back(p);
      sector[std::clamp(static_cast<int>((off + pi / 2.0L) / (pi / 36.0L)), 0, 35)] = true;
    }
    if (std::find(std::begin(sector), std::end(sector), false) != std::end(sector)) continue;
    long double hx = x, hy = y, hr = r;
    if (!FitCircle(half, hx, hy, hr)) continue;
    long double sum = 0.0L;
    for (const TPoint& p : half) sum += std::pow(std::hypot(p.X - hx, p.Y - hy) - hr, 2);
    const long double rms = std::sqrt(sum / half.size());
    if (bestRms < 0.0L || rms < bestRms) {
      bestRms = rms;
      bx = hx;
      by = hy;
      br = hr;
    }
  }
  x = bx;
  y = by;
  r = br;
}

// Least squares on the points on the circle, the points kept following the fit:
// first those within the edge's scatter, then those from -2 to +3 times the
// spread of the kept points' distances (a robust sigma from their median). The
// cut is tighter inside the circle: the terminator of a nearly full Moon lies
// just inside the limb and would pull the centre away from it.
bool KeepLimb(const std::vector<TPoint>& points, long double scatter, long double& x,
              long double& y, long double& r, TLimb& limb) {
  long double inner = 2.0L * std::max(0.05L, scatter), outer = 1.5L * inner;
  for (int32_t round = 0; round < 6; ++round) {
    limb.Kept.clear();
    limb.LeftOut.clear();
    for (const TPoint& p : points) {
      const long double d = std::hypot(p.X - x, p.Y - y) - r;
      (d >= -inner && d <= outer ? limb.Kept : limb.LeftOut).push_back(p);
    }
    if (limb.Kept.size() < 20 || !FitCircle(limb.Kept, x, y, r)) return false;
    std::vector<long double> spread;
    for (const TPoint& p : limb.Kept) spread.push_back(std::abs(std::hypot(p.X - x, p.Y - y) - r));
    const long double sigma = std::max(0.03L, 1.4826L * Median(spread));
    inner = 2.0L * sigma;
    outer = 3.0L * sigma;
  }
  return true;
}

}  // namespace

bool CircleThrough(const TPoint& a, const TPoint& b, const TPoint& c, long double& x,
                   long double& y, long double& r) {
  const long double bx = b.X - a.X, by = b.Y - a.Y, cx = c.X - a.X, cy = c.Y - a.Y;
  const long double d = 2.0L * (bx * cy - by * cx);
  if (std::abs(d) < 1e-9L) return false;
  const long double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const long double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  x = a.X + ux;
  y = a.Y + uy;
  r = std::hypot(ux, uy);
  return true;
}

bool FitCircle(const std::vector<TPoint>& points, long double& x, long double& y, long double& r) {
  if (points.size() < 3) return false;
  // Gauss-Newton on the distances d_i = |p_i - c| - r.
  for (int32_t iteration = 0; iteration < 20; ++iteration) {
    long double m[3][4] = {};
    for (const TPoint& p : points) {
      const long double dx = x - p.X, dy = y - p.Y, dist = std::hypot(dx, dy);
      if (dist <= 0.0L) continue;
      const long double j[3] = {dx / dist, dy / dist, -1.0L};
      const long double res = dist - r;
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) m[a][b] += j[a] * j[b];
        m[a][3] -= j[a] * res;
      }
    }
    // Gauss-Jordan on the 3x3 normal equations.
    for (int col = 0; col < 3; ++col) {
      int pivot = col;
      for (int row = col + 1; row < 3; ++row)
        if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
      if (std::abs(m[pivot][col]) < 1e-12L) return false;
      for (int k = 0; k < 4; ++k) std::swap(m[col][k], m[pivot][k]);
      for (int row = 0; row < 3; ++row) {
        if (row == col) continue;
        const long double f = m[row][col] / m[col][col];
        for (int k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
      }
    }
    const long double sx = m[0][3] / m[0][0], sy = m[1][3] / m[1][1], sr = m[2][3] / m[2][2];
    x += sx;
    y += sy;
    r += sr;
    if (std::abs(sx) + std::abs(sy) + std::abs(sr) < 1e-7L) break;
  }
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(r) && r > 0.0L;
}

TLimb FindMoon(const Photo::TGrey& grey) {
  TLimb limb;
  if (grey.Width < 3 || grey.Height < 3 || grey.Pixels.size() > Photo::MaxPixels) return limb;
  const long double sky = SkyLevel(grey);
  const float top = *std::max_element(grey.Pixels.begin(), grey.Pixels.end());
  if (top - sky < 0.2L) return limb;  // nothing stands out of the sky
  const TBlob blob = LargestBlob(grey, static_cast<float>(sky + 0.7L * (top - sky)));
  const long double pi = 3.14159265358979323846L;
  const long double areaRadius = std::sqrt(blob.Area / pi);
  if (areaRadius < MinRadiusPx) return limb;
  const long double extent = std::max(blob.X1 - blob.X0, blob.Y1 - blob.Y0) + 1.0L;
  const long double reach = 1.2L * extent + 20.0L;
  std::vector<TPoint> points;
  for (int32_t i = 0; i < Rays; ++i) {
    TPoint p;
    if (EdgeOnRay(grey, blob, 2.0L * pi * i / Rays, reach, sky, p)) points.push_back(p);
  }
  limb.Outcome = TOutcome::NoCircle;
  long double x = blob.Cx, y = blob.Cy, r = areaRadius;
  const long double scatter = points.size() < 20 ? 0.0L : EdgeScatter(points, {blob.Cx, blob.Cy});
  if (points.size() < 20 ||
      !RansacCircle(points, scatter, 0.4L * areaRadius, 4.0L * extent, x, y, r)) {
    limb.LeftOut = points;
    return limb;
  }
  SunlitHalf(points, x, y, r);
  if (!KeepLimb(points, scatter, x, y, r, limb)) return limb;
  long double sum = 0.0L;
  for (const TPoint& p : limb.Kept) sum += std::pow(std::hypot(p.X - x, p.Y - y) - r, 2);
  limb.RmsPx = std::sqrt(sum / limb.Kept.size());
  limb.X = x;
  limb.Y = y;
  limb.Radius = r;
  const bool inside =
      x - r >= 0.0L && y - r >= 0.0L && x + r <= grey.Width - 1 && y + r <= grey.Height - 1;
  const bool touches =
      blob.X0 == 0 || blob.Y0 == 0 || blob.X1 == grey.Width - 1 || blob.Y1 == grey.Height - 1;
  limb.Outcome = inside && !touches ? TOutcome::Found : TOutcome::CutByEdge;
  return limb;
}

}  // namespace LimbFit
