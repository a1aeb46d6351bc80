// SPDX-License-Identifier: MIT
// Shows the finished look, the picture the station has just saved, full screen, with one Next
// button back to the salon hall. The back key is taken and ignored: only Next leaves.
#pragma once

#include "HostBridge.h"
#include "ScreenDescription.h"
#include "engine/Base.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <string>

class FinishScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    // path: the full path of the saved picture (writable directory + "screenshot%d.png").
    static engine::Ptr<engine::Scene> scene(const std::string& path);
    static engine::Ptr<FinishScreen> create(const std::string& path) {
        return engine::make<FinishScreen>(path);
    }
    bool init(const std::string& path);

    void onBtnNext(engine::MenuItem* sender);
    void onBackKey() override {}

    // False when the picture could not be read (the screen then shows only Next).
    bool hasPicture() const { return picture->hasTexture(); }
    engine::Sprite* getPicture() const { return picture; }
    const std::string& getPath() const { return path; }

    void describe(Json& d) const override;
    std::string describeClass() const override { return "FinishScreen"; }

    static constexpr engine::Vec2 kNextPosition{740, 1100};

private:
    using engine::Layer::init;
    engine::Sprite* picture = nullptr;
    std::string path;
};
