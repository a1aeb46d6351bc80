// SPDX-License-Identifier: MIT
// The notice that progress is not being saved: a small pill in the bottom-left corner, drawn
// above whatever screen is up while the settings store cannot write (a full disk, a read-only
// or locked store). It takes no touch, so what lies under it still works. While it shows, the
// store is asked every few seconds to write what is pending; the notice goes once it has.
#pragma once

#include "engine/Nodes.h"

class SaveWarning : public engine::Node {
public:
    static engine::Ptr<SaveWarning> create() { return engine::make<SaveWarning>(); }
    bool init() override;

    static constexpr const char* kText = "Progress is not being saved";
    static constexpr float kRetrySeconds = 5.0f;  // how often a failing store is tried again
    static constexpr float kCheckSeconds = 0.5f;  // how soon the notice follows the store
    static constexpr engine::Vec2 kCorner{6, 6};  // bottom-left corner of the pill
    static constexpr engine::Size kSize{250, 30}; // design points

    bool isShowing() const { return isVisible(); }

private:
    void check(float dt);
    float sinceRetry_ = 0;
};
