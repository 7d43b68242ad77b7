/*
 * Mixes music channels into an audio output, which the player joins as a source in Init. Game
 * threads make channels from files or module data, get a nonzero handle for each, and change them
 * under mLock. The output thread calls Render, which only try-locks mLock and gives up for that
 * cycle rather than wait. For each playing channel, Render decodes blocks of up to kMaxBlockFrames
 * into the channel's own buffer. It then resamples them by linear interpolation from the channel's
 * frequency to the output rate and adds them to the mix with the channel's volume and pan. Nothing
 * is heard until Start sets mStarted, and Stop or Free clears it.
 */
#include "framework/sound/MusicPlayer.h"

#include <algorithm>
#include <thread>

namespace Quib {

// A single player shared by the whole process, created on first request by LoadBassDLL and never
// deleted here.
MusicPlayer* gBass = nullptr;

void LoadBassDLL()
{
    if (!gBass)
        gBass = new MusicPlayer;
}

namespace {

constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;
// An amplify of 50 leaves a module's gain unchanged; 100 doubles it and 0 silences it.
constexpr int kUnityAmplify = 50;
// Decoding a little at a time keeps a module's reported row close to what is heard.
constexpr int kMaxBlockFrames = 4096;
// The number of extra try-locks Render makes, each after a yield, before it skips a cycle.
constexpr int kLockAttempts = 16;

} // namespace

// Both decoder owners stay empty except one, and mDecoder points at that one. mModule being set is
// how the code tells a module channel from a stream channel.
struct MusicPlayer::Channel {
    std::unique_ptr<StreamDecoder> mStream;
    std::unique_ptr<ModuleDecoder> mModule;
    MusicDecoder* mDecoder = nullptr;
    int mState = kMusicStopped;
    uint32_t mFlags = 0;
    int mDefaultFrequency = 0;
    int mFrequency = 0;
    int mVolume = 100;
    int mPan = 0;
    int mAmplify = kUnityAmplify;

    // Linear interpolation between two decoded frames; mPhase lies in [0, 1).
    bool mPrimed = false;
    bool mAtEnd = false; // mCurrent is the last frame
    float mCurrent[2] = {};
    float mNext[2] = {};
    double mPhase = 0.0;
    std::vector<float> mBlock = std::vector<float>(size_t(kMaxBlockFrames) * 2); // never resized while playing
    size_t mBlockPos = 0;
    size_t mBlockFrames = 0;

    // Only modules take the loop and ramp flags into their decoder. A stream's looping is done by
    // Pull, which checks mFlags.
    void ApplyFlags(uint32_t flags)
    {
        mFlags = flags;
        if (mModule) {
            mModule->SetLooping(flags & kMusicLoop);
            mModule->SetVolumeRamping(flags & kMusicRamp);
        }
    }

    // After the position moves, nothing decoded before may play.
    void Unprime()
    {
        mPrimed = false;
        mAtEnd = false;
        mPhase = 0.0;
        mBlockPos = mBlockFrames = 0;
    }

    // The music is over; a later play without restart ends again at once.
    void Stop()
    {
        mState = kMusicStopped;
        Unprime();
    }

