// SPDX-License-Identifier: MIT
// The endless rolling hills under the flappy flight: a line of key points generated once from a
// fixed rand48 seed (so the hills are the same in every game), a striped ground texture made once
// per terrain, and the textured strip of the part on screen, drawn with GL ES 2.0. The owner
// scrolls it with setOffsetX each frame; the strip is rebuilt only when the visible key-point
// range changes, in between only the node moves. The last ten key points repeat the first ones
// shifted right, so the owner can wrap its scroll position from key point 41 back to 2 unseen.
#pragma once

#include "engine/Nodes.h"

#include <array>
#include <utility>

class Terrain : public engine::GLDrawNode {
public:
    static constexpr int kMaxHillKeyPoints = 50;
    static constexpr int kMaxHillVertices = 1000;
    static constexpr int kTextureSize = 512;
    static constexpr unsigned kSeed = 1;

    static engine::Ptr<Terrain> create() { return engine::make<Terrain>(); }
    bool init() override;

    virtual float getOffsetX() const { return offsetX; }
    // Clamped to 0 .. last key point x - screen width. A new offset moves the node and rebuilds
    // the strip if the visible range changed; the same offset again does nothing.
    virtual void setOffsetX(float x);
    virtual engine::Sprite* getStripes() const { return stripes; }
    virtual void setStripes(const engine::Ptr<engine::Sprite>& sprite) { stripes = sprite; }
    // Only effective before generation (init); the game keeps 0.
    void setStartY(float y) { startY = int(y); }

    const engine::Vec2& keyPoint(int i) const { return hillKeyPoints[size_t(i)]; }
    int keyPointCount() const { return nHillKeyPoints; }
    int getStripeCount() const { return nStripes; }
    int getVertexCount() const { return nHillVertices; }
    int getFirstVisibleKeyPoint() const { return firstVisibleKeyPoint; }
    int getLastVisibleKeyPoint() const { return lastVisibleKeyPoint; }
    // The owner sets both to 0 when it wraps the scroll position.
    void resetVisibleKeyPoints() { firstVisibleKeyPoint = lastVisibleKeyPoint = 0; }
    std::pair<int, int> getLastBuiltRange() const { return lastBuiltRange; }
    // How many times the strip was built, for tests and benchmarks.
    int getBuildCount() const { return buildCount; }
    const engine::Vec2* vertices() const { return hillVertices.data(); }

    // The stripe count for a random draw r: an even number from 2 to 20.
    static int stripeCountFor(unsigned r);

    std::string describeClass() const override { return "Terrain"; }

protected:
    void drawGL(const engine::DrawContext& context) override;

private:
    void generateStripes();
    void generateHillKeyPoints();
    void resetHillVertices();

    std::array<engine::Vec2, kMaxHillKeyPoints> hillKeyPoints{};
    int nHillKeyPoints = 0;
    int firstVisibleKeyPoint = 0, lastVisibleKeyPoint = 0;
    std::array<engine::Vec2, kMaxHillVertices> hillVertices{};
    std::array<engine::Vec2, kMaxHillVertices> hillTexCoords{};
    int nHillVertices = 0;
    int screenWidth = 800, screenHeight = 1280;
    int textureSize = kTextureSize;
    int startY = 0;
    float offsetX = 0;
    engine::Ptr<engine::Sprite> stripes;
    std::pair<int, int> lastBuiltRange{-1, -1};
    bool bOffsetApplied = false;
    int nStripes = 0;
    int buildCount = 0;
    bool bOverflowLogged = false;
};
