# The default pipe's rebar listing written by plain awk, a second yardstick beside the Python script.
# Usage: mawk -f bench/pipe_listing.awk N
BEGIN {
  n = ARGC > 1 ? ARGV[1] + 0 : 20
  D = 200; t = 10; x0 = 0; y0 = 0; first = 1
  pi = atan2(0, -1)
  c = (D - t) / 2
  m = 2 * pi / n
  area = sprintf("%.6f", (D * t - t * t) * pi / n)
  sub(/0+$/, "", area)
  sub(/\.$/, "", area)
  printf "*Transverse Shear\n1e+10,1e+10\n"
  for (k = 0; k < n; k++) {
    theta = k * m + m / 2
    printf "*rebar,element=beam,material=iSteel01,name=rebar-%03d\n", first + k
    printf "_PickedSet2,%s,%.6f,%.6f\n", area, cos(theta) * c + x0, sin(theta) * c + y0
  }
}
