// The soil and wall profile: what it needs of the project, its view
// extents, and the one paint routine that draws it on the screen, on a
// printed page or into an image.
//
// View coordinates: x across the section with the wall centred on x = 0;
// y downwards, y = depth below the wall top + 0.1 L, so the wall top lies at
// 0.1 L and its tip at 1.1 L (L = increments x increment length, in the
// project's internal length unit).
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class TProgramData;

namespace torvex::drawings {

struct TProfileExtents {
    double xmin = -10, xmax = 10, ymin = 0, ymax = 10;
    bool Degenerate() const { return !(xmax > xmin) || !(ymax > ymin); }
};

struct TProfileLayer {
    int type = 0;        // soil model 1..7
    double top = 0;      // view y of the layer's top
    double bottom = 0;   // view y of its bottom
    QString name;        // "Sand", "Soft clay" ...
    QString parameters;  // "ø= 30°; gamma= 110 lbs/ft^3"
};

// A tieback as drawn: from the wall at its depth into the backfill.
struct TProfileTieback {
    double y = 0;       // view y of the anchor head
    double angle = 0;   // degrees below the horizontal
    double length = 0;  // unbonded length, internal length unit
};

// Everything the drawing shows, read from the project at each paint.
struct TProfileData {
    double wallLength = 0;    // L
    double increment = 0;     // h
    double freeHeight = 0;    // H
    double slope = 0;         // backfill slope, degrees
    double widthActive = 0;   // Wa
    double widthPy = 0;       // Wp
    bool hasWall = false;     // the wall stiffness table has rows
    bool soilShown = false;   // the project generates earth pressure or p-y curves
    std::vector<TProfileLayer> layers;
    std::vector<int> restraintNodes, pyCurveNodes, springNodes;
    std::vector<TProfileTieback> tiebacks;  // while tiebacks are applied
    double waterBackfill = 0;    // depths below the wall top, internal length unit
    double waterExcavation = 0;

    double TopY() const { return 0.1 * wallLength; }
    double ExcavationY() const { return 0.1 * wallLength + freeHeight; }
    double NodeY(int node) const { return node * increment + 0.1 * wallLength; }
};

TProfileData ReadProfile(const TProgramData& project);

// The data extents: the defaults (-10..10, 0..10) without a wall; else the
// wall outline widened to include 0 and enlarged by 5 %.
TProfileExtents DataExtents(const TProfileData& data);
// Displayed extents for a frame of the given size: the axis with room to
// spare is widened so that both axes share one scale.
TProfileExtents FitExtents(const TProfileExtents& data, double frameWidth, double frameHeight);

// Where and how the profile is drawn.
struct TProfileTarget {
    QRectF frame;          // drawing area; lines that span the section run from its left to its right edge
    double unit = 1.0;     // device pixels per screen pixel (printer dpi / 96)
    bool printing = false;
    QFont font;
};

void PaintProfile(QPainter& painter, const TProfileData& data, const TProfileTarget& target);

// Depth below the wall top under a device y inside the target's frame.
double DepthAt(const TProfileData& data, const TProfileTarget& target, double deviceY);

// Soil names and parameter texts of the layer list.
QString SoilName(int type);

}  // namespace torvex::drawings
