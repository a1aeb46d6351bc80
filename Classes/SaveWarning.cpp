// SPDX-License-Identifier: MIT
#include "SaveWarning.h"

#include "engine/Settings.h"

using namespace engine;

// Builds the notice and then polls the settings store on a timer, showing the notice whenever the
// store reports that it cannot save.
bool SaveWarning::init() {
    if (!Node::init()) return false;
    setPosition(kCorner);
    setContentSize(kSize);
    Ptr<LayerColor> pill = LayerColor::create(Color4B{120, 30, 60, 190}, kSize.width, kSize.height);
    addChild(pill, 0);
    Ptr<Label> text = Label::create(kText, "Comic Sans MS", 20);
    text->setPosition(kSize.width / 2, kSize.height / 2);
    addChild(text, 1);
    setVisible(!SettingsStore::instance().savesProgress());
    schedule([this](float dt) { check(dt); }, kCheckSeconds, "SaveWarning.check");
    return true;
}

void SaveWarning::check(float dt) {
    SettingsStore& store = SettingsStore::instance();
    if (!store.savesProgress()) {
        sinceRetry_ += dt;
        // With checks 0.5 s apart, about ten failing ones in a row lead to a retry.
        if (sinceRetry_ >= kRetrySeconds) {
            sinceRetry_ = 0;
            store.retryPending();
        }
    } else {
        sinceRetry_ = 0;
    }
    // The store is asked again so that a successful retry hides the notice within the same check.
    setVisible(!store.savesProgress());
}
