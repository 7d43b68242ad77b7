// Reading characters/characters.cfg: the groups and keys, and the frames cut
// out of the image strips.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/Common.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/kit/ImageHelpers.h"
#include "orv/ConfigParser.h"
#include "orv/ParserException.h"

namespace Quib {

namespace {

// Prefix for every path built from a name in the file.
constexpr const char* kFolder = "characters/";

std::unique_ptr<MemoryImage> LoadImage(const std::string& path)
{
    // With no app there is nothing to load from, so every image comes back null.
    if (!gQuibAppBase)
        return nullptr;
    return std::unique_ptr<MemoryImage>(gQuibAppBase->GetImage(path, true));
}

// Two integers with a comma between them.
TPoint<int32_t> ReadPair(StringParser& values)
{
    const int32_t x = values.ReadInt();
    values.EnsureNextChar(',');
    // The second integer is read after the comma.
    return TPoint<int32_t>(x, values.ReadInt());
}

bool SameSize(const MemoryImage& a, const MemoryImage& b)
{
    return a.mWidth == b.mWidth && a.mHeight == b.mHeight;
}

// The window grown by one pixel on each side where the frame leaves room.
TRect<int> GrowInside(const TRect<int>& window, const TRect<int>& frame)
{
    TRect<int> grown = window;
    // A side grows only where the frame leaves room, so the result stays inside the frame. A
    // window (10,5,20,30) inside a frame (0,0,40,40) grows to (9,4,22,32).
    if (window.mX > frame.mX) {
        --grown.mX;
        ++grown.mWidth;
    }
    if (window.mX + window.mWidth < frame.mX + frame.mWidth)
        ++grown.mWidth;
    if (window.mY > frame.mY) {
        --grown.mY;
        ++grown.mHeight;
    }
    if (window.mY + window.mHeight < frame.mY + frame.mHeight)
        ++grown.mHeight;
    return grown;
}

} // namespace

void CharacterMgr::ReadConfig(const std::string& path)
{
    // Keys outside any group fill templ, which StartCharacter copies into each later character.
    // Keys inside a group go to the character most recently started.
    Clear(true);
    CharacterInfo templ;
    // No strip has been read yet, so eyes and charoff lines refer to the last frame.
    mReadFrameCountdown = -1;
    ConfigParser parser(true);
    std::string error;
    try {
        parser.Open(path);
        while (parser.ReadNext()) {
            if (parser.mItemKind == ConfigParser::ITEM_GROUP_START) {
                if (parser.GetGroupDepth() != 1 || !parser.GroupTypeIs("Character"))
                    parser.ErrorUnexpectedGroupType();
                StartCharacter(parser, templ);
            } else if (parser.mItemKind == ConfigParser::ITEM_KEY) {
                // Template keys affect only the characters whose groups come after them.
                ReaderCharacterConfig(parser, parser.GetGroupDepth() == 0 ? templ : mCharacters.back());
            }
        }
        // Errors that the parser records without throwing are caught here as well.
        error = parser.GetError();
    } catch (const ParserException&) {
        error = parser.GetError();
    }
    if (!error.empty()) {
        if (gQuibAppBase)
            gQuibAppBase->Popup("Character error: " + error);
        InitDefault();
    }
    // Drawing and the eyes always need a current character.
    if (mCharacters.empty())
        InitDefault();
    // The cast makes a negative index large too, so any out-of-range index is clamped to the last
    // character.
    if (size_t(mCurCharacter) >= mCharacters.size())
        mCurCharacter = int32_t(mCharacters.size()) - 1;
    // The pupils start where they belong, not eased in from the corner.
    CalcEyePos(true);
}

void CharacterMgr::StartCharacter(ConfigParser& parser, const CharacterInfo& templ)
{
    // A new group restarts the frame countdown, so eyes lines cannot reach a strip that belongs to
    // an earlier character.
    mReadFrameCountdown = -1;
    if (parser.GetGroupName().empty())
        parser.Error("Need name for character", false);
    CharacterInfo info = templ;
    info.mName = parser.GetGroupName();
    info.mPos = QuibVector2(templ.mPos.x + float(mBaseX), templ.mPos.y + float(mBaseY));
    // Both pupils use the default eye image until an eyeimage key replaces it.
    info.mEyeImage1 = mDefaultEyeImage.get();
    info.mEyeImage2 = mDefaultEyeImage.get();
    mCharacters.push_back(std::move(info));
}

void CharacterMgr::ReaderCharacterConfig(ConfigParser& parser, CharacterInfo& info)
{
    // TrophyIdle and tip lines append to their lists. Each other key overwrites its value.
    StringParser& values = parser.GetValParser();
    if (parser.KeyIs("image")) {
        ReadImage(parser, info);
    } else if (parser.KeyIs("eyeimage")) {
        ReadEyeImages(parser, info);
    } else if (parser.KeyIs("eyes")) {
        ReadEyes(parser, info);
    } else if (parser.KeyIs("pos")) {
        const TPoint<int32_t> pos = ReadPair(values);
        // In floats: the sum may not fit 32 bits.
        info.mPos = QuibVector2(float(mBaseX) + float(pos.mX), float(mBaseY) + float(pos.mY));
    } else if (parser.KeyIs("charoff")) {
        ReadCharOff(parser, info);
    } else if (parser.KeyIs("deleteframe")) {
        const int32_t index = values.ReadInt();
        // An index outside the frame list is ignored.
        if (index >= 0 && size_t(index) < info.mImages.size())
            info.mImages.erase(info.mImages.begin() + index);
    } else if (parser.KeyIs("Powerup")) {
        info.mPowerup = ReadPowerupType(parser, values.ReadString(true));
    } else if (parser.KeyIs("tweenspeed")) {
        info.mTweenSpeed = values.ReadInt();
    } else if (parser.KeyIs("turnline")) {
        info.mTurnLine = values.ReadInt();
    } else if (parser.KeyIs("desc")) {
        info.mDesc = values.ReadString();
    } else if (parser.KeyIs("TrophyWin")) {
        info.mTrophyWin = values.ReadString();
    } else if (parser.KeyIs("TrophyIdle")) {
        info.mTrophyIdle.push_back(values.ReadString());
    } else if (parser.KeyIs("TrophyWinAdventure")) {
        info.mTrophyWinAdventure = values.ReadString();
    } else if (parser.KeyIs("TrophyWinAce")) {
        info.mTrophyWinAce = values.ReadString();
    } else if (parser.KeyIs("TrophyWinAllClear")) {
        info.mTrophyWinAllClear = values.ReadString();
    } else if (parser.KeyIs("TrophyWinChallenge")) {
        info.mTrophyWinChallenge = values.ReadString();
    } else if (parser.KeyIs("tip")) {
        info.mTips.push_back(values.ReadString());
    } else {
        parser.ErrorUnexpectedKey();
    }
}

int CharacterMgr::ReadPowerupType(ConfigParser& parser, const std::string& name)
{
    // The first name that matches, ignoring case, gives the index.
    for (int i = 0; i < POWERUP_COUNT; ++i) {
        if (strcasecmp(powerup_names[i], name.c_str()) == 0)
            return i;
    }
    parser.Error("Unknown powerup type");
    return POWERUP_NONE;
}

// The strip is split vertically into frames of equal height, and the mask's opaque bounds are
// taken as each frame's window. The windows, each grown by a pixel, are then copied into a single
// cut image, one slot per frame.
void CharacterMgr::ReadImage(ConfigParser& parser, CharacterInfo& info)
{
    StringParser& values = parser.GetValParser();
    const std::string word = values.ReadString(true);
    // With no comma after the name, the strip holds one frame.
    const int32_t frames = values.CheckNextChar(',') ? values.ReadInt() : 1;
    const std::string path = kFolder + word;
    // An unsafe name loads nothing, so the required images report that they were not found.
    const bool safe = ImageMgr::IsSafeName(word);
    auto load = [&](const std::string& file, bool required) {
        std::unique_ptr<MemoryImage> image = safe ? LoadImage(file) : nullptr;
        if (!image && required)
            parser.Error("Image not found: " + file);
        return image;
    };
    std::unique_ptr<MemoryImage> strip = load(path, true);
    std::unique_ptr<MemoryImage> mask = load(path + "mask", true);
    std::unique_ptr<MemoryImage> mask2 = load(path + "mask2", false);
    if (!SameSize(*mask, *strip))
        parser.Error("Mask size must be the same as image size");
    if (mask2 && !SameSize(*mask2, *strip))
        parser.Error("Mask2 size must be the same as image size");
    if (frames < 1)
        parser.Error("Invalid number of frames");
    // A 100x300 strip with 3 frames gives frames 100 pixels high.
    if (strip->mHeight % frames != 0)
        parser.Error("Image height not divisble by number of frames");

    const int width = strip->mWidth;
    const int height = strip->mHeight / frames;
    // Earlier image keys may already have added frames, so the second loop indexes from here.
    const size_t first = info.mImages.size();
    int cutWidth = 0;
    int cutHeight = 0;
    std::vector<TRect<int>> grown;
    for (int i = 0; i < frames; ++i) {
        CharacterImage frame;
        frame.mImage = strip.get();
        frame.mSrcRect = TRect<int>(0, i * height, width, height);
        const TRect<int> window = FindAlphaBorder(mask.get(), frame.mSrcRect);
        // An empty frame has no window either, though the box comes out 1 x 1.
        if (window.mWidth < 1 || window.mHeight < 1 || width < 1 || height < 1)
            parser.Error(path + "mask" + " messed.");
        frame.mMaskRect = window;
        grown.push_back(GrowInside(window, frame.mSrcRect));
        if (mask2) {
            const TRect<int> socket = FindAlphaBorder(mask2.get(), frame.mSrcRect);
            if (socket.mWidth < 1 || socket.mHeight < 1)
                parser.Error(path + "mask2" + " messed.");
            frame.mSocketImage = gQuibAppBase->CopyImage(mask2.get(), socket);
            mImageMgr.AddDeleteImage(frame.mSocketImage);
            frame.mSocketRect = TRect<int>(0, 0, socket.mWidth, socket.mHeight);
            // Stored relative to the frame's top. A socket at strip y 230 in frame 2 of 100-pixel
            // frames gets an offset y of 30.
            frame.mSocketOffset = TPoint<int32_t>(socket.mX, socket.mY - i * height);
        }
        cutWidth = std::max(cutWidth, grown.back().mWidth);
        cutHeight = std::max(cutHeight, grown.back().mHeight);
        frame.mCutRect = grown.back();
        frame.mCutOffset = TPoint<int32_t>(window.mX, window.mY - i * height);
        info.mImages.push_back(frame);
    }
    // Only now: a frame count that passed the checks above is small enough
    // for the countdown to hold one more.
    mReadFrameCountdown = frames > 1 ? frames + 1 : 0;
    mReadFrameCount = frames;

    auto* cut = new MemoryImage();
    mImageMgr.AddDeleteImage(cut);
    cut->mPath = "prog_char_" + info.mName;
    // Each frame's grown window is copied into column 0 at row i times cutHeight.
    cut->Create(cutWidth, frames * cutHeight);
    for (int i = 0; i < frames; ++i) {
        CharacterImage& frame = info.mImages[first + size_t(i)];
        const TRect<int>& source = grown[size_t(i)];
        CutoutImageRectFromAlpha(strip.get(), mask.get(), source, cut, source.mX, source.mY, 0, i * cutHeight);
        frame.mCutImage = cut;
        // The mask window sits inside the grown window, 0 or 1 pixels in. A window at x 10 grown
        // to 9 gives a cut x of 1.
        frame.mCutRect = TRect<int>(frame.mMaskRect.mX - source.mX, i * cutHeight + frame.mMaskRect.mY - source.mY,
                                    frame.mMaskRect.mWidth, frame.mMaskRect.mHeight);
        // With no second mask, FindEyePos walks the alpha of the cutout itself.
        if (!mask2) {
            frame.mSocketImage = cut;
            frame.mSocketRect = frame.mCutRect;
            frame.mSocketOffset = frame.mCutOffset;
        }
    }
    // The strip stays alive for frame.mImage. The masks are freed when this function returns.
    mImageMgr.AddDeleteImage(strip.release());
}

void CharacterMgr::ReadEyeImages(ConfigParser& parser, CharacterInfo& info)
{
    StringParser& values = parser.GetValParser();
    const std::string first = values.ReadString(true);
    // With a single name, both eyes share the same image.
    const std::string second = values.CheckNextChar(',') ? values.ReadString(true) : first;
    auto load = [&](const std::string& word) -> Image* {
        const std::string path = kFolder + word;
        // The cache loads no name outside the data folder.
        MemoryImage* image = mImageMgr.GetImage(path, nullptr, true);
        if (!image)
            parser.Error("Image not found: " + path);
        return image;
    };
    info.mEyeImage1 = load(first);
    info.mEyeImage2 = load(second);
}

CharacterImage& CharacterMgr::ReadFrame(ConfigParser& parser, CharacterInfo& info)
{
    const int64_t count = int64_t(info.mImages.size());
    // The index is computed in 64 bits so that a countdown larger than the frame count gives a
    // negative index, which is reported rather than used.
    const int64_t index = mReadFrameCountdown >= 1 ? count - mReadFrameCountdown : count - 1;
    if (count == 0 || index < 0)
        parser.Error("You need to specify an image first.");
    return info.mImages[size_t(index)];
}

void CharacterMgr::ReadEyes(ConfigParser& parser, CharacterInfo& info)
{
    StringParser& values = parser.GetValParser();
    // The four values are x1, y1, x2 and y2.
    int32_t eye[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            values.EnsureNextChar(',');
        eye[i] = values.ReadInt();
    }
    if (mReadFrameCountdown > 0)
        --mReadFrameCountdown;
    CharacterImage& frame = ReadFrame(parser, info);
    // Lines for the frames of a strip give strip coordinates.
    double lift = 0;
    // The y values are in strip coordinates, so the frame's offset is subtracted. In the third
    // frame of a 3-frame strip with 100-pixel frames, a y of 250 becomes 50.
    if (mReadFrameCountdown > 0)
        lift = double(mReadFrameCount - mReadFrameCountdown) * frame.mSrcRect.mHeight;
    frame.mEye1 = QuibVector2(float(eye[0]), float(double(eye[1]) - lift));
    frame.mEye2 = QuibVector2(float(eye[2]), float(double(eye[3]) - lift));
}

void CharacterMgr::ReadCharOff(ConfigParser& parser, CharacterInfo& info)
{
    const TPoint<int32_t> offset = ReadPair(parser.GetValParser());
    // This uses the frame chosen by the latest eyes line without advancing the countdown.
    CharacterImage& frame = ReadFrame(parser, info);
    frame.mCharOffX = offset.mX;
    frame.mCharOffY = offset.mY;
}

} // namespace Quib
