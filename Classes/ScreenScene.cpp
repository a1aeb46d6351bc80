// SPDX-License-Identifier: MIT
#include "ScreenScene.h"

using namespace engine;

// Wraps a screen in a fresh scene under one fixed tag and finds it again by that tag; null in
// gives null out both ways.
Ptr<Scene> sceneOf(const Ptr<Node>& screen) {
    if (!screen) {
        log("sceneOf: the screen could not be made; no scene");
        return nullptr;
    }
    Ptr<Scene> scene = Scene::create();
    if (!scene) return nullptr;
    scene->addChild(screen, 0, kScreenTag);
    return scene;
}

Node* screenIn(const Scene* scene) {
    return scene ? scene->getChildByTag(kScreenTag) : nullptr;
}
