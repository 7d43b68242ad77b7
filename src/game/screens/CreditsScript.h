#pragma once
// The credits script's interpreter. The script is a list of pages, each a
// list of lines: a line holding "=" is a command (key before the first "=",
// value after it, neither trimmed), any other line is text drawn on the page.
// One run renders every page into an image of its own and schedules the
// pages meant for the screen's trophy kind and count on the dot-matrix
// display; the display's earlier programme and its images go first.
//
// Some settings last for the whole run and carry from page to page (text
// colour, line advance, page size, offsets, timing, the trophy gate, the
// curves); each page starts again with a fresh image in the mini7 font. What
// goes into a page's action is what is in force at the page's end.
//
// Lines come from levels/stages.cfg and from level packs, so every value is
// taken as untrusted: numbers stop at the int limits, page sizes and the jump
// target are bounded, and picture paths must be plain relative names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"

namespace Quib {

class Font;
class Graphics;
class MemoryImage;
class PixelizedScroller;

// Replaces every occurrence of find in text by replacement. The search goes
// on after each replacement, so a replacement holding find is left as it is.
void StringReplace(std::string& text, const std::string& find, const std::string& replacement);

class CreditsScript {
public:
    // A picture file named by the script, owned by the caller; null when it
    // does not load. Only names that pass ImageMgr::IsSafeName reach it.
    using ImageLoader = std::function<MemoryImage*(const std::string& path)>;

    static constexpr int kPageWidth = 125;
    static constexpr int kPageHeight = 129;
    // Page images beyond this (and their dotted copies, 16 times larger)
    // would only exhaust memory; such sizes are ignored.
    static constexpr int kMaxPageSize = 1024;
    // Five minutes of scene: the furthest the screen fast-forwards.
    static constexpr int kMaxJumpTo = 30000;
    // The display: one default page, dotted, at this place.
    static constexpr int kDisplayX = 228;
    static constexpr int kDisplayY = 51;

    // trophy (0..4) and trophyCount pick the pages meant for the screen;
    // userName replaces "%user%" in text lines.
    CreditsScript(PixelizedScroller& scroller, int trophy, int trophyCount, std::string userName,
                  ImageLoader loader);
    ~CreditsScript();
    CreditsScript(const CreditsScript&) = delete;
    CreditsScript& operator=(const CreditsScript&) = delete;

    // One run over the whole script. jumpTo takes the value of each "jumpTo"
    // command read; it stays as it was without one.
    void Run(const std::vector<std::vector<std::string>>& pages, int& jumpTo);

private:
    // What lasts for a run.
    struct RunState {
        Color mTextColor = Color::White;
        int mLineAdvance = 0;
        int mPageWidth = kPageWidth;
        int mPageHeight = kPageHeight;
        int mOffsetX = 0;
        int mOffsetY = 0;
        int mKeyframe = 0;
        int mStartTime = 0;
        int mRequiredKind = -1; // -1: any
        int mRequiredCount = -1;
        int mTimePause = 0;
        bool mCentered = true;
        float mXMult = 1.0f;
        float mYMult = 1.0f;
        std::string mCurveX;
        std::string mCurveY;
        std::string mCurveAlpha;
    };
    // What lasts for a page.
    struct PageState {
        MemoryImage* mImage = nullptr; // owned until the page is scheduled
        std::unique_ptr<Graphics> mGraphics;
        int mPenY = 0;
        std::string mName;
        std::string mCacheKey;
        int mFrameRate = 0;
        // An imageOnly made the page a picture: nothing more is drawn on it.
        bool mClosed = false;
    };
    using Handler = void (*)(CreditsScript& script, const std::string& value);

    void RunPage(const std::vector<std::string>& lines, int index);
    void StartPage(int index);
    void EndPage();
    bool MeantForScreen() const;
    void Command(const std::string& line);
    void TextLine(std::string text);
    static Handler FindHandler(const std::string& key);

    void SetFont(const std::string& name);
    void DrawPicture(const std::string& path);
    void ReplaceWithPicture(const std::string& path);
    MemoryImage* LoadPicture(const std::string& path) const;

    PixelizedScroller& mScroller;
    int mTrophy;
    int mTrophyCount;
    std::string mUserName;
    ImageLoader mLoader;
    int* mJumpTo = nullptr;
    RunState mRun;
    PageState mPage;
};

} // namespace Quib
