#pragma once
// A peg shaped as a curved or straight slab: a polygon whose outline is
// computed from a few parameters (radius, arc angle, thickness, rotation,
// subdivisions, shape type) rather than stored. Bricks carry a peg record
// like round pegs; they are drawn from images made at run time by texturing
// the outline with a strip of the brick texture and softening its edges,
// one image per colour and hit state, each built when first needed.
//
// Shape types: the inner and outer sides are arcs about the brick's own
// origin, or chords.
//   0 both arcs; 1 inner chord; 2 inner chord set in by the thickness along
//   the rotation; 3 outer chord; 4 outer chord set out by the thickness;
//   5 a straight slab of length radius (at most 600) with slanted end faces.
// Other values are shaped as type 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TriVertex.h"
#include "game/playfield/BlendedImage.h"
#include "game/playfield/Poly.h"

namespace Quib {

class Brick : public Poly {
public:
    // Image variants: 0..3 blue, orange, purple, green (peg type - 1), 4..7
    // the same when hit, 8 the glow at twice the size; 9 is never built.
    static constexpr int kImageCount = 10;
    static constexpr int kGlowVariant = 8;
    // Type 5 is at most this long.
    static constexpr float kMaxStraightLength = 600;
    // Radius and thickness as files may give them.
    static constexpr float kMinRadius = 10;
    static constexpr float kMaxRadius = 10000;
    static constexpr float kMinThickness = 5;
    static constexpr float kMaxThickness = 10000;
    // No generated image is larger on a side.
    static constexpr int kMaxImageSide = 4096;

    Brick();
    ~Brick() override;

    // The brick_* keys after the polygon's.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // The polygon's common section (its points only in the computer
    // opponent's snapshots), then the parameters; reading rebuilds the
    // outline, except in snapshots.
    void SyncState(DataSync& sync) override;
    int GetClass() override;
    void EditReloadImage() override;
    void PegChangedHook(bool isPeg) override;
    // The base's images and all generated ones.
    void DeleteImage() override;
    // A peg brick lets its peg record pick the image and draw it; any other
    // brick draws as a polygon with its named image.
    void Draw(Graphics* g) override;
    void DrawShadow(Graphics* g) override;
    // IMAGE_BRICK for a brick with a peg record, null otherwise: its cel
    // size fixes the texture coordinates.
    virtual Image* GetTextureImage();

    // Frees the generated images and rebuilds the outline from the
    // parameters; builds the image of the current state unless images are
    // off (loading a level, snapshots).
    void InitFromParams();
    // The start points of the four corner edges: inner and outer at the
    // start end, inner and outer at the far end. False when an index has no
    // edge.
    bool GetCorners(QuibVector2 corners[4]);
    // The image of the current state; without a peg record the named image.
    void CreateImage();
    // Builds one variant's image once. Nothing when the corners do not fit
    // the points, there is no texture, or the image would be too large.
    void CreateImage(int variant);
    // The triangle strip of the image: both sides walked from the start end
    // to the far end, inner then outer vertex at each step; the longer side
    // advances one point per step, the shorter in proportion. Positions are
    // the points times scale; u runs from uLo to uHi along each side. The
    // corners must index points.
    std::vector<TriVertex> BuildStrip(float uLo, float uHi, float innerV, float outerV, float scale) const;
    // Draws one variant's image (building it first when needed) centred on
    // the brick plus the image offset: its quarter-pixel copy when drawn
    // unturned in software, else the image itself.
    void DrawBrick(Graphics* g, int variant);
    // Rebuilds after a geometric key, keeping an anchored end face in place.
    void AnchoredInit();

    float mBrickRadius = 35;
    float mBrickAngle = 30;
    float mBrickLeftAngle = 0;  // type 5: slant of the start end face
    float mBrickRightAngle = 0; // type 5: slant of the far end face
    float mBrickThickness = 20;
    float mBrickRotation = -90; // degrees, counter-clockwise from +x, y down
    float mCenterOffsetX = 0;
    float mCenterOffsetY = 0;
    int32_t mBrickSubdiv = 2; // intermediate points of each curved side
    int32_t mBrickType = 0;
    // Point indices: inner and outer at the start end, inner and outer at
    // the far end.
    int32_t mCornerIdx[4] = {0, 0, 0, 0};
    bool mBrickTexFlip = false; // swaps the texture's inner and outer rows
    bool mAnchorStart = false;
    bool mAnchorEnd = false;
    BlendedImage mBlendedImages[kImageCount];
    std::unique_ptr<MemoryImage> mImages[kImageCount];

    // Off while the board loads a level: outlines are built without images.
    static bool mGenImageOnLoad;

private:
    void BuildOutline();
    void DeleteGeneratedImages();
    // Rebuilds with the end face at the given corners (inner, outer) where
    // it is: its length becomes the thickness, its direction the rotation.
    void CommonAttach(QuibVector2 corners[4], int innerCorner, int outerCorner, bool startEnd);
    bool EditGeometryKey(const std::string& key, bool set);
};

} // namespace Quib
