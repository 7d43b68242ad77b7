/*
 * Shows the help pages and lets the player page through them or close them. The constructor builds
 * the OK, Previous and Next buttons. ButtonDepress either asks the application to end the screen
 * or moves mPage through 1 to kHelpPageCount, wrapping at both ends. Update repositions Previous
 * and Next on every frame. Draw paints the background, the page's summary, its four entries in the
 * rules layout or the style-shot layout depending on mPage, then the header, the title and the
 * icons.
 */
#include "game/screens/HelpScreen.h"

#include <string>

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/HelpPages.h"

namespace Quib {

namespace {

constexpr int kOkX = 741;
constexpr int kOkY = 541;
constexpr int kPrevX = 266;
constexpr int kPrevY = 553;
constexpr int kNextGap = 22;
constexpr int kOverlayX = 224;
constexpr int kOverlayY = 541;

const Color kHeaderColor(0xB6FFFF);
const Color kSummaryColor(0xFFFFAA);
constexpr int kHeaderX = 100;
constexpr int kPageNumberRight = 700;
constexpr int kHeaderBaseline = 50;
constexpr int kTitleBaseline = 110;
constexpr int kSummaryX = 60;
constexpr int kSummaryWidth = 680;
constexpr int kSummaryTop1 = 110;
constexpr int kSummaryTop2 = 128;
constexpr int kJustifyCentre = 0;

// Entry rows are 90 pixels apart, and the two lines of an entry are 18 pixels apart.
constexpr int kRowHeight = 90;
constexpr int kLineSpacing = 18;
constexpr int kEntryX = 170;
constexpr int kEntryTwoLines = 201;
// A one-line entry sits at 209, near the middle of the 201 and 219 baselines that a two-line entry
// uses.
constexpr int kEntryOneLine = 209;
constexpr int kStyleNameBaseline = 189;
constexpr int kStylePointsRight = 690;
constexpr int kStyleLineX = 200;
constexpr int kStyleTwoLines = 210;
constexpr int kStyleOneLine = 216;

constexpr int kIconX = 72;
constexpr int kIconTop = 170;
constexpr int kModesX = 32;
// A frame starts 8 pixels above and left of the picture and is 14 pixels larger, so it reaches 6
// pixels past the right and bottom edges: a 100-wide cel at x 72 is framed from 64 to 178.
constexpr int kFrameMargin = 8;
constexpr int kFrameExtra = 14;

// Treats null and empty alike, so an absent second line may be either.
bool HasText(const char* text)
{
    return text && *text;
}

void DrawFramed(Graphics* g, int x, int y, int width, int height)
{
    if (IMAGE_DLG_BLUEFRAME)
        g->DrawImageBox(TRect<int>(x - kFrameMargin, y - kFrameMargin, width + kFrameExtra, height + kFrameExtra),
                        IMAGE_DLG_BLUEFRAME);
}

} // namespace

HelpScreen::HelpScreen(BramblewickApp* app, bool)
    : mApp(app),
      mOkButton(MakeEmbeddedButton(OK_BUTTON, this, IMAGE_DLG_GREENOK, false)),
      mPrevButton(MakeButton(PREV_BUTTON, this, "Previous", IMAGE_DLG_BROWNBUTTON2)),
      mNextButton(MakeButton(NEXT_BUTTON, this, "Next", IMAGE_DLG_BROWNBUTTON2))
{
    // The screen lies over the main menu or the board, which stay beneath
    // it; what they asked to draw over their own buttons is drawn before
    // this screen, so it stays under it.
    mOverlayPriority = WidgetManager::kNoOverlayPriority;
    // Only OK gets a fixed place here; Update positions Previous and Next each frame.
    mOkButton->Move(kOkX, kOkY);
    AddWidget(mOkButton);
    AddWidget(mPrevButton);
    AddWidget(mNextButton);
}

HelpScreen::~HelpScreen()
{
    // Takes the buttons out of the widget tree before deleting them, so the tree keeps no pointer
    // to a freed button.
    RemoveAllWidgets(false);
    delete mOkButton;
    delete mPrevButton;
    delete mNextButton;
}

void HelpScreen::ButtonDepress(int32_t id)
{
    switch (id) {
    case OK_BUTTON:
        mApp->EndHelpScreen();
        break;
    case PREV_BUTTON:
        // Paging wraps both ways: Previous on page 1 gives page 13, and Next on page 13 gives page
        // 1.
        mPage = mPage <= 1 ? kHelpPageCount : mPage - 1;
        MarkDirty();
        break;
    case NEXT_BUTTON:
        mPage = mPage >= kHelpPageCount ? 1 : mPage + 1;
        MarkDirty();
        break;
    default:
        break;
    }
}

void HelpScreen::Update()
{
    Widget::Update();
    // Previous is put back at 266,553 on each update and keeps its size. Next is then laid out
    // from Previous: it takes the same top, width and height and sits kNextGap to its right.
    mPrevButton->Resize(kPrevX, kPrevY, mPrevButton->mWidth, mPrevButton->mHeight);
    mNextButton->Layout(LAYOUT_SAME_TOP | LAYOUT_RIGHT_OF | LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT, mPrevButton,
                        kNextGap, 0, 0, 0);
}

int HelpScreen::GetEntryBaseline(int row, bool twoLines)
{
    // Row 2 with two lines: 90*2+201 = 381, with the second line at 399.
    return kRowHeight * row + (twoLines ? kEntryTwoLines : kEntryOneLine);
}

int HelpScreen::GetStyleShotBaseline(int row, bool twoLines)
{
    // Row 0 with one line: 216, which is 27 pixels below the name at 189.
    return kRowHeight * row + (twoLines ? kStyleTwoLines : kStyleOneLine);
}

// --- drawing ---

void HelpScreen::Draw(Graphics* g)
{
    if (IMAGE_HELP_SCREEN)
        g->DrawImage(IMAGE_HELP_SCREEN, 0, 0);
    if (IMAGE_HELP_BUTTONOVERLAY)
        g->DrawImage(IMAGE_HELP_BUTTONOVERLAY, kOverlayX, kOverlayY);

    // An out-of-range mPage still gives the texts of page 1.
    const HelpPage& page = GetHelpPage(mPage);
    DrawSummaryText(g, page.mSummary1, page.mSummary2);
    for (int row = 0; row < int(page.mEntries.size()); ++row) {
        // Pages 1 to 8 use the plain rules layout; pages 9 to 13 use the style-shot layout with a
        // name and points.
        if (mPage <= kLastRulesPage)
            DrawPanelRect2(g, row, page.mEntries[size_t(row)]);
        else
            DrawStyleShotText(g, row, page.mEntries[size_t(row)]);
    }
    // The header and title are drawn after the entries, so they lie over the entries where the two
    // meet.
    DrawHeader(g);
    if (FONT_OVERLOAD24OUTLINE) {
        g->SetFont(FONT_OVERLOAD24OUTLINE);
        g->SetColor(Color::White);
        const std::string title = page.mTitle;
        // Centred on the widget's width.
        g->DrawString(title, (mWidth - g->StringWidth(title)) / 2, kTitleBaseline);
    }
    DrawIcons(g, page.mIconColumn);
}

void HelpScreen::DrawOverlay(Graphics*) {}

void HelpScreen::DrawHeader(Graphics* g)
{
    if (!FONT_OVERLOAD24GRAD1)
        return;
    g->SetFont(FONT_OVERLOAD24GRAD1);
    g->SetColor(kHeaderColor);
    g->DrawString("How to Play", kHeaderX, kHeaderBaseline);
    // Right-aligned by subtracting its width, so the text ends at x 700 whatever the digits.
    const std::string number = StrFormat("Page %d of %d", mPage, kHelpPageCount);
    g->DrawString(number, kPageNumberRight - g->StringWidth(number), kHeaderBaseline);
}

void HelpScreen::DrawIcons(Graphics* g, int column)
{
    // A negative column shows the framed modes picture at x 32 instead of the icon cels.
    if (column < 0) {
        if (Image* modes = IMAGE_HELP_MODES) {
            g->DrawImage(modes, kModesX, kIconTop);
            DrawFramed(g, kModesX, kIconTop, modes->GetWidth(), modes->GetHeight());
        }
        return;
    }
    Image* icons = IMAGE_HELP_ICONS;
    if (!icons)
        return;
    // Draws one cel per entry row, from the page's column, with the same 90-pixel spacing as the
    // text.
    for (int row = 0; row < 4; ++row) {
        const int y = kIconTop + kRowHeight * row;
        g->DrawImageCel(icons, kIconX, y, column, row);
        DrawFramed(g, kIconX, y, icons->GetCelWidth(), icons->GetCelHeight());
    }
}

void HelpScreen::DrawSummaryText(Graphics* g, const char* line1, const char* line2)
{
    Font* font = FONT_PLAINOUTLINE;
    if (!font)
        return;
    g->SetFont(font);
    g->SetColor(kSummaryColor);
    // The rectangle has zero height, so it supplies only the left edge, the 680-pixel wrap width
    // and the top; both lines are centred.
    g->WriteWordWrapped(TRect<int>(kSummaryX, kSummaryTop1, kSummaryWidth, 0), line1, font->GetLineSpacing(),
                        kJustifyCentre);
    if (HasText(line2))
        g->WriteWordWrapped(TRect<int>(kSummaryX, kSummaryTop2, kSummaryWidth, 0), line2, font->GetLineSpacing(),
                            kJustifyCentre);
}

void HelpScreen::DrawPanelRect2(Graphics* g, int row, const HelpEntry& entry)
{
    if (!FONT_PLAINOUTLINE)
        return;
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(Color::White);
    const bool twoLines = HasText(entry.mLine2);
    const int y = GetEntryBaseline(row, twoLines);
    g->DrawString(entry.mLine1, kEntryX, y);
    if (twoLines)
        g->DrawString(entry.mLine2, kEntryX, y + kLineSpacing);
}

void HelpScreen::DrawStyleShotText(Graphics* g, int row, const HelpEntry& entry)
{
    if (!FONT_PLAINOUTLINE)
        return;
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(kSummaryColor);
    const int nameY = kRowHeight * row + kStyleNameBaseline;
    g->DrawString(entry.mName, kEntryX, nameY);
    const std::string points = entry.mPoints;
    // The points are right-aligned to x 690 on the name's baseline.
    g->DrawString(points, kStylePointsRight - g->StringWidth(points), nameY);
    g->SetColor(Color::White);
    const bool twoLines = HasText(entry.mLine2);
    const int y = GetStyleShotBaseline(row, twoLines);
    g->DrawString(entry.mLine1, kStyleLineX, y);
    if (twoLines)
        g->DrawString(entry.mLine2, kStyleLineX, y + kLineSpacing);
}

} // namespace Quib
