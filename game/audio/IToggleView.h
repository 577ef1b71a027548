#pragma once

// What the sound manager needs of an on/off widget: showing a state without
// firing the widget's change notification, so showing the saved state is
// never taken for the player's toggle. The canvas toggle is adapted to this.
class IToggleView {
public:
    virtual ~IToggleView() = default;
    virtual void SetIsOnWithoutNotify(bool isOn) = 0;

protected:
    IToggleView() = default;
    IToggleView(const IToggleView&) = default;
    IToggleView& operator=(const IToggleView&) = default;
};
