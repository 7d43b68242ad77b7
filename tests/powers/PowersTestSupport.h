#pragma once
// A board in the middle of a shot with a power at hand: the shot fixture of
// the rules, with the powers' sounds known by their ids and helpers to put
// pegs and balls where a test wants them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/LogicMgr.h"
#include "game/catalogue/PowerupType.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"
#include "rules/ShotTestSupport.h"

namespace PowersTest {

class PowerFixture : public RulesTest::ShotFixture {
protected:
    PowerFixture()
    {
        BindSounds({
            {&Quib::SOUND_POWERUP, Quib::SOUND_POWERUP_ID},
            {&Quib::SOUND_POWERUP_GUIDE, Quib::SOUND_POWERUP_GUIDE_ID},
            {&Quib::SOUND_POWERUP_MULTIBALL, Quib::SOUND_POWERUP_MULTIBALL_ID},
            {&Quib::SOUND_POWERUP_PYRAMID, Quib::SOUND_POWERUP_PYRAMID_ID},
            {&Quib::SOUND_POWERUP_SPACEBLAST, Quib::SOUND_POWERUP_SPACEBLAST_ID},
            {&Quib::SOUND_POWERUP_FLIPPERS, Quib::SOUND_POWERUP_FLIPPERS_ID},
            {&Quib::SOUND_POWERUP_SPOOKYBALL, Quib::SOUND_POWERUP_SPOOKYBALL_ID},
            {&Quib::SOUND_POWERUP_FLOWERPOWER, Quib::SOUND_POWERUP_FLOWERPOWER_ID},
            {&Quib::SOUND_POWERUP_FIREBALL, Quib::SOUND_POWERUP_FIREBALL_ID},
            {&Quib::SOUND_POWERUP_ZEN, Quib::SOUND_POWERUP_ZEN_ID},
            {&Quib::SOUND_POWERUP_LIGHTNING, Quib::SOUND_POWERUP_LIGHTNING_ID},
            {&Quib::SOUND_SPOOKYBALL2, Quib::SOUND_SPOOKYBALL2_ID},
            {&Quib::SOUND_SPOOKYBALL3, Quib::SOUND_SPOOKYBALL3_ID},
            {&Quib::SOUND_SPOOKYBALL4, Quib::SOUND_SPOOKYBALL4_ID},
            {&Quib::SOUND_FLIPPERUP, Quib::SOUND_FLIPPERUP_ID},
            {&Quib::SOUND_FLIPPERDOWN, Quib::SOUND_FLIPPERDOWN_ID},
            {&Quib::SOUND_EXPLODE, Quib::SOUND_EXPLODE_ID},
        });
    }

    // The level's pegs are given; the shot starts with the first ball high
    // in the middle and the player's power.
    void StartWith(Driver::LevelBuilder& level, Quib::PowerupType power)
    {
        StartShot(level);
        mLogic->mPowerup[0] = power;
    }

    // The pitches of the sound queued or played, in order.
    std::vector<float> Pitches(int32_t sound) const
    {
        std::vector<float> pitches;
        for (const auto& [tick, desc] : mBoard->mSoundMgr->mDelayedSounds)
            if (desc.mSoundId == sound)
                pitches.push_back(desc.mPitch);
        return pitches;
    }
    bool PlayedAt(int32_t sound, float pitch) const
    {
        for (const auto& [desc, tick] : mBoard->mSoundMgr->mLastPlayed)
            if (desc.mSoundId == sound && desc.mPitch == pitch)
                return true;
        return false;
    }

    // Every line of the newest text whose first line is line, joined by
    // new lines; empty when there is none.
    std::string TextOf(const std::string& line)
    {
        const Quib::FloatingText* text = FindText(line);
        if (!text)
            return std::string();
        std::string joined;
        for (const std::string& part : text->mLines)
            joined += (joined.empty() ? "" : "\n") + part;
        return joined;
    }

    int32_t& Charge(Quib::PowerupType power) { return mLogic->mPowerupCharges[power][0]; }
    bool IsHit(int index) { return Peg(index)->mPegInfo->mHit; }
};

} // namespace PowersTest
