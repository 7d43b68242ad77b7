#pragma once
// Fixtures of the game's widget kit: stand-in pictures, fonts and sound ids
// bound to the resource globals the controls read (restored afterwards), a
// layered font with a code-drawn alphabet, a sound manager that writes down
// what is played, and readable pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "support/TempDir.h"

namespace GameUiTest {

// Cell colours of the stand-in strips, one per state, so a drawn pixel
// tells which cell was drawn.
constexpr uint32_t kNormalCell = 0xFF204080;
constexpr uint32_t kOverCell = 0xFF40A0E0;
constexpr uint32_t kDownCell = 0xFF102040;
constexpr uint32_t kCheckedCell = 0xFF30C060;
constexpr uint32_t kCheckedOverCell = 0xFF80F0A0;

std::unique_ptr<Quib::MemoryImage> MakeFilled(int width, int height, uint32_t pixel);
// Cells stacked top to bottom, each width x cellHeight, framed by a darker edge.
std::unique_ptr<Quib::MemoryImage> MakeStrip(int width, int cellHeight, const std::vector<uint32_t>& cells);
uint32_t PixelAt(Quib::MemoryImage& image, int x, int y);
// Each channel within 3 of the expected: blending rounds in its own ways.
bool IsNear(uint32_t pixel, uint32_t expected);
void WritePNG(const std::string& path, Quib::MemoryImage& image);

// A font of capitals, digits and a few signs, 12 pixels a character, in the
// given number of layers: a shadow, the face, a glow, then copies of the face.
// It keeps its glyph sheet.
class LayeredFont {
public:
    explicit LayeredFont(int layers);
    Quib::ImageFont* get() { return mFont.get(); }

private:
    std::unique_ptr<Quib::MemoryImage> mSheet;
    std::unique_ptr<Quib::ImageFont> mFont;
};

// Binds stand-in pictures, fonts and sound ids to every resource global the
// game's controls and dialogs read; the globals are null again afterwards.
class StandInResources {
public:
    StandInResources();
    ~StandInResources();
    StandInResources(const StandInResources&) = delete;
    StandInResources& operator=(const StandInResources&) = delete;

    LayeredFont mButtonFont{3};
    LayeredFont mPlainFont{1};

private:
    std::vector<std::unique_ptr<Quib::MemoryImage>> mImages;
    void Bind(Quib::Image*& global, std::unique_ptr<Quib::MemoryImage> image);
    std::vector<Quib::Image**> mBoundImages;
};

// Sound ids the stand-ins bind.
constexpr int kButton1Sound = 11;
constexpr int kButton2Sound = 12;
constexpr int kDialogMoveSound = 13;

class RecordingSoundManager;

class RecordingInstance : public Quib::SoundInstance {
public:
    RecordingInstance(RecordingSoundManager* owner, int id) : mOwner(owner), mId(id) {}
    void Release() override {}
    void AutoRelease() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double semitones) override { mPitch = semitones; }
    void SetVolume(double volume) override { mVolume = volume; }
    void SetPan(int pan) override { mPan = pan; }
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override {}
    bool IsPlaying() override { return false; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 0; }

private:
    RecordingSoundManager* mOwner;
    int mId;
    double mPitch = 0;
    double mVolume = -1; // -1: never set
    int mPan = 0;
};

// Writes "<id>" for every sound played once with auto-release, with
// "@<pitch>" when its pitch was shifted, " pan=<pan>" when it was panned and
// " vol=<volume>" when its volume was set.
class RecordingSoundManager : public Quib::SoundManager {
public:
    bool Initialized() override { return true; }
    bool LoadSound(unsigned int, const std::string&) override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    void ReleaseSound(unsigned int) override {}
    void SetVolume(double) override {}
    bool SetBaseVolume(unsigned int, double) override { return false; }
    bool SetBasePan(unsigned int, int) override { return false; }
    Quib::SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1; }
    void SetMasterVolume(double) override {}
    void Flush() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return -1; }
    int GetNumSounds() override { return 0; }

    std::vector<std::string> Take();

    std::vector<std::string> mPlayed;

private:
    std::vector<std::unique_ptr<RecordingInstance>> mInstances;
};

} // namespace GameUiTest