    // Past the last frame the current one is held until it has played.
    void PullNext(int demand)
    {
        // When nothing is left, mNext copies mCurrent, so interpolation holds the last frame flat
        // until Mix sees mAtEnd and stops.
        if (!Pull(this, demand, mNext)) {
            mAtEnd = true;
            mNext[0] = mCurrent[0];
            mNext[1] = mCurrent[1];
        }
    }
};

MusicPlayer::~MusicPlayer()
{
    Free();
}

bool MusicPlayer::Init(Platform::AudioOutput* output, int rate)
{
    if (rate <= 0)
        return false;
    // Leaves any earlier output first, so the player is a source of one output at most.
    if (mOutput)
        mOutput->RemoveSource(this);
    {
        std::lock_guard lock(mLock);
        mRate = rate;
    }
    mOutput = output;
    if (mOutput) {
        mOutputRate = mOutput->SampleRate();
        mOutput->AddSource(this);
    }
    return true;
}

void MusicPlayer::Start()
{
    std::lock_guard lock(mLock);
    mStarted = true;
}

void MusicPlayer::Stop()
{
    std::lock_guard lock(mLock);
    mStarted = false;
}

void MusicPlayer::Free()
{
    if (mOutput)
        mOutput->RemoveSource(this);
    mOutput = nullptr;
    // The channels are swapped out under the lock but destroyed when this function returns, after
    // the lock is released, so closing decoders never blocks Render.
    std::map<MusicHandle, std::unique_ptr<Channel>> gone;
    {
        std::lock_guard lock(mLock);
        mStarted = false;
        gone.swap(mChannels);
        // The player is the process's; the next interface to use it starts
        // from full volume as the first one did.
        mStreamVolume = 100;
        mModuleVolume = 100;
    }
}

void MusicPlayer::SetStreamVolume(int volume)
{
    std::lock_guard lock(mLock);
    mStreamVolume = std::clamp(volume, 0, 100);
}

void MusicPlayer::SetModuleVolume(int volume)
{
    std::lock_guard lock(mLock);
    mModuleVolume = std::clamp(volume, 0, 100);
}

MusicHandle MusicPlayer::CreateFileStream(const std::string& path, uint32_t flags)
{
    auto channel = std::make_unique<Channel>();
    StreamKind kind;
    if (StreamKindOf(path, &kind))
        channel->mStream = OpenStreamDecoder(kind, path);
    if (!channel->mStream)
        return 0;
    channel->mDecoder = channel->mStream.get();
    channel->ApplyFlags(flags);
    return Add(std::move(channel));
}

MusicHandle MusicPlayer::LoadModule(const void* data, size_t size, uint32_t flags, int frequency)
{
    int rate;
    {
        std::lock_guard lock(mLock);
        // A positive frequency is clamped to 100 to 100000, e.g. 200000 becomes 100000; 0 or less
        // falls back to the rate given to Init.
        rate = frequency > 0 ? std::clamp(frequency, kMinFrequency, kMaxFrequency) : mRate;
    }
    auto channel = std::make_unique<Channel>();
    channel->mModule = OpenModuleDecoder(data, size, rate);
    if (!channel->mModule)
        return 0;
    channel->mDecoder = channel->mModule.get();
    channel->ApplyFlags(flags);
    return Add(std::move(channel));
}

MusicHandle MusicPlayer::Add(std::unique_ptr<Channel> channel)
{
    // Setting a frequency of 0 later restores this decoder rate.
    channel->mDefaultFrequency = channel->mFrequency = channel->mDecoder->Rate();
    std::lock_guard lock(mLock);
    // Handle 0 is skipped because it is the failure result of CreateFileStream and LoadModule;
    // handles still in use are skipped too.
    do
        ++mLastHandle;
    while (mLastHandle == 0 || mChannels.count(mLastHandle));
    mChannels.emplace(mLastHandle, std::move(channel));
    return mLastHandle;
}

bool MusicPlayer::FreeStream(MusicHandle handle)
{
    return Release(handle, false);
}

bool MusicPlayer::FreeModule(MusicHandle handle)
{
    return Release(handle, true);
}

bool MusicPlayer::Release(MusicHandle handle, bool module)
{
    // gone is declared before the guard, so it is destroyed after the guard unlocks, and the
    // decoder closes outside the lock.
    std::unique_ptr<Channel> gone;
    std::lock_guard lock(mLock);
    auto it = mChannels.find(handle);
    // A stream handle passed to FreeModule, or a module handle to FreeStream, is refused and the
    // channel stays.
    if (it == mChannels.end() || bool(it->second->mModule) != module)
        return false;
    gone = std::move(it->second);
    mChannels.erase(it);
    return true;
}

MusicPlayer::Channel* MusicPlayer::Find(MusicHandle handle) const
{
    auto it = mChannels.find(handle);
    return it == mChannels.end() ? nullptr : it->second.get();
}

bool MusicPlayer::Play(MusicHandle handle, bool restart)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel)
        return false;
    if (restart) {
        // Rewinding alone is not enough: Unprime also throws away the frames already buffered from
        // the old position.
        channel->mDecoder->Rewind();
        channel->Unprime();
    }
    channel->mState = kMusicPlaying;
    return true;
}

