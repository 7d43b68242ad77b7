#pragma once
// The base of every object on the play field: pegs, bricks, polygons and
// lines, holes, the launcher, emitters and balls. It carries what they share:
// the bounding box the broad phase reads, the collision shape, activity and
// drawing flags, bounce properties, an optional movement path and peg record,
// an image, and the editable properties. It also owns the class-wide settings
// of the play field (gravity, the creation counter, the contact hook, the
// record variant); ResetPlayfieldStatics puts them all back.
//
// Objects are counted and delete themselves when the last reference goes.
// They hold no pointer to the board.
#include <cstdint>
#include <string>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "game/playfield/EditValObj.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PegInfo.h"

namespace Quib {

class CollisionMgr;
class DataSync;
class Graphics;
class Image;

enum CollisionShape : int32_t {
    SHAPE_NONE = 0,    // plain base object, never collides
    SHAPE_HOLE = 1,
    SHAPE_BALL = 2,    // moving ball
    SHAPE_CIRCLE = 3,  // round static body (round pegs)
    SHAPE_LINE = 4,
    SHAPE_POLY = 5,    // polygon, launcher, brick
    SHAPE_EMITTER = 6, // ignored by collision
};

// Class ids written before each object in level and save files.
enum PhysObjClass : int32_t {
    CLASS_PHYSOBJ = 1,
    CLASS_LINE = 2,
    CLASS_POLY = 3,
    CLASS_MOVING_BALL = 4,
    CLASS_STATIC_BALL = 5,
    CLASS_BRICK = 6,
    CLASS_GUN = 7,
    CLASS_HOLE = 8,
    CLASS_EMITTER = 9,
};

// Bits of GetTypeFlags: kind and state of an object.
enum PhysObjTypeFlag : int32_t {
    TYPE_PEG = 0x1,
    TYPE_ROUND = 0x2,
    TYPE_BRICK = 0x4,
    TYPE_INACTIVE = 0x8,
    TYPE_BASEOBJ = 0x10,
    TYPE_UNHIT_PEG = 0x20,
    TYPE_CRUMBLE_PEG = 0x40,
    TYPE_HAS_SOUND = 0x80,
    TYPE_NOT_PEG = 0x1000,
    TYPE_NOT_ROUND = 0x2000,
    TYPE_NOT_BRICK = 0x4000,
    TYPE_COLLIDABLE = 0x8000,
    TYPE_NOT_BASEOBJ = 0x10000,
    TYPE_ALWAYS = 0x20000,
    TYPE_EMITTER = 0x40000,
};

class PhysObj : public EditValObj {
public:
    // The contact hook: called with (ball, other object) for every contact.
    using NotifyCollisionFunc = void (*)(PhysObj* ball, PhysObj* other);

    // The vanish countdown the rules give a popped peg, the only one the game
    // sets: a record holding a longer one is damaged.
    static constexpr int32_t kVanishTicks = 4;

    PhysObj();
    PhysObj(const PhysObj&) = delete;
    PhysObj& operator=(const PhysObj&) = delete;
    ~PhysObj() override;

    // The physobj_*, peg_* and mover_* keys.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // The object record: writes it when the sync has a writer, reads it
    // otherwise. This is the section every object starts with; subclasses
    // call it first and add their own. Reading resets the fields to their
    // defaults first and ends by deriving mUseFloatDraw and, unless
    // mFastLoad is set, loading the image.
    virtual void SyncState(DataSync& sync);
    // The shape as it stands, for a game put back in memory exactly: the box
    // here, the edges in segments and polygons. A record rebuilds these where
    // the object stands, while an object moved step by step carries the
    // rounding of every step in them. Reading sets them without telling a
    // collision manager: the object is not in one yet.
    virtual void SyncShape(DataSync& sync);
    virtual int GetClass();
    virtual int GetTypeFlags();

