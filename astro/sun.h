// Sun: the Sun's geocentric ecliptic position from an analytical theory (Keplerian
// series of the Earth's orbit, perturbations by Venus, Mars, Jupiter, Saturn and
// the Moon, four long-period terms). Mean equinox of date; no nutation, no
// aberration.
#pragma once

namespace Sun {

// Sun's position for T in Julian centuries since J2000 (the caller passes T from
// a UT Julian date, used as dynamical time).
//   L  ecliptic longitude, radians, in (-2 pi, 2 pi); in [0, 2 pi) for T >= 0
//   B  ecliptic latitude, radians (a few arcseconds at most)
//   R  distance from the Earth's centre, astronomical units
void SunPosition(long double& L, long double& B, long double& R, long double T);

}  // namespace Sun