bool MusicPlayer::StopChannel(MusicHandle handle)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel)
        return false;
    channel->mState = kMusicStopped;
    return true;
}

bool MusicPlayer::Pause(MusicHandle handle)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel || channel->mState != kMusicPlaying)
        return false;
    channel->mState = kMusicPaused;
    return true;
}

int MusicPlayer::GetState(MusicHandle handle) const
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    return channel ? channel->mState : kMusicStopped;
}

bool MusicPlayer::SetAttributes(MusicHandle handle, int frequency, int volume, int pan)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel)
        return false;
    // 0 restores the decoder's rate, kKeepFrequency leaves the value alone, and anything else is
    // clamped to 100 to 100000.
    if (frequency == 0)
        channel->mFrequency = channel->mDefaultFrequency;
    else if (frequency != kKeepFrequency)
        channel->mFrequency = std::clamp(frequency, kMinFrequency, kMaxFrequency);
    if (volume != kKeepVolume)
        channel->mVolume = std::clamp(volume, 0, 100);
    if (pan != kKeepPan)
        channel->mPan = std::clamp(pan, -100, 100);
    return true;
}

bool MusicPlayer::GetAttributes(MusicHandle handle, int* frequency, int* volume, int* pan) const
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel)
        return false;
    if (frequency)
        *frequency = channel->mFrequency;
    if (volume)
        *volume = channel->mVolume;
    if (pan)
        *pan = channel->mPan;
    return true;
}

bool MusicPlayer::SetFlags(MusicHandle handle, uint32_t flags)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel)
        return false;
    channel->ApplyFlags(flags);
    return true;
}

bool MusicPlayer::SetBytePosition(MusicHandle handle, uint64_t bytes)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel || !channel->mStream || !channel->mStream->SeekBytes(bytes))
        return false;
    channel->Unprime();
    return true;
}

bool MusicPlayer::SetOrderPosition(MusicHandle handle, int order, int row)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel || !channel->mModule || !channel->mModule->SetOrderRow(order, row))
        return false;
    channel->Unprime();
    return true;
}

int32_t MusicPlayer::GetOrderPosition(MusicHandle handle) const
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel || !channel->mModule)
        return -1;
    // The order is packed in the low 16 bits and the row in the high 16 bits. Order 3, row 5 gives
    // 0x00050003.
    return int32_t(uint32_t(channel->mModule->Order() & 0xFFFF) | uint32_t(channel->mModule->Row() & 0xFFFF) << 16);
}

bool MusicPlayer::SetAmplify(MusicHandle handle, int amplify)
{
    std::lock_guard lock(mLock);
    Channel* channel = Find(handle);
    if (!channel || !channel->mModule)
        return false;
    channel->mAmplify = std::clamp(amplify, 0, 100);
    return true;
}

size_t MusicPlayer::ChannelCount() const
{
    std::lock_guard lock(mLock);
    return mChannels.size();
}

