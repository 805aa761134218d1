#pragma once

#include <array>

namespace samples {

// The Shepp-Logan head phantom: a sum of ten uniform ellipses on the square
// [-1, 1] x [-1, 1], y pointing up. Uses the "modified" contrasts (skull 1.0,
// brain 0.2), which show far more of the inside on screen than the original ones.
class Phantom {
 public:
  // Density at (X, Y): 0 outside the head, 1 on the skull, in between inside.
  static double Density(double X, double Y) noexcept;

 private:
  struct Ellipse {
    double Intensity;
    double SemiAxisX, SemiAxisY;
    double CentreX, CentreY;
    double AngleDegrees;  // counter-clockwise tilt of the X semi-axis
  };

  static const std::array<Ellipse, 10> Ellipses;
};

}  // namespace samples