    // Editing operations of the level tool.
    virtual void EditDrawMovement(Graphics* g);
    virtual void EditDrawOutline(Graphics* g);
    virtual void EditDrawPoints(Graphics* g);
    virtual bool EditContains(float x, float y, bool loose);
    virtual bool EditIntersects(const TRect<int>& rect);
    // Moves the object and its path together.
    virtual void EditTranslate(float dx, float dy);
    // Places the object, or its path's centre when it has a Mover.
    virtual void EditSetPos(float x, float y);
    virtual void EditGetDragMode(float x, float y);
    virtual void EditDoPointDrag(float x, float y);
    virtual void EditFinishDrag();
    virtual void EditReloadImage();
    // Mirrors the object's position across the vertical (horizontal set) or
    // horizontal line through (x, y).
    virtual void EditReflect(float x, float y, bool horizontal, bool mirrorShape);

    // Subclasses keep the bounding box in step: the broad phase reads it directly.
    virtual void SetPos(float x, float y);
    virtual void Translate(float dx, float dy);
    virtual void SetVelocity(float vx, float vy);
    // The peg record appeared (true), disappeared (false) or changed its role.
    virtual void PegChangedHook(bool isPeg);
    // Deletes the image when the object owns it; the object has none afterwards.
    virtual void DeleteImage();
    // Once per tick: countdown, peg timers, movement along the path.
    virtual void Update();
    // Whether Update would change nothing now: no countdown, timer, effect
    // or motion is running. The collision manager lets such an object sleep
    // until it is woken; a subclass that overrides Update overrides this.
    virtual bool IsUpdateIdle();
    // Whether the base's Update has anything to do.
    bool HasBaseUpdateWork() const { return (mDeactivateTicks | mPendingMoveTicks) != 0 || mMover || mPegInfo; }
    // In slow motion: the position fraction of the way from the previous tick.
    virtual void UpdateSlowMo(float fraction);
    virtual void DrawShadow(Graphics* g);
    virtual void Draw(Graphics* g);
    virtual void DrawLight(Graphics* g);
    // Called by the board after it added the object.
    virtual void AddedToGame();
    // Called by the rules for each contact of a ball with an object whose mLogic is set.
    virtual void NotifyCollision(PhysObj* ball);
    virtual QuibVector2 GetCenter();
    virtual float GetXPos();
    virtual float GetYPos();
    virtual bool IsCollidableWith(PhysObj* other);
    virtual void SetActiveWithGrowAnim(bool on);

    // Tells the collision manager the object is registered with that its
    // Update has work again. Contacts and moves wake an object by
    // themselves; whoever changes a timer, effect or path from outside
    // Update (the rules) calls it.
    void Wake();
    // Sets the bounding box; a changed box is reported to the collision
    // manager, which keeps the boxes of sleeping objects sorted apart.
    void SetBox(float minX, float minY, float maxX, float maxY);

    // The values a record leaves at their defaults; shape, box, the flags
    // collidable, visible, moving, background, base object, ball-stop reset
    // and sim copy, the shared-image flag, mSubId and mSortId stay.
    void InitDefaults();
    // Active: collides and is drawn.
    void SetActive(bool on);
    // Creates (a blue peg) or drops the peg record.
    void SetIsPeg(bool on);
    void SetPegType(PegType type);
    void SetMoveUpdateCnt(int tick);
    // Places the object where its Mover is at the movement tick.
    void SyncPosWithMover();
    // Moves the object to a phase of its path: at once, or by travelling
    // there and stopping. A negative phase takes a whole cycle when the
    // object is already there.
    void SetMovingPercent(float phase, bool immediate);
    // The x position the object will have after the given further ticks.
    float GetFutureX(int ticks);
    // The Mover's centre, or the object's position without a Mover.
    float GetOrigX();
    float GetOrigY();
    // Fetches mImage by mImageName from the shared image cache; true when an
    // image was found. A bare name lies in images/levels/.
    bool LoadImage();

    // Draws mImage (or another image) centred at the object position plus
    // the image offset: mirrored, or turned by rot + mImageRot about the
    // object position; at sub-pixel positions when useFloat.
    void DrawImage(Graphics* g, float x, float y, float rot, bool useFloat, bool mirror);
    void DrawImage(Graphics* g, Image* image, float x, float y, float rot, bool useFloat, bool mirror);
    // A part of mImage for reveal effects: the low byte of mode picks which
    // part (DrawRevealMode), bit 0x100 reveals by fraction, else by 1 - fraction.
    void DrawImage(Graphics* g, float x, float y, float rot, bool useFloat, int mode, float fraction);