// The next decoded frame into frame; a looping stream starts over at its end.
// False when the music is over.
bool MusicPlayer::Pull(Channel* channel, int demand, float* frame)
{
    // A new block is decoded only once every frame of the last one has been used.
    if (channel->mBlockPos == channel->mBlockFrames) {
        int want = std::clamp(demand, 1, kMaxBlockFrames);
        int got = channel->mDecoder->Read(channel->mBlock.data(), want);
        // A looping stream that comes up empty is rewound and read once more. If that also gives
        // nothing, the music counts as over.
        if (got == 0 && (channel->mFlags & kMusicLoop) && channel->mDecoder->Rewind())
            got = channel->mDecoder->Read(channel->mBlock.data(), want);
        if (got <= 0)
            return false;
        channel->mBlockPos = 0;
        channel->mBlockFrames = size_t(got);
    }
    frame[0] = channel->mBlock[2 * channel->mBlockPos];
    frame[1] = channel->mBlock[2 * channel->mBlockPos + 1];
    ++channel->mBlockPos;
    return true;
}

void MusicPlayer::Mix(Channel* channel, float* out, int frames, int rate, float left, float right)
{
    // The number of source frames per output frame. A 22050 channel on a 44100 output gives 0.5,
    // so each decoded frame spans two output frames.
    double step = double(channel->mFrequency) / double(rate);
    for (int i = 0; i < frames; ++i) {
        // Decode only as far as this call will reach.
        int demand = int(double(frames - i) * step) + 2;
        // Priming fills both interpolation frames. If not even the first one decodes, the channel
        // stops, and the frames it has not filled get nothing added.
        if (!channel->mPrimed) {
            if (!Pull(channel, demand, channel->mCurrent)) {
                channel->Stop();
                return;
            }
            channel->PullNext(demand);
            channel->mPrimed = true;
        }
        float t = float(channel->mPhase);
        out[2 * i] += (channel->mCurrent[0] + (channel->mNext[0] - channel->mCurrent[0]) * t) * left;
        out[2 * i + 1] += (channel->mCurrent[1] + (channel->mNext[1] - channel->mCurrent[1]) * t) * right;
        channel->mPhase += step;
        // A step above 1 can pass several source frames in one output frame, and each one passed
        // moves the pair forward by one.
        while (channel->mPhase >= 1.0) {
            channel->mPhase -= 1.0;
            // The held last frame has now played for one full step, so the channel stops here.
            if (channel->mAtEnd) {
                channel->Stop();
                return;
            }
            channel->mCurrent[0] = channel->mNext[0];
            channel->mCurrent[1] = channel->mNext[1];
            channel->PullNext(demand);
        }
    }
}

void MusicPlayer::Render(float* mix, uint32_t frames)
{
    Render(mix, int(frames), mOutputRate);
}

void MusicPlayer::Render(float* out, int frames, int rate)
{
    // The output thread must not wait on the lock. Other threads hold it only
    // for moments, except to move a position, and then the music misses one cycle.
    std::unique_lock lock(mLock, std::try_to_lock);
    // Gives a busy lock up to 16 more tries, each after a yield, and then leaves the mix untouched
    // for this cycle.
    for (int attempt = 0; !lock.owns_lock() && attempt < kLockAttempts; ++attempt) {
        std::this_thread::yield();
        lock.try_lock();
    }
    if (!lock.owns_lock() || !mStarted || rate <= 0 || frames <= 0)
        return;
    for (auto& [handle, channel] : mChannels) {
        if (channel->mState != kMusicPlaying)
            continue;
        // Module gain: at volume 80, module volume 100 and amplify 100, the gain is 0.8 × 1 × 2 =
        // 1.6. A stream only takes the stream volume.
        float gain = float(channel->mVolume) / 100.0f;
        if (channel->mModule)
            gain *= float(mModuleVolume) / 100.0f * float(channel->mAmplify) / float(kUnityAmplify);
        else
            gain *= float(mStreamVolume) / 100.0f;
        // Pan only attenuates the far side. At pan 50, left is 50/100 of gain and right stays at
        // full gain, since min caps it at 100.
        float left = gain * float(std::min(100, 100 - channel->mPan)) / 100.0f;
        float right = gain * float(std::min(100, 100 + channel->mPan)) / 100.0f;
        Mix(channel.get(), out, frames, rate, left, right);
    }
}

} // namespace Quib
