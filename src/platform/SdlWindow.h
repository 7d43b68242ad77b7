#pragma once
// The sdl back end of Window, for the other sdl parts of the platform layer
// (events and cursors find the window through it).
#include "platform/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class SdlWindow final : public Window {
public:
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int x, int y, int width, int height);
    ~SdlWindow() override;

    void SetTitle(const std::string& title) override;
    void SetPosition(int x, int y) override;
    void SetContentSize(int width, int height) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    void Show() override;
    void Hide() override;
    void Raise() override;
    void Minimize() override;
    bool IsMinimized() const override;
    void GetDrawableSize(int* width, int* height) override;
    PixelRect GetContentBounds() override;
    DisplayMode GetDisplayMode() override;
    std::unique_ptr<GLContext> CreateGLContext() override;
    bool PresentPixels(const uint32_t* pixels, int width, int height, const PixelRect& dest,
                       std::vector<uint32_t>* capture) override;
    void ReleasePresenter() override;
    uint32_t GetId() const override;

    SDL_Window* GetSdlWindow() const { return mWindow; }

private:
    explicit SdlWindow(SDL_Window* window);
    bool EnsurePresenter(int width, int height);

    SDL_Window* mWindow;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    PixelRect mWindowedBounds; // where the window was before full screen
};

DisplayMode GetSdlMainDisplayMode();
void* GetSdlGLProcAddress(const char* name);

} // namespace Platform
