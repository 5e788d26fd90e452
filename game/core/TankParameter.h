#pragma once
// One row of a tank parameter table: speed, rate of fire and bullets of a tank kind.
#include <string>

namespace game {

struct TankParameter {
    int index = 0;            ///< tank kind; its view shows the sprite "Tank<index>"
    float tankSpeed = 0;      ///< multiplier of the movement speed
    float tankFireTime = 0;   ///< least seconds between two shots
    int bulletType = 1;       ///< 1..10: bullet picture and shot sound
    float bulletSpeed = 0;    ///< map units per 1/120 s, before the battle's speed scale
    int maxNumberOfBullet = 0;
    int bulletPower = 0;      ///< 10 or more removes a whole brick

    // Derived
    /// "bullet<bulletType>", the bullet's sprite name.
    std::string bulletName() const { return "bullet" + std::to_string(bulletType); }
    /// Position of the shot sound in the battle's list of shot sounds.
    constexpr int fireSound() const { return bulletType - 1; }
};

} // namespace game
