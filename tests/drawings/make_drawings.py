#!/usr/bin/python3
"""Writes the test drawings of tessaline-cli --dxf with Debian's python3-ezdxf, and areas.json with the
area ezdxf finds for each region (its own flattening of the arcs), the independent check of the reader.

    /usr/bin/python3 tests/drawings/make_drawings.py      # rewrites the .dxf files beside this script
"""
import json
import math
import os
import sys

import ezdxf
from ezdxf.math import area as polygon_area
from ezdxf.math import bulge_to_arc

HERE = os.path.dirname(os.path.abspath(__file__))


def region_area(entity):
    """The closed entity's area by ezdxf: its vertices' polygon, and for each bulge the circular segment
    between chord and arc of the arc ezdxf finds for it."""
    if entity.dxftype() == "CIRCLE":
        return math.pi * entity.dxf.radius ** 2
    if entity.dxftype() == "LWPOLYLINE":
        points = [(x, y, b) for x, y, b in entity.get_points("xyb")]
    else:
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]
    area = polygon_area([(x, y) for x, y, _ in points])
    sign = 1 if area >= 0 else -1
    for (x0, y0, b), (x1, y1, _) in zip(points, points[1:] + points[:1]):
        if b == 0:
            continue
        _, start, end, radius = bulge_to_arc((x0, y0), (x1, y1), b)
        angle = (end - start) % (2 * math.pi)
        area += sign * math.copysign(radius ** 2 / 2 * (angle - math.sin(angle)), b)
    return abs(area)


def new(units=4):
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def composite():
    """A steel tube with rounded corners, its concrete core with a duct, twelve bars, and what a drawing
    holds besides: a dimension (whose block holds lines), a text, a hatch, a block inserted."""
    doc, msp = new()
    corner = math.tan(math.radians(90) / 4)
    # Each corner's arc starts at the vertex before it.
    outer = [(20, 0, 0), (400, 0, corner), (420, 20, 0), (420, 420, corner), (400, 440, 0), (20, 440, corner),
             (0, 420, 0), (0, 20, corner)]
    steel = msp.add_lwpolyline(outer, format="xyb", close=True, dxfattribs={"layer": "Steel"})
    inner = msp.add_lwpolyline([(10, 10), (410, 10), (410, 430), (10, 430)], close=True,
                               dxfattribs={"layer": "Steel"})
    # The core fills the tube's inside: four lines, given out of order and one reversed, joined by the
    # reader; its duct a circle.
    core = [((10, 10), (410, 10)), ((410, 430), (10, 430)), ((410, 430), (410, 10)), ((10, 430), (10, 10))]
    for start, end in core:
        msp.add_line(start, end, dxfattribs={"layer": "Concrete"})
    duct = msp.add_circle((210, 220), 40, dxfattribs={"layer": "Concrete"})
    for k in range(12):
        angle = 2 * math.pi * k / 12
        msp.add_circle((210 + 150 * math.cos(angle), 220 + 150 * math.sin(angle)), 8, dxfattribs={"layer": "Bars"})
    dim = msp.add_linear_dim(base=(0, -40), p1=(0, 0), p2=(420, 0), dxfattribs={"layer": "Dims"})
    dim.render()
    msp.add_text("Column C1", dxfattribs={"layer": "Notes"}).set_placement((0, 460))
    hatch = msp.add_hatch(dxfattribs={"layer": "Hatch"})
    hatch.paths.add_polyline_path([(10, 10), (50, 10), (50, 50)], is_closed=True)
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (10, 10))
    block.add_circle((0, 0), 3)
    msp.add_blockref("MARK", (500, 500), dxfattribs={"layer": "Steel"})
    doc.saveas(os.path.join(HERE, "composite.dxf"))
    steel_area = region_area(steel) - region_area(inner)
    core_area = region_area(inner) - region_area(duct)
    return {"composite.dxf": {"Steel": steel_area, "Concrete": core_area}}


def arcs():
    """An outline of ARCs and LINEs chained end to end, an ARC drawn the other way, and a POLYLINE hole."""
    doc, msp = new(6)
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "C40"})
    msp.add_arc((1, 0.5), 0.5, -90, 90, dxfattribs={"layer": "C40"})
    msp.add_line((1, 1), (0, 1), dxfattribs={"layer": "C40"})
    msp.add_arc((0, 0.5), 0.5, 90, 270, dxfattribs={"layer": "C40"})
    hole = msp.add_polyline2d([(0.25, 0.25), (0.75, 0.25), (0.75, 0.75), (0.25, 0.75)], close=True,
                              dxfattribs={"layer": "C40"})
    doc.saveas(os.path.join(HERE, "arcs.dxf"))
    outer = 1 + math.pi * 0.5 ** 2
    return {"arcs.dxf": {"C40": outer - region_area(hole)}}


def bad():
    doc, msp = new()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "S"})
    msp.add_line((100, 0), (100, 50), dxfattribs={"layer": "S"})
    doc.saveas(os.path.join(HERE, "open-chain.dxf"))

    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True, dxfattribs={"layer": "S"})
    msp.add_spline([(0, 0), (30, 20), (60, -10), (100, 0)], dxfattribs={"layer": "S"})
    doc.saveas(os.path.join(HERE, "spline.dxf"))

    doc, msp = new()
    msp.add_polyline3d([(0, 0, 0), (100, 0, 5), (100, 50, 0)], close=True, dxfattribs={"layer": "S"})
    doc.saveas(os.path.join(HERE, "polyline3d.dxf"))

    doc, msp = new()
    msp.add_text("nothing here", dxfattribs={"layer": "Notes"})
    doc.saveas(os.path.join(HERE, "empty.dxf"))


def main():
    areas = {}
    areas.update(composite())
    areas.update(arcs())
    bad()
    with open(os.path.join(HERE, "areas.json"), "w", encoding="utf-8") as out:
        json.dump(areas, out, indent=2, sort_keys=True)
        out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
