#!/usr/bin/python3
"""The areas tessaline-cli --dxf finds for the test drawings against those ezdxf found for them when
make_drawings.py wrote them (drawings/areas.json): the fibers of each layer add up to its area.

    /usr/bin/python3 tests/DxfAreasTest.py build/ci/cli/tessaline-cli tests/drawings
"""
import collections
import json
import os
import subprocess
import sys


def fiber_areas(cli, drawing):
    """The sum of the fibers' areas of each material, and how many fibers it has."""
    listing = subprocess.run([cli, "--dxf=" + drawing, "--n1=30", "--n2=30"], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    sums = collections.defaultdict(float)
    counts = collections.Counter()
    for keyword, data in zip(listing[2::2], listing[3::2]):
        material = keyword.split("material=")[1].split(",")[0]
        sums[material] += float(data.split(",")[1])
        counts[material] += 1
    return sums, counts


def main(cli, folder):
    with open(os.path.join(folder, "areas.json"), encoding="utf-8") as f:
        expected = json.load(f)
    failures = 0
    for drawing, layers in sorted(expected.items()):
        sums, counts = fiber_areas(cli, os.path.join(folder, drawing))
        for layer, area in sorted(layers.items()):
            # Each fiber's area is rounded to six decimals.
            tolerance = counts[layer] * 5e-7 + 1e-12 * area
            ok = abs(sums[layer] - area) <= tolerance
            print(f"{drawing} {layer}: fibers {sums[layer]:.6f}, ezdxf {area:.6f}: {'ok' if ok else 'DIFFERENT'}")
            failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
