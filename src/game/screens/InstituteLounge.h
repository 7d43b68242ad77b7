#pragma once
// The animated night-time lounge behind the main menu and the intro screen:
// a flickering fire, a bicycle passing the window, drifting steam, a sad
// figure that fades in on request, the keepsakes of the stages and the
// player's master trophies (decals that glow under the pointer and open
// other screens when clicked), the link that opens the user list, and the
// one speech bubble of the scene with its tips and welcome.
//
// All positions are in the scene's own 800 x 600 coordinates. The screens
// built on the lounge call its update, drawing, mouse and speech operations
// from their own; the non-virtual ones are meant to be called that way.
// Every animation counts updates (100 per second), and whatever chance the
// scene uses comes from random(), never from the game's generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class AreaParticleEffect;
class BramblewickApp;
class HyperlinkWidget;
class Image;
class ImageMgr;
class SpeechBubble;

class InstituteLounge : public Widget, public ButtonListener {
public:
    // One keepsake or trophy on the lounge's walls.
    class DecalData {
    public:
        DecalData();
        ~DecalData();
        DecalData(const DecalData&) = delete;
        DecalData& operator=(const DecalData&) = delete;

        // "Trophy:<kind>" or "Decal:<image name><layer>"; the profile
        // remembers it once the decal has been announced.
        std::string mName;
        // Sparkles announcing a new decal; null when none.
        std::unique_ptr<AreaParticleEffect> mParticles;
        Image* mImage = nullptr; // not owned
        std::string mTipText;
        // A width or height of 0: the pointer never hovers the decal itself.
        TRect<int> mHoverRect;
        CurvedVal mAlphaCurve;
        CurvedVal mOffsetXCurve; // pixels added to mX
        CurvedVal mOffsetYCurve;
        int mX = 0; // top-left corner of the image
        int mY = 0;
        float mEmitRateMod = 0; // scales the sparkle density
        int mLayer = 0;         // lower layers are drawn first
        int mTrophy = -1;       // the master trophy 0-3, or -1 for a stage's decal
        int mStage = -1;        // the stage's index in the catalogue, or -1 for a trophy
        float mGlow = 0;        // hover highlight 0..1
        // Fade-in, negative while the decal waits to appear; clamped to 0..1
        // where it is used.
        float mFade = 0;
        // Under the pointer, or of the same stage as the decal that is.
        bool mHovered = false;
    };

    // Tip ids of SetCurBubble.
    enum {
        TIP_TEXT = -1, // the text passed
        TIP_WELCOME = 0,
        TIP_ADVENTURE = 1,
        TIP_QUICKPLAY = 2,
        TIP_DUEL = 3,
        TIP_CHALLENGE = 4,
        TIP_DEMO = 5,
        TIP_REPLAYS = 6,
        TIP_OPTIONS = 7,
        TIP_QUIT = 8,
        TIP_STATS = 9,
        TIP_CUSTOM_LEVEL = 10,
        TIP_DOWNLOAD_LEVELS = 50,
        TIP_DOWNLOADED_LEVELS = 51,
    };

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kUserLinkId = 0;
    // Where the bubble's arrow points: the speaker by the fire.
    static constexpr int kBubbleTipX = 192;
    static constexpr int kBubbleTipY = 202;

    // Starts the lounge's ambience.
    explicit InstituteLounge(BramblewickApp* app);
    ~InstituteLounge() override;

    using Widget::DrawOverlay;
    using Widget::MouseDown;

    void Update() override;
    void Draw(Graphics* g) override;
    // A debug aid, off unless mShowDebug is set: the hover boxes and the
    // pointer's position.
    void DrawOverlay(Graphics* g) override;
    // A hovered decal opens its screen: a trophy the progress screen, a
    // stage's keepsake the level selection of that stage.
    void MouseDown(int x, int y, int clickCount) override;
    // The user link opens the user list.
    void ButtonDepress(int32_t id) override;

    // One update; (dx, dy) is added to the pointer's position for the hover test.
    void Update(int dx, int dy);
    // The whole scene, translated by (dx, dy).
    void Draw(Graphics* g, int dx, int dy);
    // Builds the decals again from the profile's trophies and the stage
    // catalogue. With announceNew, decals the profile has not seen yet appear
    // late and sparkle, and the profile remembers them.
    void RefreshDecals(bool announceNew);
    // Shows a new bubble for a tip id (or for the text, with TIP_TEXT) and
    // returns it; null when nothing new was shown. Unless forced, a request
    // for what is shown already is ignored, and a new one only shows once
    // delay other requests have come in since the last bubble appeared.
    SpeechBubble* SetCurBubble(int id, std::string text, int delay, bool force);
    // The tip of the hovered decal, or the welcome when none is hovered.
    void UpdateSpeech();
    // Starts hiding every fully shown bubble.
    void HideAllBubbles();

    std::vector<std::unique_ptr<SpeechBubble>> mSpeechBubbles; // newest last
    float mFireIntensity = 1.0f;
    int32_t mTick = 0; // updates since construction
    int mBubbleMinWidth = 100;
    std::string mCurBubbleText;
    int mCurBubbleType = -1;
    int mBubbleDelayCnt = 0;
    int mSadTimer = 0; // updates for which the sad figure is wanted
    float mSadAlpha = 0;
    HyperlinkWidget* mUserLink = nullptr; // a child widget
    bool mShowDebug = false;
    std::unique_ptr<ImageMgr> mImageMgr; // the stage decals' images
    std::vector<std::unique_ptr<DecalData>> mDecals; // by layer, lowest first
    bool mHoverEnabled = true;
    BramblewickApp* mApp;

private:
    void UpdateSadFigure();
    void UpdateUserLink();
    // The stage of the hovered decal, -1 when none is or a trophy is.
    int UpdateHover(int dx, int dy);
    void UpdateDecals(int hoveredStage);
    void UpdateBubbles();
    // Whether an open dialog, or the chain it hangs from, covers a part of the
    // lounge: the bubbles there stay hidden while it stands.
    bool IsUnderDialog(const TRect<int>& area) const;
    bool IsBubbleUnderDialog(SpeechBubble& bubble) const;

    void DrawFire(Graphics* g);
    void DrawBicycle(Graphics* g);
    void DrawSteam(Graphics* g);
    void DrawDecals(Graphics* g);

    void AddTrophyDecals();
    // The stages that have decals, in catalogue order.
    std::vector<int> AddStageDecals();
    void AnnounceNewDecals(const std::vector<int>& stageOrder);

    std::string TipText(int id) const;
    void DrawQuickPlayStats(SpeechBubble& bubble);
    void DrawChallengeStats(SpeechBubble& bubble);
    void DrawWelcome(SpeechBubble& bubble, const std::string& name, int stage);
};

} // namespace Quib
