#pragma once
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class GameObject;
class World;

// Dresses a level's terrain in its chapter's art once every shape is known: ground blocks in
// tiles chosen by what touches each side (grass on open tops, faces on open sides, pit faces
// beside a pit, undersides, corners), one-way platforms and stones as plank decks, pits with
// their fade, and the parallax layers behind. Looks only: it adds drawn children and never a
// collider, and uses no random numbers.
class LevelSkin {
public:
    // `floor`: the lowest height the camera shows; ground reaching it is taken to go on below.
    LevelSkin(World& world, int chapter, float floor);

    static constexpr int kChapters = 3;
    // "Tiles/Chapter1/" ...
    std::string TileFolder() const;

    void AddSolid(GameObject& owner, Vec2 lo, Vec2 hi);
    void AddDeck(GameObject& owner, Vec2 lo, Vec2 hi);
    void AddPit(GameObject& owner, Vec2 lo, Vec2 hi);
    // Draws everything added; call once, after the last shape.
    void Build();
    // The chapter's sky, far, mid and near layers behind the play and its fronds in front.
    void BuildBackdrop(GameObject& parent);

    // A picture laid over a box in whole copies of its own size (a crate, a stack of them).
    static void Cover(World& world, GameObject& owner, Vec2 lo, Vec2 hi, const std::string& art, Vec2 artSize,
                      int sortingLayer, int sortingOrder);

    // The chapter's soil, grass and lip colours, for outlines no tile fits (a 30° slope).
    Color Soil() const;
    Color Grass() const;
    Color Lip() const;

private:
    struct Box {
        GameObject* owner;
        Vec2 lo, hi;
    };
    bool Solid(Vec2 p) const;
    bool Pit(Vec2 p) const;
    std::string PieceAt(Vec2 lo, Vec2 hi) const;
    void SkinSolid(const Box& box);
    void SkinDeck(const Box& box);
    void SkinPit(const Box& box);
    void Strip(GameObject& owner, const std::string& piece, Vec2 center, Vec2 cell, int count, int order);

    World& world_;
    int chapter_;
    float floor_;
    std::vector<Box> solids_, decks_, pits_;
};

}  // namespace sv
