#pragma once
// Receives the mouse while it holds it (QuibAppBase::AcquireMouse): presses
// and releases by button (0 primary, 1 secondary, 2 middle) and the motion of
// each update, in whole pixels.
namespace Quib {

class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual void AcquiredMouseDown(int button) = 0;
    virtual void AcquiredMouseUp(int button) = 0;
    virtual void AcquiredMouseMove(int dx, int dy) = 0;
};

} // namespace Quib
