#pragma once
// The page of adventure story shown before the first level of a stage, and
// the final story after the last one. It opens two text boxes one after the
// other and types their texts out with a typing sound and pauses after
// punctuation; the second box brings in the stage's new character with a
// wave and sparkles. Continue starts the board, through the dream transition
// when 3-D drawing is available: a snapshot of the screen that waves and
// fades over the new board. The final page restarts the adventure and leads
// back to the main menu.
//
// Time counts in updates. The sparkles draw from random(), never from the
// game's generator.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/catalogue/StoryData.h"
#include "game/effects/AreaParticleEffect.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class HyperlinkWidget;
class Image;
class StageInfo;

class StoryScreen : public Widget, public ButtonListener {
public:
    static constexpr int32_t kFinalStage = 12;
    // The stage whose new character appears at once, without wave or sparkles.
    static constexpr int32_t kPlainEntranceStage = 10;
    static constexpr int32_t kAllShown = 1000000;

    // forceFinal: the final page without restarting the adventure; keepMusic:
    // the final page keeps the music playing.
    StoryScreen(BramblewickApp* app, bool forceFinal, bool keepMusic);
    ~StoryScreen() override;

    using Widget::MouseDown;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    // A left or middle click shows all text at once; right clicks are ignored.
    void MouseDown(int x, int y, int clickCount) override;
    // Continue, by button or link.
    void ButtonDepress(int32_t id) override;

    // The page dissolves into the board that the application shows under it.
    void StartDreamTransition();
    // Seconds the dream transition lasts.
    double GetDreamLength() const;
    // The text colour of the character of an adventure stage, 0xRRGGBB.
    static int32_t GetColorForCharacter(int stage);

    BramblewickApp* mApp;
    BrambleButton* mContinueButton = nullptr; // a child widget
    HyperlinkWidget* mContinueLink = nullptr; // a child widget, shown on the final page
    StageInfo* mStageInfo = nullptr;          // null when the catalogue lacks the stage
    int32_t mStage = 0;                       // 0-11, 12 for the final page
    int32_t mButtonTargetX = 0;
    int32_t mButtonTargetY = 0;
    bool mIsFinalPage = false;
    bool mKeepMusic;
    bool mTypingDone = false;
    bool mForceFinal;
    // Characters revealed over texts 2 and 3 together; kAllShown once skipped.
    int32_t mCharsShown = 0;
    int32_t mCharsDrawn = 0; // running count while the texts are drawn
    int32_t mCharDelay = 0;  // updates before the next character
    int32_t mPause = 0;      // updates before the next box opens
    int32_t mFadeStep = 0;   // fade-in of the newest box: 0 none, else 1-19
    int32_t mBoxCount = 0;   // boxes opened: 0, 1, 2, and 3 once text 3 is typed
    CurvedVal mNewCharFade;
    CurvedVal mNewCharWave;
    CurvedVal mNewCharPhase;
    CurvedVal mDreamFade;
    CurvedVal mDreamWave;
    CurvedVal mDreamPhase;
    std::unique_ptr<Image> mDreamImage; // the screen as it was when the dream began
    bool mDreaming = false;
    int32_t mDreamStart = 0; // the application's update count then
    AreaParticleEffect mParticles;

private:
    void InitText();
    void SetupParticles();

    // The typing machine, once an update.
    void DoUpdate();
    void OpenNextBox();
    void EndNewCharEntrance();
    // The newest box's text has nothing to type: it counts as typed out.
    bool NewestTextIsEmpty() const;
    // Sets the pauses after the character at index over texts 2 and 3;
    // false when there is no such character.
    bool PaceAfter(int32_t index);
    void FinishTyping();

    // Story text num (1-3): its elements, empty when it has none.
    const std::vector<StoryData>& GetText(int num) const;
    int32_t CharCount(int num) const;
    // The stage whose character speaks the text after text num.
    int32_t GetSpeaker(int num) const;

    void DrawPage(Graphics* g);
    void DrawBoxes(Graphics* g);
    void DrawTexts(Graphics* g);
    void DrawDream(Graphics* g);
    void DoDrawText(Graphics* g, TRect<int> rect, const std::vector<StoryData>& text);
    void DrawNewCharacterPlusFrame(Graphics* g, int stage, int x, int y, bool dream);
};

} // namespace Quib
