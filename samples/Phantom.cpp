#include "Phantom.h"

#include <cmath>
#include <numbers>

namespace samples {

// Shepp and Logan's published table (1974) with Toft's modified intensities.
const std::array<Phantom::Ellipse, 10> Phantom::Ellipses = {{
    {1.0, 0.6900, 0.9200, 0.00, 0.0000, 0.0},     // skull, outer edge
    {-0.8, 0.6624, 0.8740, 0.00, -0.0184, 0.0},   // brain inside the skull
    {-0.2, 0.1100, 0.3100, 0.22, 0.0000, -18.0},  // ventricles
    {-0.2, 0.1600, 0.4100, -0.22, 0.0000, 18.0},
    {0.1, 0.2100, 0.2500, 0.00, 0.3500, 0.0},
    {0.1, 0.0460, 0.0460, 0.00, 0.1000, 0.0},
    {0.1, 0.0460, 0.0460, 0.00, -0.1000, 0.0},
    {0.1, 0.0460, 0.0230, -0.08, -0.6050, 0.0},
    {0.1, 0.0230, 0.0230, 0.00, -0.6060, 0.0},
    {0.1, 0.0230, 0.0460, 0.06, -0.6050, 0.0},
}};

double Phantom::Density(double X, double Y) noexcept {
  double density = 0.0;
  for (const Ellipse& e : Ellipses) {
    const double angle = e.AngleDegrees * std::numbers::pi / 180.0;
    const double dx = X - e.CentreX;
    const double dy = Y - e.CentreY;
    // Turn the point into the ellipse's own axes.
    const double u = dx * std::cos(angle) + dy * std::sin(angle);
    const double v = -dx * std::sin(angle) + dy * std::cos(angle);
    const double r = (u * u) / (e.SemiAxisX * e.SemiAxisX) + (v * v) / (e.SemiAxisY * e.SemiAxisY);
    if (r <= 1.0) density += e.Intensity;
  }
  return density;
}

}  // namespace samples
