#pragma once
// Drawing aids of the front-end screens that belong to no effect record.
namespace Quib {

class CurvedVal;
class Graphics;
class Image;

namespace MiscEffectUtil {

// The image cut into horizontal strips of stripHeight rows, each widened by
// the amplitude on both sides and shifted sideways along a sine of the given
// number of waves over the image's height. The amplitude and phase are the
// curves' outputs at t times their scales; with an amplitude of 0 the image
// lands plainly at (x, y). At most 1024 strips are drawn; a strip height
// below 1 draws nothing.
void DrawDreamImage(Graphics* g, Image* image, double phaseScale, double ampScale, double t, int x, int y,
                    CurvedVal& ampCurve, CurvedVal& phaseCurve, int stripHeight, float waves);

} // namespace MiscEffectUtil

} // namespace Quib