    // Whether a name from a level may name an image: relative, without "..".
    static bool IsSafeImageName(const std::string& name);

    // A new, empty object for a class id read from a stream: an object of
    // that class, or a plain object for an id outside the class ids.
    static PhysObj* ClassFactory(int classId);
    // Whether a stream may name the class id: the class exists. Object
    // references read through the class factory refuse every other id.
    static bool IsKnownClassId(int32_t classId);

    int32_t mShape = SHAPE_NONE;
    // Left, top, right, bottom (y grows downwards).
    float mBoxMinX = 0;
    float mBoxMinY = 0;
    float mBoxMaxX = 0;
    float mBoxMaxY = 0;
    bool mCollidable = true;
    bool mVisible = true;
    bool mMoving = true; // the Mover advances one tick per update
    bool mBackground = false; // drawn into the static background layer
    bool mForeground = false;
    bool mForeground2 = false; // with mForeground: the second foreground layer
    bool mBaseObj = false;     // belongs to the level's base layout
    bool mBallStopReset = false; // a contact resets the ball's stuck detection
    bool mDrawSort = false;      // drawn after the others, ordered by y
    bool mDrawFloat = false;     // drawn at sub-pixel positions
    bool mUseFloatDraw = false;  // derived when a record is read
    bool mImageShared = false;   // the image was already in the cache
    bool mSimCopy = false;       // lives in the computer opponent's private world
    bool mDrawShadow = true;
    float mBouncy = 0;
    float mRolly = 0;
    float mMaxBounceVel = 0;
    uint32_t mSolidColor = 0;          // 0xRRGGBB for objects drawn without an image
    uint32_t mOutlineColor = 0xFFFFFF; // 0xRRGGBB
    // What Update and the contact pass read, together.
    SmartPtr<Mover> mMover;
    SmartPtr<PegInfo> mPegInfo;
    int32_t mMoveUpdateCnt = 0;    // the movement tick
    int32_t mPendingMoveTicks = 0; // ticks left of a timed movement
    int32_t mDeactivateTicks = 0;  // turns the object inactive when it runs out
    int32_t mSound = 0;            // played by the rules on contact; 0 = none
    int32_t mSortId = 0;           // creation number; orders pairs and contacts
    std::string mId;               // role for the rules ("fever", "freeball", ...)
    std::string mLogic;            // logic tag ("movetoggle", ...)
    std::string mImageName;
    int32_t mSubId = 0;
    Image* mImage = nullptr;
    float mImageDX = 0; // offset of the image centre from the position
    float mImageDY = 0;
    float mImageRot = 0; // radians
    bool mOwnsImage = false;
    int32_t mFlipperFlags = 0;
    int32_t mEditDragMode = 0;
    // The collision manager the object is registered with (one at a time)
    // and its record there; the manager sets and clears them.
    CollisionMgr* mCollisionMgr = nullptr;
    int32_t mCollisionRecord = -1;
    bool mCollisionWatch = false; // the manager must hear of a change of the box

    static const float mDefaultGravity;
    static float mGravity; // added to a moving ball's vertical speed every tick
    static int32_t mCurSortId;
    static NotifyCollisionFunc mNotifyCollisionFunc; // installed while contacts are collected
    static CollisionMgr* mNotifyCollisionData;       // the manager collecting them
    // Set around a stream through PhysObjSyncScope, which puts them back.
    static int32_t mSyncType; // record variant: 0 saves, 1 level files, 3 opponent snapshots
    static bool mFastLoad;    // records load no image while set
    static bool mSlowMoPending; // set by the board around updates in slow motion
    static int32_t mOutlineMode; // 0 in the game; other values are editing views
    static bool mLevelEditing;   // the level tool is running
    static int32_t mEditDragPointMod; // point edit of the level tool: 1 insert, 2 delete

private:
    bool EditPegKey(const std::string& key, bool set);
    bool EditMoverKey(const std::string& key, bool set);
    bool EditPosKey(const std::string& key, bool set);
    bool EditAlignKey(bool set);
    bool EditFieldKey(const std::string& key);
};

} // namespace Quib
