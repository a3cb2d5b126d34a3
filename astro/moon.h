// Moon: the Moon's geocentric ecliptic position from an abridged analytical lunar
// theory (104 main terms, 10 latitude terms, 11 planetary terms). Mean ecliptic
// and equinox of date.
#pragma once

namespace Moon {

// Moon's position for T in Julian centuries since J2000 (the caller passes T from
// a UT Julian date, used as dynamical time: about 30 arcseconds of error per
// minute of Delta T).
//   Lon   ecliptic longitude, radians, [0, 2 pi)
//   Lat   ecliptic latitude, radians
//   Dist  distance from the Earth's centre, Earth radii (23454.78 per AU)
void MoonPosition(long double T, long double& Lon, long double& Lat, long double& Dist);

}  // namespace Moon
