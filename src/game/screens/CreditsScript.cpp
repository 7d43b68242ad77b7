/*
 * Interprets a credits script page by page, drawing text and pictures into one image per page and
 * handing each finished page to the dot-matrix scroller as a timed action. Run resets the scroller
 * and the run-wide settings, then calls RunPage for each page. RunPage opens an image with
 * StartPage, feeds command lines to Command (which looks up a handler by key) and other lines to
 * TextLine, then calls EndPage. EndPage either discards the image or passes it to the scroller
 * together with the settings then in force. mRun carries over between pages; mPage is rebuilt for
 * every page, and mJumpTo is set only while Run is running.
 */
#include "game/screens/CreditsScript.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "core/Common.h"
#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/res/Res.h"
#include "game/screens/PixelizedScroller.h"

namespace Quib {

namespace {

constexpr const char* kUserTag = "%user%";

// The transitions a script names; any other value is taken as a curve string.
namespace PageUtil {

// A script may also name these two curves as "none"/"emptyNone" and "full"/"emptyFull".
constexpr const char* kNone = "b#0,0,0.01,0.01,~         ~~";
constexpr const char* kFull = "b#1,1,0.01,0.01,~         ~~";

std::string GetCurve(const std::string& name)
{
    static const std::map<std::string, std::string> curves = {
        {"fromLeft", "b+-1,1,0.01,1,####         ~P###"},
        {"toLeft", "b+-1,1,0.01,1,P###         ~####"},
        {"fromRight", "b+-1,1,0.01,1,~###         ~P###"},
        {"toRight", "b+-1,1,0.01,1,P###         ~~###"},
        {"none", kNone},
        {"full", kFull},
        {"emptyNone", kNone},
        {"emptyFull", kFull},
    };
    const auto found = curves.find(name);
    // An unknown name gives the empty string, which CurveOrItself takes as "not a named curve".
    return found == curves.end() ? std::string() : found->second;
}

} // namespace PageUtil

std::string CurveOrItself(const std::string& value)
{
    std::string curve = PageUtil::GetCurve(value);
    // A name such as "toLeft" becomes its curve; any other value, including an empty one, is
    // passed on unchanged as a raw curve string.
    return curve.empty() ? value : curve;
}

// As atoi reads: leading blanks, a sign, digits; no digits give 0. Values
// beyond int stop at its limits.
int ReadInt(const std::string& value)
{
    // strtoll saturates on overflow and the result is clamped again, so "99999999999" gives
    // INT32_MAX and "abc" gives 0.
    return SaturateToInt32(int64_t(std::strtoll(value.c_str(), nullptr, 10)));
}

float ReadFloat(const std::string& value)
{
    return std::strtof(value.c_str(), nullptr);
}

// As "%x" scans; false when no digit scans.
bool ReadHex(const std::string& value, uint32_t& packed)
{
    char* end = nullptr;
    // Stops at the first character that is not hex, so "ff0080zz" reads as 0xff0080.
    const unsigned long long read = std::strtoull(value.c_str(), &end, 16);
    if (end == value.c_str())
        return false;
    // Values too wide for 32 bits are clamped, so "1ffffffff" gives 0xffffffff.
    packed = uint32_t(std::min<unsigned long long>(read, std::numeric_limits<uint32_t>::max()));
    return true;
}

int Add(int a, int b)
{
    // The sum is taken in 64 bits and clamped, so INT32_MAX + 1 stays INT32_MAX.
    return SaturateToInt32(int64_t(a) + b);
}

struct FontEntry {
    const char* mName;
    // Points at the global font pointer rather than copying it, so a font loaded after this table
    // is built is still found.
    Font** mFont;
    int mCorrection; // the line advance is the height less this
};

const FontEntry* FindFont(const std::string& name)
{
    static const FontEntry fonts[] = {
        {"mini7", &FONT_MINI7, 0},       {"silk", &FONT_SILK, 0},         {"arcade", &FONT_ARCADE, 5},
        {"mini7bold", &FONT_MINI7_BOLD, 1}, {"mini76", &FONT_MINI76, 1}, {"silkscreen7", &FONT_SILK7, 1},
        {"argontight9", &FONT_ARGON, 1},
    };
    // The lookup is linear and case-sensitive; an unknown name gives null, and SetFont then leaves
    // the font unchanged.
    for (const FontEntry& entry : fonts)
        if (name == entry.mName)
            return &entry;
    return nullptr;
}

} // namespace

void StringReplace(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return;
    // The next search starts after the inserted text, so a replacement that contains find does not
    // loop. For example, "a" becomes "aa" in "ab", giving "aab".
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
}

CreditsScript::CreditsScript(PixelizedScroller& scroller, int trophy, int trophyCount, std::string userName,
                             ImageLoader loader)
    : mScroller(scroller), mTrophy(trophy), mTrophyCount(trophyCount), mUserName(std::move(userName)),
      mLoader(std::move(loader))
{
}

CreditsScript::~CreditsScript()
{
    // The Graphics draws into mImage, so it is released before the image is deleted.
    mPage.mGraphics.reset();
    delete mPage.mImage;
}

void CreditsScript::Run(const std::vector<std::vector<std::string>>& pages, int& jumpTo)
{
    mScroller.mTime = 0;
    mScroller.cleanup();
    const int n = mScroller.mDotSize;
    // The display covers two default pages at twice the dot size. With a dot size of 2 that is 500
    // by 516, whatever page size the script sets.
    mScroller.mRect = TRect<int>(kDisplayX, kDisplayY, 2 * kPageWidth * n, 2 * kPageHeight * n);
    mRun = RunState();
    mRun.mCurveX = PageUtil::GetCurve("none");
    mRun.mCurveY = PageUtil::GetCurve("none");
    mRun.mCurveAlpha = PageUtil::GetCurve("full");
    // Valid only for this call; the jumpTo handler writes through it.
    mJumpTo = &jumpTo;
    for (size_t i = 0; i < pages.size(); ++i)
        RunPage(pages[i], int(i));
    mJumpTo = nullptr;
}

void CreditsScript::RunPage(const std::vector<std::string>& lines, int index)
{
    StartPage(index);
    auto line = lines.begin();
    // Reading stops once the pen reaches the page height or the page is closed by imageOnly. Any
    // lines left over on that page are never read.
    while (mPage.mPenY < mRun.mPageHeight && line != lines.end() && !mPage.mClosed) {
        // Every command before the next text line runs first, so a page's settings apply to the
        // text line that follows them.
        for (; line != lines.end() && line->find('=') != std::string::npos && !mPage.mClosed; ++line)
            Command(*line);
        if (line != lines.end() && !mPage.mClosed)
            TextLine(*line++);
    }
    EndPage();
}

void CreditsScript::StartPage(int index)
{
    mPage = PageState();
    // The size comes from the run state at this point, so imageWidth and imageHeight take effect
    // from the next page on.
    mPage.mImage = PixelizedScroller::NewPageImage(mRun.mPageWidth, mRun.mPageHeight);
    mPage.mGraphics = std::make_unique<Graphics>(mPage.mImage);
    mPage.mGraphics->SetFont(FONT_MINI7);
    // Pages get "__Page0__", "__Page1__" and so on, unless imageOnly replaces the key with the
    // picture's path.
    mPage.mCacheKey = StrFormat("__Page%d__", index);
}

void CreditsScript::EndPage()
{
    // The Graphics is released before the image is handed on or deleted.
    mPage.mGraphics.reset();
    // A page whose gate is closed is still read and drawn; only its image is dropped here.
    if (!MeantForScreen()) {
        delete mPage.mImage;
        mPage.mImage = nullptr;
        return;
    }
    PixelizedScroller::Action& action =
        mScroller.AddNewAction(mPage.mImage, PixelizedScroller::TRANSITION_CURVES, mRun.mStartTime, true);
    mPage.mImage = nullptr; // the scroller's now
    action.mName = mPage.mName;
    action.mTransInX = mRun.mCurveX;
    action.mTransInY = mRun.mCurveY;
    action.mTransInAlpha = mRun.mCurveAlpha;
    action.mTimePause = mRun.mTimePause;
    action.mOffsetX = mRun.mOffsetX;
    action.mOffsetY = mRun.mOffsetY;
    action.mFrameRate = mPage.mFrameRate;
    action.mTransInXMult = mRun.mXMult;
    action.mTransInYMult = mRun.mYMult;
    action.mCacheKey = mPage.mCacheKey;
}

bool CreditsScript::MeantForScreen() const
{
    return (mRun.mRequiredKind == -1 || mRun.mRequiredKind == mTrophy) &&
           (mRun.mRequiredCount == -1 || mRun.mRequiredCount == mTrophyCount);
}

void CreditsScript::Command(const std::string& line)
{
    const size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    // Splits at the first "=", so "name=a=b" gives the key "name" and the value "a=b"; neither
    // part is trimmed.
    const std::string value = line.substr(equals + 1);
    // The gate is evaluated before this line takes effect, so keyframeAdd checks the gate as it
    // stood before the command.
    const bool gateOpen = MeantForScreen();
    // trophyId is read even while the gate is closed; a later trophyId is how the gate opens
    // again.
    if (key == "trophyId") {
        mRun.mRequiredKind = ReadInt(value);
        return;
    }
    // With a non-matching kind every other command is ignored, including trophyCount. A
    // non-matching count alone still lets settings change.
    if (mRun.mRequiredKind != -1 && mRun.mRequiredKind != mTrophy)
        return;
    if (key == "keyframeAdd") {
        if (gateOpen)
            mRun.mKeyframe = Add(mRun.mKeyframe, ReadInt(value));
        return;
    }
    if (Handler handler = FindHandler(key))
        handler(*this, value);
}

CreditsScript::Handler CreditsScript::FindHandler(const std::string& key)
{
    using S = CreditsScript;
    using V = const std::string&;
    // Captureless lambdas convert to the plain function pointer Handler; a key that is not in the
    // map is silently ignored.
    static const std::map<std::string, Handler> handlers = {
        {"trophyCount", [](S& s, V v) { s.mRun.mRequiredCount = ReadInt(v); }},
        {"color",
         [](S& s, V v) {
             uint32_t packed = 0;
             if (ReadHex(v, packed))
                 s.mRun.mTextColor = Color(int(packed));
         }},
        {"font", [](S& s, V v) { s.SetFont(v); }},
        {"timeStart", [](S& s, V v) { s.mRun.mStartTime = ReadInt(v); }},
        {"timeStartKeyframe", [](S& s, V v) { s.mRun.mStartTime = Add(s.mRun.mKeyframe, ReadInt(v)); }},
        {"timeEnd", [](S&, V) {}},
        {"jumpTo", [](S& s, V v) { *s.mJumpTo = std::min(ReadInt(v), kMaxJumpTo); }},
        {"frameRate", [](S& s, V v) { s.mPage.mFrameRate = ReadInt(v); }},
        {"name", [](S& s, V v) { s.mPage.mName = v; }},
        {"offsetX", [](S& s, V v) { s.mRun.mOffsetX = ReadInt(v); }},
        {"offsetY", [](S& s, V v) { s.mRun.mOffsetY = ReadInt(v); }},
        {"addOffsetX", [](S& s, V v) { s.mRun.mOffsetX = Add(s.mRun.mOffsetX, ReadInt(v)); }},
        {"addOffsetY", [](S& s, V v) { s.mRun.mOffsetY = Add(s.mRun.mOffsetY, ReadInt(v)); }},
        {"imageWidth",
         [](S& s, V v) {
             const int width = ReadInt(v);
             if (width >= 1 && width <= kMaxPageSize)
                 s.mRun.mPageWidth = width;
         }},
        {"imageHeight",
         [](S& s, V v) {
             const int height = ReadInt(v);
             if (height >= 1 && height <= kMaxPageSize)
                 s.mRun.mPageHeight = height;
         }},
        {"image", [](S& s, V v) { s.DrawPicture(v); }},
        {"imageOnly", [](S& s, V v) { s.ReplaceWithPicture(v); }},
        {"blank", [](S& s, V v) { s.mPage.mPenY = Add(s.mPage.mPenY, ReadInt(v)); }},
        {"centered", [](S& s, V v) { s.mRun.mCentered = ReadInt(v) == 1; }},
        {"timePause", [](S& s, V v) { s.mRun.mTimePause = ReadInt(v); }},
        {"transInXMult", [](S& s, V v) { s.mRun.mXMult = ReadFloat(v); }},
        {"transInYMult", [](S& s, V v) { s.mRun.mYMult = ReadFloat(v); }},
        {"transInX", [](S& s, V v) { s.mRun.mCurveX = CurveOrItself(v); }},
        {"transInY", [](S& s, V v) { s.mRun.mCurveY = CurveOrItself(v); }},
        {"transInAlpha", [](S& s, V v) { s.mRun.mCurveAlpha = CurveOrItself(v); }},
    };
    const auto found = handlers.find(key);
    return found == handlers.end() ? nullptr : found->second;
}

void CreditsScript::TextLine(std::string text)
{
    StringReplace(text, kUserTag, mUserName);
    Graphics& g = *mPage.mGraphics;
    g.SetColor(mRun.mTextColor);
    const int width = g.StringWidth(text);
    // With a page 125 wide and text 40 wide, x is 62 - 20 = 42.
    const int x = mRun.mCentered ? mRun.mPageWidth / 2 - width / 2 : 0;
    g.DrawString(text, x, mPage.mPenY);
    mPage.mPenY = Add(mPage.mPenY, mRun.mLineAdvance);
}

void CreditsScript::SetFont(const std::string& name)
{
    const FontEntry* entry = FindFont(name);
    Font* font = entry ? *entry->mFont : nullptr;
    if (!font)
        return;
    mPage.mGraphics->SetFont(font);
    // The font's correction shortens the advance; arcade, for example, advances 5 less than its
    // height.
    mRun.mLineAdvance = font->GetHeight() - entry->mCorrection;
}

MemoryImage* CreditsScript::LoadPicture(const std::string& path) const
{
    // The name check comes before the loader, and an empty loader also gives null.
    return ImageMgr::IsSafeName(path) && mLoader ? mLoader(path) : nullptr;
}

void CreditsScript::DrawPicture(const std::string& path)
{
    // The caller owns the loaded picture, so it is freed once it has been drawn.
    std::unique_ptr<MemoryImage> picture(LoadPicture(path));
    if (!picture)
        return;
    // Pictures are always centred, whatever the centered setting says.
    const int x = mRun.mPageWidth / 2 - picture->mWidth / 2;
    mPage.mGraphics->DrawImage(picture.get(), x, mPage.mPenY);
    mPage.mPenY = Add(mPage.mPenY, picture->mHeight);
}

void CreditsScript::ReplaceWithPicture(const std::string& path)
{
    // The key and the closing are set even when loading fails; the page then keeps whatever was
    // already drawn on it.
    mPage.mCacheKey = path;
    mPage.mClosed = true;
    MemoryImage* picture = LoadPicture(path);
    if (!picture)
        return;
    // The Graphics still targets the old image, so it is released before that image is deleted.
    // From here on the picture is the page's image.
    mPage.mGraphics.reset();
    delete mPage.mImage;
    mPage.mImage = picture;
}

} // namespace Quib
