#pragma once
// The busiest fight we plan for: 60 walkers on the ground and platforms, 400 player bullets,
// 100 enemy bullets and 4 particle emitters. The same layout serves the engine's scene and the
// raw Box2D one, so their costs can be set side by side.
#include <memory>

#include "platform/Vec2.h"

namespace sv {

class Engine;

namespace bench::stress {

inline constexpr int kGround = 8, kWalker = 9, kPlayerBullet = 10, kEnemyBullet = 11;
inline constexpr float kField = 36.0f;
inline constexpr float kStepSeconds = 1.0f / 60.0f;
inline constexpr int kSettleFrames = 180;  // settle the walkers and fill the emitters

inline constexpr Vec2 kGroundAt{0.0f, -0.5f};
inline constexpr Vec2 kGroundSize{kField + 8.0f, 1.0f};
inline constexpr int kPlatformCount = 4;
inline constexpr Vec2 kPlatformSize{4.0f, 0.4f};
constexpr Vec2 PlatformAt(int i) { return {-12.0f + 8.0f * static_cast<float>(i), 3.5f}; }

inline constexpr int kWalkerCount = 60;
inline constexpr Vec2 kWalkerSize{0.6f, 1.0f};
inline constexpr float kWalkerSpeed = 2.0f;
inline constexpr float kWalkerGravity = -25.0f;
constexpr Vec2 WalkerAt(int i) {
    return {-16.0f + static_cast<float>(i % 30) * 1.1f, 0.6f + static_cast<float>(i / 30) * 4.0f};
}
constexpr float WalkerDirection(int i) { return (i % 2) ? 1.0f : -1.0f; }

inline constexpr int kPlayerBulletCount = 400;
inline constexpr int kEnemyBulletCount = 100;
inline constexpr float kPlayerBulletSpeed = 18.0f;
inline constexpr float kEnemyBulletSpeed = -9.0f;
inline constexpr float kBulletRadius = 0.08f;
constexpr Vec2 BulletAt(int i) {
    return {-kField * 0.5f + static_cast<float>(i % 36), 0.3f + static_cast<float>(i / 36) * 0.6f};
}

inline constexpr int kEmitterCount = 4;

// The scene through the real engine, with a camera for the off-screen render, settled.
std::unique_ptr<Engine> MakeEngineScene();

}  // namespace bench::stress
}  // namespace sv
