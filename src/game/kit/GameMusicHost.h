#pragma once
// What the game's music needs of the application that owns it: the music
// interface and the volumes the player has set.
namespace Quib {

class MusicInterface;

class GameMusicHost {
public:
    virtual ~GameMusicHost() = default;
    // Null before the music interface is made and after it is gone.
    virtual MusicInterface* GetMusicInterface() = 0;
    // Applies the player's music volume, 0 while muted.
    virtual void ApplyMusicVolume() = 0;
    virtual bool IsMusicMuted() = 0;
    // The volume the fever track plays at.
    virtual double GetFeverVolume() = 0;
};

} // namespace Quib
