/*
 * Implements the shared base of play-field objects: creation numbering, default values, and the
 * per-tick Update that runs the deactivation countdown, the peg timers and the Mover path. It also
 * keeps the bounding box and reports changes to the CollisionMgr, loads images from level names,
 * and serves the level tool's editable keys. The key tables map physobj_* names to fields through
 * member pointers, so EditFieldKey handles every plain field with one loop per value type;
 * position, alignment, rotation, peg_* and mover_* keys have their own paths. Wake, SetBox and the
 * destructor are how an object keeps the CollisionMgr it is registered with up to date.
 */
#include "game/playfield/PhysObj.h"

#include "core/Common.h"
#include "core/OrvCommon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/playfield/CollisionMgr.h"

namespace Quib {

namespace {

// The field size that EditAlignKey centres on and aligns against.
constexpr float kFieldWidth = 640;
constexpr float kFieldHeight = 480;
// An alignment code holds the x mode plus 16 times the y mode.
constexpr int32_t kAlignModes = 16;
// Prefixed to an image name that has no folder of its own.
const char kLevelImageFolder[] = "images/levels/";

// The plain fields behind the physobj_* keys, by value type.
struct BoolKey {
    const char* mKey;
    bool PhysObj::*mField;
};
struct FloatKey {
    const char* mKey;
    float PhysObj::*mField;
};
struct IntKey {
    const char* mKey;
    int32_t PhysObj::*mField;
};
struct ColorKey {
    const char* mKey;
    uint32_t PhysObj::*mField;
};
struct StringKey {
    const char* mKey;
    std::string PhysObj::*mField;
};

// Each table is matched by exact string, and the first match wins.
const BoolKey kBoolKeys[] = {
    {"physobj_collidable", &PhysObj::mCollidable},
    {"physobj_visible", &PhysObj::mVisible},
    {"physobj_drawshadow", &PhysObj::mDrawShadow},
    {"physobj_moving", &PhysObj::mMoving},
    {"physobj_background", &PhysObj::mBackground},
    {"physobj_ballstopreset", &PhysObj::mBallStopReset},
    {"physobj_foreground", &PhysObj::mForeground},
    {"physobj_foreground2", &PhysObj::mForeground2},
    {"physobj_drawsort", &PhysObj::mDrawSort},
    {"physobj_drawfloat", &PhysObj::mDrawFloat},
    {"physobj_baseobj", &PhysObj::mBaseObj},
};
const FloatKey kFloatKeys[] = {
    {"physobj_bouncy", &PhysObj::mBouncy},
    {"physobj_maxbouncevel", &PhysObj::mMaxBounceVel},
    {"physobj_rolly", &PhysObj::mRolly},
    {"physobj_imagedx", &PhysObj::mImageDX},
    {"physobj_imagedy", &PhysObj::mImageDY},
};
const IntKey kIntKeys[] = {
    {"physobj_sound", &PhysObj::mSound},
    {"physobj_subid", &PhysObj::mSubId},
    {"physobj_flipperflags", &PhysObj::mFlipperFlags},
};
const ColorKey kColorKeys[] = {
    {"physobj_solidcolor", &PhysObj::mSolidColor},
    {"physobj_outlinecolor", &PhysObj::mOutlineColor},
};
const StringKey kStringKeys[] = {
    {"physobj_id", &PhysObj::mId},
    {"physobj_logic", &PhysObj::mLogic},
    {"physobj_image", &PhysObj::mImageName},
};

// Restores the image library's alpha-compose colour when a load ends.
class AlphaComposeColorScope {
public:
    // Saves the global when built and restores it when destroyed, so every path out of LoadImage
    // after the scope is created restores the colour.
    explicit AlphaComposeColorScope(uint32_t color) : mSaved(ImageLib::gAlphaComposeColor)
    {
        ImageLib::gAlphaComposeColor = color;
    }
    ~AlphaComposeColorScope() { ImageLib::gAlphaComposeColor = mSaved; }

private:
    uint32_t mSaved;
};

} // namespace

const float PhysObj::mDefaultGravity = 0.05f;
float PhysObj::mGravity = PhysObj::mDefaultGravity;
int32_t PhysObj::mCurSortId = 0;
PhysObj::NotifyCollisionFunc PhysObj::mNotifyCollisionFunc = nullptr;
CollisionMgr* PhysObj::mNotifyCollisionData = nullptr;
int32_t PhysObj::mSyncType = 0;
bool PhysObj::mFastLoad = false;
bool PhysObj::mSlowMoPending = false;
int32_t PhysObj::mOutlineMode = 0;
bool PhysObj::mLevelEditing = false;
int32_t PhysObj::mEditDragPointMod = 0;

// Pre-increment: with the counter at 0, the first object gets mSortId 1.
PhysObj::PhysObj() : mSortId(++mCurSortId)
{
    InitDefaults();
}

PhysObj::~PhysObj()
{
    // The manager must not keep a pointer to an object that is gone.
    if (mCollisionMgr)
        mCollisionMgr->RemoveObj(this);
    // Only an image this object owns is freed; images from the cache are left to it.
    if (mOwnsImage)
        delete mImage;
}

void PhysObj::InitDefaults()
{
    // Runs first so an owned image is freed while mOwnsImage still says so. The Mover and peg
    // references are dropped further down.
    DeleteImage();
    mForeground = false;
    mForeground2 = false;
    mDrawSort = false;
    mDrawFloat = false;
    mUseFloatDraw = false;
    mDrawShadow = true;
    mBouncy = 0;
    mRolly = 0;
    mMaxBounceVel = 0;
    mSolidColor = 0;
    mOutlineColor = 0xFFFFFF;
    mMover = nullptr;
    mMoveUpdateCnt = 0;
    mPendingMoveTicks = 0;
    mSound = 0;
    mId.clear();
    mLogic.clear();
    mImageName.clear();
    mImageDX = 0;
    mImageDY = 0;
    mImageRot = 0;
    mOwnsImage = false;
    mDeactivateTicks = 0;
    mFlipperFlags = 0;
    mPegInfo = nullptr;
}

int PhysObj::GetClass()
{
    return CLASS_PHYSOBJ;
}

// Each opposite pair (peg, round, brick, collidable, base object) sets exactly one bit, so a
// filter can ask for either side. A hit, collidable, round blue peg with no sound gives
// 0x20000|0x1|0x2|0x4000|0x8000|0x10000 = 0x3C003.
int PhysObj::GetTypeFlags()
{
    int flags = TYPE_ALWAYS;
    flags |= mPegInfo && mPegInfo->mType != PEG_NONE ? TYPE_PEG : TYPE_NOT_PEG;
    flags |= mShape == SHAPE_BALL || mShape == SHAPE_CIRCLE ? TYPE_ROUND : TYPE_NOT_ROUND;
    flags |= GetClass() == CLASS_BRICK ? TYPE_BRICK : TYPE_NOT_BRICK;
    flags |= mCollidable ? TYPE_COLLIDABLE : TYPE_INACTIVE;
    flags |= mBaseObj ? TYPE_BASEOBJ : TYPE_NOT_BASEOBJ;
    // These test only the record, not its role, so a PEG_NONE record can still set TYPE_UNHIT_PEG.
    if (mPegInfo && !mPegInfo->mHit)
        flags |= TYPE_UNHIT_PEG;
    if (mPegInfo && mPegInfo->mCrumble)
        flags |= TYPE_CRUMBLE_PEG;
    if (mSound != 0)
        flags |= TYPE_HAS_SOUND;
    if (GetClass() == CLASS_EMITTER)
        flags |= TYPE_EMITTER;
    return flags;
}

void PhysObj::EditDrawMovement(Graphics* g)
{
    if (mMover)
        mMover->DrawMovement(g);
}

void PhysObj::EditDrawOutline(Graphics* g)
{
    g->DrawRect(int(mBoxMinX), int(mBoxMinY), int(mBoxMaxX - mBoxMinX), int(mBoxMaxY - mBoxMinY));
}

void PhysObj::EditDrawPoints(Graphics*) {}

// The box test is inclusive on all four sides; the loose flag is ignored here.
bool PhysObj::EditContains(float x, float y, bool)
{
    return x >= mBoxMinX && x <= mBoxMaxX && y >= mBoxMinY && y <= mBoxMaxY;
}

bool PhysObj::EditIntersects(const TRect<int>& rect)
{
    const int left = int(mBoxMinX);
    const int top = int(mBoxMinY);
    const int right = int(mBoxMaxX);
    const int bottom = int(mBoxMaxY);
    // The box is truncated to integers and its right and bottom edges are inclusive. A box
    // spanning 10..20 meets a rect at x 20, width 5.
    return left < rect.mX + rect.mWidth && right >= rect.mX && top < rect.mY + rect.mHeight && bottom >= rect.mY;
}

void PhysObj::EditTranslate(float dx, float dy)
{
    if (mMover)
        mMover->Translate(dx, dy);
    Translate(dx, dy);
}

void PhysObj::EditSetPos(float x, float y)
{
    // Without a path the object is placed directly. With one, the path centre moves to (x, y) and
    // the object moves by the same delta: centre (100, 50) and object at 120, set to 200, puts the
    // object at 220.
    if (!mMover) {
        SetPos(x, y);
        return;
    }
    const float dx = x - mMover->mCenterX;
    const float dy = y - mMover->mCenterY;
    mMover->Translate(dx, dy);
    Translate(dx, dy);
}

void PhysObj::EditGetDragMode(float, float)
{
    mEditDragMode = 0;
}

void PhysObj::EditDoPointDrag(float, float) {}

void PhysObj::EditFinishDrag() {}

void PhysObj::EditReloadImage()
{
    LoadImage();
}

// Moves by twice the distance to the line: x 30 reflected across 100 moves by 140 to 170. Only the
// position changes here.
void PhysObj::EditReflect(float x, float y, bool horizontal, bool)
{
    if (horizontal)
        EditTranslate(2 * (x - GetXPos()), 0);
    else
        EditTranslate(0, 2 * (y - GetYPos()));
}

void PhysObj::SetPos(float, float) {}

void PhysObj::Translate(float dx, float dy)
{
    SetBox(mBoxMinX + dx, mBoxMinY + dy, mBoxMaxX + dx, mBoxMaxY + dy);
}

void PhysObj::SetBox(float minX, float minY, float maxX, float maxY)
{
    // Bits, not values: a sleeping box must read back exactly as it was kept.
    const bool report = mCollisionWatch &&
        !(SameBits(mBoxMinX, minX) && SameBits(mBoxMinY, minY) && SameBits(mBoxMaxX, maxX) && SameBits(mBoxMaxY, maxY));
    mBoxMinX = minX;
    mBoxMinY = minY;
    mBoxMaxX = maxX;
    mBoxMaxY = maxY;
    // Reported after storing, so the manager reads the new box.
    if (report)
        mCollisionMgr->BoxChanged(this);
}

void PhysObj::Wake()
{
    if (mCollisionMgr)
        mCollisionMgr->WakeObj(this);
}

void PhysObj::SetVelocity(float, float) {}

void PhysObj::PegChangedHook(bool) {}

void PhysObj::DeleteImage()
{
    if (mOwnsImage)
        delete mImage;
    mImage = nullptr;
    // Nothing is owned any more; an image fetched later belongs to its cache.
    mOwnsImage = false;
}

void PhysObj::Update()
{
    // A countdown of 1 reaches 0 this tick and turns the object inactive before anything else
    // runs.
    if (mDeactivateTicks != 0 && --mDeactivateTicks == 0)
        SetActive(false);

    if (mPegInfo)
        mPegInfo->Update(this);

    // oldX and oldY are taken before the step, so the velocity is this tick's movement.
    if (mMover) {
        const float oldX = mMover->mX;
        const float oldY = mMover->mY;
        if (mMoving) {
            // The movement tick advances before the position is computed, so tick n is shown on
            // the nth moving update.
            ++mMoveUpdateCnt;
            mMover->CalcPos(mMoveUpdateCnt, 0);
        } else if (mMover->mBaseMover) {
            // Standing still on its own path, the object still rides its carrier.
            mMover->CalcPos(mMoveUpdateCnt, 0);
        }
        SetPos(mMover->mX, mMover->mY);
        SetVelocity(mMover->mX - oldX, mMover->mY - oldY);
    }

    // Checked after the step: a timed move of n ticks takes n steps, then stops.
    if (mPendingMoveTicks != 0 && --mPendingMoveTicks == 0)
        mMoving = false;
}

bool PhysObj::IsUpdateIdle()
{
    // Any Mover keeps the object awake, even a stopped one, since a carrier can move it.
    return mDeactivateTicks == 0 && mPendingMoveTicks == 0 && !mMover && (!mPegInfo || mPegInfo->IsUpdateIdle());
}

// Shows the object part of the way from the previous tick, then restores the Mover's stored point
// so the next Update measures its step from the full tick.
void PhysObj::UpdateSlowMo(float fraction)
{
    if (!mMover || !mMoving)
        return;
    const float x = mMover->mX;
    const float y = mMover->mY;
    mMover->CalcPos(mMoveUpdateCnt - 1, fraction);
    SetPos(mMover->mX, mMover->mY);
    mMover->mX = x;
    mMover->mY = y;
}

void PhysObj::DrawShadow(Graphics*) {}

void PhysObj::Draw(Graphics*) {}


void PhysObj::AddedToGame() {}

void PhysObj::NotifyCollision(PhysObj*) {}

QuibVector2 PhysObj::GetCenter()
{
    return QuibVector2((mBoxMinX + mBoxMaxX) / 2, (mBoxMinY + mBoxMaxY) / 2);
}

float PhysObj::GetXPos()
{
    return (mBoxMinX + mBoxMaxX) / 2;
}

float PhysObj::GetYPos()
{
    return (mBoxMinY + mBoxMaxY) / 2;
}

bool PhysObj::IsCollidableWith(PhysObj* other)
{
    return other->mCollidable;
}

void PhysObj::SetActiveWithGrowAnim(bool on)
{
    SetActive(on);
}

void PhysObj::SetActive(bool on)
{
    mCollidable = on;
    mVisible = on;
}

void PhysObj::SetIsPeg(bool on)
{
    if (on && !mPegInfo) {
        // A new record is a blue peg; the hook runs after the change, with the record's new state.
        mPegInfo = new PegInfo();
        PegChangedHook(true);
    } else if (!on && mPegInfo) {
        mPegInfo = nullptr;
        PegChangedHook(false);
    }
}

// Without a record this does nothing. The hook runs even when the role is the same as before.
void PhysObj::SetPegType(PegType type)
{
    if (!mPegInfo)
        return;
    mPegInfo->mType = type;
    PegChangedHook(true);
}

void PhysObj::SetMoveUpdateCnt(int tick)
{
    mMoveUpdateCnt = tick;
    SyncPosWithMover();
}

void PhysObj::SyncPosWithMover()
{
    if (!mMover)
        return;
    mMover->CalcPos(mMoveUpdateCnt, 0);
    SetPos(mMover->mX, mMover->mY);
}

// GetTimeTillPhase returning less than 1 means the object is already at that phase. A plain phase
// then does nothing; a negative one adds a full cycle: with pauses 20 and 30 and period 100, that
// is 150 ticks.
void PhysObj::SetMovingPercent(float phase, bool immediate)
{
    if (!mMover)
        return;
    const bool wholeCycle = phase < 0;
    if (wholeCycle)
        phase = -phase;
    int ticks = mMover->GetTimeTillPhase(mMoveUpdateCnt, phase);
    if (ticks < 1) {
        if (!wholeCycle)
            return;
        ticks += mMover->mPause1 + mMover->mPause2 + mMover->mPeriod;
        if (ticks < 1)
            return;
    }
    // Immediate jumps the movement tick. Otherwise the object travels for the counted ticks and
    // Update stops it; Wake makes a sleeping object start.
    if (immediate) {
        mMoveUpdateCnt += ticks;
        SyncPosWithMover();
    } else {
        mMoving = true;
        mPendingMoveTicks = ticks;
        Wake();
    }
}

// Computes the path at a later tick and puts the Mover's point back, so the present position stays
// as it was. Without motion it returns the current x.
float PhysObj::GetFutureX(int ticks)
{
    if (!mMoving || !mMover)
        return GetXPos();
    const float x = mMover->mX;
    const float y = mMover->mY;
    mMover->CalcPos(mMoveUpdateCnt + ticks, 0);
    const float futureX = mMover->mX;
    mMover->mX = x;
    mMover->mY = y;
    return futureX;
}

float PhysObj::GetOrigX()
{
    return mMover ? mMover->mCenterX : GetXPos();
}

float PhysObj::GetOrigY()
{
    return mMover ? mMover->mCenterY : GetYPos();
}

bool PhysObj::IsSafeImageName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool PhysObj::LoadImage()
{
    // An empty name keeps whatever image is there. Past this point the old image is gone, even if
    // the load then fails.
    if (mImageName.empty())
        return false;
    DeleteImage();
    mImageShared = false;
    // Level files name their images; a name reaching outside the content
    // folder loads nothing.
    ImageMgr* imageMgr = GetImageMgr();
    if (!imageMgr || !IsSafeImageName(mImageName))
        return false;
    // Alpha-only shadow images come out black.
    const bool shadow = StrFindNoCase(mImageName.c_str(), "shadow") >= 0;
    AlphaComposeColorScope color(shadow ? 0 : ImageLib::gAlphaComposeColor);
    const bool hasFolder = mImageName.find_first_of("/\\") != std::string::npos;
    // "peg.png" loads as images/levels/peg.png, while "art/peg.png" is used as it stands.
    // mOwnsImage stays false: the cache keeps the image.
    const std::string path = hasFolder ? mImageName : kLevelImageFolder + mImageName;
    mImage = imageMgr->GetImage(path, &mImageShared, true);
    return mImage != nullptr;
}

// The base class's keys come first, then positions, alignment, the field tables, rotation and the
// prefixed groups. An unknown key returns false.
bool PhysObj::EditGetSetValHook(const std::string& key, bool set)
{
    if (EditValObj::EditGetSetValHook(key, set))
        return true;
    if (key == "physobj_xpos" || key == "physobj_ypos")
        return EditPosKey(key, set);
    if (key == "physobj_align")
        return EditAlignKey(set);
    if (EditFieldKey(key))
        return true;
    if (key == "physobj_imagerot")
        return EditValSyncDegrees(mImageRot);
    if (EditKeyPrefix(key, "peg_"))
        return EditPegKey(key, set);
    if (EditKeyPrefix(key, "mover_"))
        return EditMoverKey(key, set);
    return false;
}

bool PhysObj::EditFieldKey(const std::string& key)
{
    for (const BoolKey& entry : kBoolKeys)
        if (key == entry.mKey)
            return EditValSyncBool(this->*entry.mField);
    for (const FloatKey& entry : kFloatKeys)
        if (key == entry.mKey)
            return EditValSyncNum(this->*entry.mField);
    for (const IntKey& entry : kIntKeys)
        if (key == entry.mKey)
            return EditValSyncNum(this->*entry.mField);
    for (const ColorKey& entry : kColorKeys)
        if (key == entry.mKey)
            return EditValSyncNum(this->*entry.mField);
    for (const StringKey& entry : kStringKeys)
        if (key == entry.mKey)
            return EditValSyncString(this->*entry.mField);
    return false;
}

bool PhysObj::EditPosKey(const std::string& key, bool set)
{
    // Without an edit value the key is still claimed. Both axes read and write the path centre
    // when there is a Mover; a write to one axis keeps the other.
    if (!mEditVal)
        return true;
    const bool isX = key == "physobj_xpos";
    if (!set) {
        SetEditValNum(isX ? GetOrigX() : GetOrigY());
        return true;
    }
    const float value = float(GetEditValNum());
    if (isX)
        EditSetPos(value, GetOrigY());
    else
        EditSetPos(GetOrigX(), value);
    return true;
}

bool PhysObj::EditAlignKey(bool set)
{
    if (!mEditVal)
        return true;
    // Example: x 100 with box 80..120 gives x positions 20, 320 and 620. Writing code 18 (x mode
    // 2, y mode 1) moves x to 320 and puts the top edge at 0.
    const float x = GetOrigX();
    const float y = GetOrigY();
    // The position of each mode 1..3: box edge at the near border, centred,
    // box edge at the far border.
    const float xPositions[] = {x - mBoxMinX, kFieldWidth / 2, kFieldWidth - (mBoxMaxX - x)};
    const float yPositions[] = {y - mBoxMinY, kFieldHeight / 2, kFieldHeight - (mBoxMaxY - y)};
    if (set) {
        const int32_t code = GetEditValInt();
        const int32_t xMode = code % kAlignModes;
        const int32_t yMode = code / kAlignModes;
        // Modes 0 and those above 3 leave that axis where it is.
        const float newX = xMode >= 1 && xMode <= 3 ? xPositions[xMode - 1] : x;
        const float newY = yMode >= 1 && yMode <= 3 ? yPositions[yMode - 1] : y;
        EditSetPos(newX, newY);
        return true;
    }
    // Reading matches positions exactly, so an axis that sits at none of them reads as mode 0.
    auto modeOf = [](float position, const float (&positions)[3]) {
        for (int mode = 1; mode <= 3; ++mode)
            if (position == positions[mode - 1])
                return mode;
        return 0;
    };
    SetEditValNum(modeOf(x, xPositions) + kAlignModes * modeOf(y, yPositions));
    return true;
}

bool PhysObj::EditPegKey(const std::string& key, bool set)
{
    // Writing a peg key creates the record first, so the delegate has something to set.
    if (set && !mPegInfo)
        SetIsPeg(true);
    const int32_t roleBefore = mPegInfo ? mPegInfo->mType : PEG_NONE;
    const bool known = EditGetSetValDelegate(mPegInfo.Get(), key);
    // A role written to PEG_NONE drops the record, unless mEditKeepEmpty asks to keep it; a role
    // change in either direction runs the hook.
    if (known && set && mPegInfo && mPegInfo->mType == PEG_NONE && !mEditKeepEmpty)
        SetIsPeg(false);
    const int32_t roleAfter = mPegInfo ? mPegInfo->mType : PEG_NONE;
    if (roleAfter != roleBefore)
        PegChangedHook(bool(mPegInfo));
    return known;
}

bool PhysObj::EditMoverKey(const std::string& key, bool set)
{
    // A new path is centred on the object, so writing its first key does not move the object.
    if (set && !mMover) {
        Mover* mover = new Mover();
        mover->mCenterX = mover->mX = GetXPos();
        mover->mCenterY = mover->mY = GetYPos();
        mMover = mover;
    }
    const bool known = EditGetSetValDelegate(mMover.Get(), key);
    // A path left with type 0 and no carrier is dropped, unless mEditKeepEmpty is set.
    if (known && set && mMover && mMover->mType == 0 && !mMover->mBaseMover && !mEditKeepEmpty)
        mMover = nullptr;
    return known;
}

} // namespace Quib
