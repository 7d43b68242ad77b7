// What the characters of the trophy room say: a portrait's line when it is
// revealed, the lines about a trophy just presented or hovered, and idle
// lines now and then, each in the bubble slot of the character's stage.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Color.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/ProgressScreen.h"

namespace Quib {

namespace {

constexpr int kIdleHideCount = 400;
constexpr int kTextMaxWidth = 250;
constexpr int kTextColor = 0x494A8F;
// A hovered trophy gets its line this soon.
constexpr int kHoverCountdown = 10;
// The trophy lines pop up one after another from this delay on.
constexpr int kFirstTrophyLineDelay = 100;

// Between idle lines: 750 to 1549 updates without a bubble.
int32_t NextIdleCountdown()
{
    return int32_t(random() % 800 + 750);
}

template <class T>
void Shuffle(std::vector<T>& items)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(random()) % i]);
}

const std::string* TrophyLine(const CharacterInfo& info, int trophy)
{
    switch (trophy) {
    case TROPHY_ADVENTURE:
        return &info.mTrophyWinAdventure;
    case TROPHY_ALLCLEAR:
        return &info.mTrophyWinAllClear;
    case TROPHY_CHALLENGE:
        return &info.mTrophyWinChallenge;
    case TROPHY_ACE:
        return &info.mTrophyWinAce;
    default:
        return nullptr;
    }
}

bool Overlap(const TRect<int>& a, const TRect<int>& b)
{
    return a.mX + a.mWidth > b.mX && a.mY + a.mHeight > b.mY && a.mX < b.mX + b.mWidth &&
           a.mY < b.mY + b.mHeight;
}

} // namespace

CharacterInfo* ProgressScreen::GetCharacter(int character) const
{
    return mApp->mCharacterMgr ? mApp->mCharacterMgr->GetCharacterInfo(character) : nullptr;
}

SpeechBubble* ProgressScreen::ShowSpeech(int stage, const std::string& text, int autoHide, int delay, bool sound)
{
    std::unique_ptr<SpeechBubble>& slot = mBubbles[size_t(stage)];
    if (slot) {
        if (!slot->Hide(0))
            return nullptr;
        mFadingBubbles.push_back(std::move(slot));
    }
    int x = 0;
    int y = 0;
    SpeechBubble::EArrowPlacement placement = SpeechBubble::ARROW_NONE;
    GetPortraitSpeechInfo(stage, x, y, placement);

    auto bubble = std::make_unique<SpeechBubble>();
    if (sound)
        bubble->mShowSound = SOUND_SPEECH_BUBBLE_POPUP;
    bubble->SetFontPadding(-10, -20);
    bubble->SetTextMaxWidth(kTextMaxWidth);
    bubble->mJustification = 0;
    bubble->refreshTextBounds();
    bubble->SetText(text, *FONT_STAGE, Color(kTextColor, 255));
    bubble->Move(x, y, placement, 0, 0);
    bubble->Show(delay);
    bubble->mMinHeight = 20;
    bubble->mAutoHideCount = autoHide;
    bubble->refreshTextBounds();
    slot = std::move(bubble);
    return slot.get();
}

void ProgressScreen::getTrophyWinDialogue(int trophy, std::vector<std::pair<int, std::string>>& lines)
{
    lines.clear();
    for (int character = 0; character < kNumPortraits; ++character) {
        const CharacterInfo* info = GetCharacter(character);
        const std::string* line = info ? TrophyLine(*info, trophy) : nullptr;
        if (line && !line->empty())
            lines.emplace_back(character, *line);
    }
}

