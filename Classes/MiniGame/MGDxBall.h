// SPDX-License-Identifier: MIT
// The brick breaker's ball: a sprite with its speed in points per second, whole numbers as the
// bounce rules flip their signs.
#pragma once

#include "engine/Nodes.h"

class MGDxBall : public engine::Sprite {
public:
    // "dxball_ball.png", 200 upwards and 125..174 sideways, to either side at random.
    static engine::Ptr<MGDxBall> create();
    bool init() override;

    int xSpeed = 0; // positive to the right
    int ySpeed = 0; // positive upwards

    std::string describeClass() const override { return "MGDxBall"; }
};
