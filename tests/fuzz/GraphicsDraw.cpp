// Drives the drawing context and the memory images' own operations with
// arbitrary rectangles, positions, angles and storage changes; any read or
// write outside an image is caught by the sanitizers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;

namespace {

// A cursor over the input. Once the input is used up, every read yields 0, so short inputs still
// run every step to completion.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Empty() const { return mPos >= mSize; }
    uint8_t U8() { return mPos < mSize ? mData[mPos++] : 0; }
    // Reinterprets the byte as signed, giving -128..127; for example, 0xFF gives -1.
    int Small() { return int(int8_t(U8())); }
    // Gives 1..24; for example, a byte of 200 gives 1 + 200 % 24 = 9.
    int Size() { return 1 + U8() % 24; }
    // Quarter steps from -32.0 to 31.75.
    float Float() { return float(Small()) / 4.0f; }
    uint32_t Pixel() {
        static const uint32_t palette[] = {0x00000000, 0xFFFFFFFF, 0x80FF8040, 0xFF000000, 0x01020304, 0xFE00FF00};
        // Takes one of six palette entries and XORs one of its four bytes with an input byte,
        // using three input bytes in all.
        return palette[U8() % 6] ^ (uint32_t(U8()) << (8 * (U8() % 4)));
    }
    // Each field is in -128..127, so negative positions, widths and heights all occur.
    TRect<int> Rect() { return TRect<int>(Small(), Small(), Small(), Small()); }
    Color AnyColor() {
        switch (U8() % 4) {
        case 0: return Color::White;
        // Case 2 passes components far outside 0..255; for example, Small() of -3 gives -120 for
        // the first component.
        case 1: return Color(U8(), U8(), U8(), U8());
        case 2: return Color(Small() * 40, Small(), U8(), Small() * 5);
        default: return Color(int(U8()), int(U8()), int(U8()));
        }
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Both sides are 1..24 pixels with input-chosen pixels, and the cel grid is 1..3 in each
// direction.
std::unique_ptr<MemoryImage> MakeImage(Bytes& in) {
    int width = in.Size();
    int height = in.Size();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (uint32_t& p : pixels)
        p = in.Pixel();
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    image->mCelColumns = 1 + in.U8() % 3;
    image->mCelRows = 1 + in.U8() % 3;
    return image;
}

void Step(Bytes& in, Graphics& g, MemoryImage& dest, MemoryImage& src) {
    // Picks src when the byte mod 4 is 1, 2 or 3, and dest when it is 0, so an image is sometimes
    // drawn onto itself.
    Image* img = in.U8() % 4 ? static_cast<Image*>(&src) : static_cast<Image*>(&dest);
    // The values run 0..23; cases 0–22 are listed, so default handles 23 only.
    switch (in.U8() % 24) {
    case 0: g.FillRect(in.Rect()); break;
    case 1: g.DrawRect(in.Rect()); break;
    case 2: g.DrawLine(in.Small(), in.Small(), in.Small(), in.Small()); break;
    case 3: {
        // Between 0 and 11 points, so empty polygons and polygons with fewer than three points
        // occur.
        std::vector<TPoint<int>> points(in.U8() % 12);
        for (TPoint<int>& p : points)
            p = TPoint<int>(in.Small(), in.Small());
        g.PolyFill(points.data(), int(points.size()), in.U8() & 1);
        break;
    }
    case 4: g.DrawImage(img, in.Small(), in.Small()); break;
    case 5: g.DrawImage(img, in.Small(), in.Small(), in.Rect()); break;
    case 6: g.DrawImage(img, in.Rect(), in.Rect()); break;
    case 7: g.DrawImageF(img, in.Float(), in.Float(), in.Rect()); break;
    case 8: {
        TRect<int> part = in.Rect();
        g.DrawImageRotatedF(img, in.Float(), in.Float(), in.Float(), in.Float(), in.Float(),
                            in.U8() & 1 ? &part : nullptr);
        break;
    }
    case 9: {
        Transform t;
        // Composes 0..3 translate, rotate or scale operations, in input order.
        for (int n = in.U8() % 4; n > 0; --n) {
            switch (in.U8() % 3) {
            case 0: t.Translate(in.Float(), in.Float()); break;
            case 1: t.RotateRad(in.Float()); break;
            default: t.Scale(in.Float(), in.Float()); break;
            }
        }
        if (in.U8() & 1)
            g.DrawImageTransformF(img, t, in.Rect(), in.Float(), in.Float());
        else
            g.DrawImageTransform(img, t, in.Float(), in.Float());
        break;
    }
    case 10: g.DrawImageBox(in.Rect(), in.Rect(), img); break;
    case 11: g.DrawImageCel(img, in.Small(), in.Small(), in.Small()); break;
    case 12: dest.FillRect(in.Rect(), in.AnyColor(), in.U8() % 3); break;
    case 13: dest.ClearRect(in.Rect()); break;
    case 14: dest.Blt(img, in.Small(), in.Small(), in.Rect(), in.AnyColor(), in.U8() % 3); break;
    case 15:
        dest.StretchBlt(img, in.Rect(), in.Rect(), in.Rect(), in.AnyColor(), in.U8() % 3, in.U8() & 1);
        break;
    case 16:
        dest.BltRotated(img, in.Float(), in.Float(), in.Rect(), in.Rect(), in.AnyColor(), in.U8() % 2,
                        double(in.Small()) / 8.0, in.Float() * 8, in.Float() * 8);
        break;
    case 17:
        if (in.U8() & 1)
            dest.DrawLine(in.Float(), in.Float(), in.Float(), in.Float(), in.AnyColor(), in.U8() % 3);
        else
            dest.DrawLineAA(in.Float(), in.Float(), in.Float(), in.Float(), in.AnyColor(), in.U8() % 2);
        break;
    case 18: {
        // A coverage block as large as the image, so every visible span pixel has its byte.
        std::vector<unsigned char> coverage(size_t(dest.mWidth) * size_t(dest.mHeight));
        for (unsigned char& c : coverage)
            c = in.U8();
        // Between 0 and 5 spans with arbitrary rows, starts and lengths that may fall outside the
        // image.
        std::vector<Span> spans(in.U8() % 6);
        for (Span& s : spans)
            s = Span{in.Small(), in.Small(), in.Small()};
        // The coverage origin is 0,0 and its size is the image's size, matching the vector above.
        dest.FillScanLinesWithCoverage(spans.data(), int(spans.size()), in.AnyColor(), 0, coverage.data(), 0, 0,
                                       dest.mWidth, dest.mHeight);
        break;
    }
    case 19: {
        // Changes the storage of either image, so later steps draw from or into an image that has
        // been palletized, purged or re-initialised.
        MemoryImage& target = in.U8() & 1 ? src : dest;
        switch (in.U8() % 7) {
        case 0: target.Palletize(); break;
        case 1: target.PurgeBits(); break;
        case 2: target.ReInit(); break;
        case 3: target.GetRLAlphaData(); break;
        case 4: target.DeleteExtraBuffers(); break;
        case 5: target.SetImageMode(in.U8() & 1, in.U8() & 1); break;
        default: target.CommitBits(); break;
        }
        break;
    }
    case 20:
        switch (in.U8() % 5) {
        // Integer division gives a shift of -16..15 (-128 / 8 = -16 and 127 / 8 = 15).
        case 0: g.Translate(in.Small() / 8, in.Small() / 8); break;
        case 1: g.ClipRect(in.Rect()); break;
        case 2: g.SetClipRect(in.Rect()); break;
        case 3: g.ClearClipRect(); break;
        // Sets a fractional translation directly, bypassing Translate.
        default: g.mTranslateX = in.Float(); break;
        }
        break;
    case 21: g.DrawImageMirror(img, in.Small(), in.Small(), in.Rect(), true); break;
    case 22: dest.BltMirror(img, in.Small(), in.Small(), in.Rect(), in.AnyColor(), in.U8() % 3); break;
    // Changes only the context's state; the new colour, mode and flags affect every later drawing
    // step.
    default:
        g.SetColor(in.AnyColor());
        g.SetDrawMode(in.U8() % 3);
        g.SetColorizeImages(in.U8() & 1);
        g.SetFastStretch(in.U8() & 1);
        if (in.U8() & 1)
            g.mScaleX = in.Float();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    // dest is made first and src second; each consumes bytes from the front of the input before
    // any step runs.
    auto dest = MakeImage(in);
    auto src = MakeImage(in);
    // g draws into dest, so context calls and dest's own methods work on the same pixels.
    Graphics g(dest.get());
    // At most 64 steps, ending early once the input is used up.
    for (int steps = 0; steps < 64 && !in.Empty(); ++steps)
        Step(in, g, *dest, *src);
    return 0;
}