// Every character with a line about the trophy speaks, in random order,
// except those whose bubbles would cover an earlier one: each bubble is
// tried out first, then they pop up one after another and stay until
// clicked. The adventure trophy has the stage to itself.
void ProgressScreen::TrophySpeech(int trophy)
{
    if (trophy == TROPHY_ADVENTURE)
        return;
    std::vector<std::pair<int, std::string>> lines;
    getTrophyWinDialogue(trophy, lines);
    Shuffle(lines);

    std::vector<TRect<int>> accepted;
    for (size_t i = 0; i < lines.size();) {
        SpeechBubble* trial = ShowSpeech(GetStageForCharacter(lines[i].first), lines[i].second, -1, 0, false);
        bool covers = !trial;
        for (size_t j = 0; !covers && j < accepted.size(); ++j)
            covers = Overlap(trial->GetExtents(), accepted[j]);
        if (covers) {
            lines.erase(lines.begin() + std::ptrdiff_t(i));
        } else {
            accepted.push_back(trial->GetExtents());
            ++i;
        }
    }
    for (std::unique_ptr<SpeechBubble>& bubble : mBubbles)
        bubble.reset();

    int delay = kFirstTrophyLineDelay;
    for (const auto& [character, line] : lines) {
        ShowSpeech(GetStageForCharacter(character), line, -1, delay, true);
        delay += int(random() % 15 + 20);
    }
}

bool ProgressScreen::TryAddIdleSpeech()
{
    int hovered = -1;
    for (int trophy = 0; trophy < NUM_TROPHIES && hovered == -1; ++trophy) {
        if (mTrophyGlow[size_t(trophy)] >= 1)
            hovered = trophy;
    }
    if (hovered == -1)
        mTrophyLinesTrophy = -1;
    else if (hovered != mTrophyLinesTrophy)
        mIdleCountdown = std::min(mIdleCountdown, int32_t(kHoverCountdown));

    // The countdown runs only while nobody speaks.
    for (const std::unique_ptr<SpeechBubble>& bubble : mBubbles) {
        if (bubble)
            return false;
    }
    if (--mIdleCountdown > 0)
        return false;

    if (hovered == -1)
        return SayIdleLine();
    const bool said = SayTrophyLine(hovered);
    mIdleCountdown = NextIdleCountdown();
    return said;
}

// The other trophies' lines start over, reshuffled, when they run out; the
// adventure trophy's are said once each while it stays hovered.
bool ProgressScreen::SayTrophyLine(int trophy)
{
    const bool adventureAgain = mTrophyLinesTrophy == TROPHY_ADVENTURE && trophy == TROPHY_ADVENTURE;
    if ((mTrophyLinesTrophy != trophy || mTrophyLines.empty()) && !adventureAgain) {
        mTrophyLinesTrophy = trophy;
        getTrophyWinDialogue(trophy, mTrophyLines);
        Shuffle(mTrophyLines);
    }
    if (mTrophyLines.empty())
        return false;
    const auto [character, line] = std::move(mTrophyLines.back());
    mTrophyLines.pop_back();
    ShowSpeech(GetStageForCharacter(character), line, kIdleHideCount, 0, true);
    return true;
}

// The stages take turns in a shuffled order, each character its idle lines
// in a shuffled order; a stage not completed yet passes its turn to the
// next one on the next update.
bool ProgressScreen::SayIdleLine()
{
    const PlayerInfo* profile = Profile();
    if (!profile)
        return false;
    if (mIdleStageOrder.empty()) {
        for (int stage = 0; stage < kNumPortraits; ++stage)
            mIdleStageOrder.push_back(stage);
        Shuffle(mIdleStageOrder);
    }
    int stage = 0;
    const CharacterInfo* info = nullptr;
    while (!info) {
        if (mIdleStageOrder.empty())
            return false;
        stage = mIdleStageOrder.back();
        mIdleStageOrder.pop_back();
        info = GetCharacter(GetCharacterForStage(stage));
    }
    if (profile->mStage <= stage)
        return false;

    std::vector<int>& order = mIdleLineOrder[size_t(stage)];
    if (order.empty()) {
        for (size_t i = 0; i < info->mTrophyIdle.size(); ++i)
            order.push_back(int(i));
        Shuffle(order);
    }
    if (order.empty())
        return false;
    const int index = order.back();
    order.pop_back();
    ShowSpeech(stage, info->mTrophyIdle[size_t(index)], kIdleHideCount, 0, true);
    mIdleCountdown = NextIdleCountdown();
    return true;
}

} // namespace Quib
