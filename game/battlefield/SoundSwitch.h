#pragma once
// A part of the battle that plays sound effects takes the sound setting as it starts; a player who
// switches sound in the pause menu expects to hear the change at once, so each such part also follows a
// switch made while it lives.
namespace game {

class SoundSwitch {
public:
    /// Stores the setting and tells every part of the current scene that follows it: shown, hidden or
    /// waiting in the pool.
    static void Set(bool on);

    /// Sound went on or off while this part lives: off stops what it is playing and keeps it quiet.
    virtual void SoundSwitched(bool on) = 0;

protected:
    ~SoundSwitch() = default;
};

} // namespace game
