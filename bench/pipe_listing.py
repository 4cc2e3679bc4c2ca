#!/usr/bin/env python3
"""The default pipe's rebar listing, written the plain way: the yardstick for tessaline-cli's speed."""
import math
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 20
D, t, x0, y0, first = 200.0, 10.0, 0.0, 0.0, 1
c = (D - t) / 2
m = 2 * math.pi / n
area = (D * t - t * t) * math.pi / n
out = sys.stdout
out.write("*Transverse Shear\n1e+10,1e+10\n")
area_text = f"{area:.6f}".rstrip("0").rstrip(".")
for k in range(n):
    theta = k * m + m / 2
    out.write(f"*rebar,element=beam,material=iSteel01,name=rebar-{first + k:03d}\n")
    out.write(f"_PickedSet2,{area_text},{math.cos(theta) * c + x0:.6f},{math.sin(theta) * c + y0:.6f}\n")
