// SPDX-License-Identifier: MIT
#include "MiniGame/MGSortScreen.h"

#include "ScreenScene.h"
#include "SoundTable.h"

using namespace engine;

namespace {

constexpr int kSlideTag = 21; // the column's slide, so that a second throw can take it over
constexpr int kBlinkTag = 22;

std::string objectPicture(int kind) {
    return engine::format("sort_object%d.png", kind + 1);
}

} // namespace

Ptr<Scene> MGSortScreen::scene() {
    return sceneOf(create());
}

Vec2 MGSortScreen::boxPosition(int i) {
    return {i % 2 == 0 ? 150.0f : 650.0f, 120.0f + 250.0f * float(i / 2)};
}

Vec2 MGSortScreen::labelPosition(int i) {
    return boxPosition(i) - Vec2(40, 0);
}

Vec2 MGSortScreen::slotPosition(int j) {
    return {kColumnX, 280.0f + 200.0f * float(j)};
}

int MGSortScreen::boxesInPlay(int s) {
    return s < 10 ? 2 : s < 20 ? 3 : 4;
}

void MGSortScreen::buildGameObjects() {
    for (int i = 0; i < kBoxCount; ++i) {
        Ptr<Sprite> box = Sprite::create("sort_box.png");
        box->setPosition(boxPosition(i));
        addChild(box, 0);
        boxes[i] = box;
    }
}

void MGSortScreen::buildAfterDialogs() {
    Ptr<Sprite> selection = Sprite::create("sort_selection.png");
    selection->setPosition(slotPosition(0));
    addChild(selection, 0);
}

void MGSortScreen::hideObjects(bool) {
    for (Ptr<Sprite>& label : boxLabels) {
        if (label) label->removeFromParent(true);
        label = nullptr;
    }
    for (const Ptr<Sprite>& object : queue)
        object->removeFromParent(true);
    queue.clear();
    queueKinds.clear();
}

void MGSortScreen::initGame() {
    hideObjects(false);
    bTouchPending = false;
    for (int i = 0; i < kBoxCount; ++i) {
        int kind;
        bool taken;
        do {
            kind = int(random32() & 7);
            taken = false;
            for (int e = 0; e < i; ++e)
                taken = taken || boxKinds[e] == kind;
        } while (taken);
        boxKinds[i] = kind;
        Ptr<Sprite> label = Sprite::create(objectPicture(kind));
        label->setScale(0.5f);
        label->setPosition(labelPosition(i));
        addChild(label, 1);
        boxLabels[i] = label;
    }
    for (int j = 0; j < kQueueLength; ++j) {
        int kind = boxKinds[random32() & 1];
        Ptr<Sprite> object = Sprite::create(objectPicture(kind));
        object->setPosition(slotPosition(j));
        addChild(object, 1);
        queue.push_back(object);
        queueKinds.push_back(kind);
    }
    // A round starts with the two bottom boxes.
    showBox(2, false);
    showBox(3, false);
}

void MGSortScreen::showBox(int i, bool shown) {
    boxes[i]->setVisible(shown);
    if (boxLabels[i]) boxLabels[i]->setVisible(shown);
}

bool MGSortScreen::onTouchBegan(Touch* touch) {
    Vec2 p = convertTouchToNodeSpace(touch);
    int x = int(p.x); // whole points, as the column's edges are
    if (x - int(kColumnX) >= int(kClaimHalfWidth) || int(kColumnX) - x >= int(kClaimHalfWidth)) return false;
    touchStart = p;
    bTouchPending = true;
    return true;
}

void MGSortScreen::onTouchMoved(Touch* touch) {
    if (!bTouchPending) return;
    // The finger's present x decides, not its distance from where it began.
    float x = convertTouchToNodeSpace(touch).x;
    if (x > kThrowRightX) {
        bTouchPending = false; // one touch throws at most once
        processRightAction();
    } else if (x < kThrowLeftX) {
        bTouchPending = false;
        processLeftAction();
    }
}

void MGSortScreen::processLeftAction() {
    throwTo(0);
}

void MGSortScreen::processRightAction() {
    throwTo(1);
}

void MGSortScreen::throwTo(int firstBox) {
    if (queue.empty()) return;
    const int kind = queueKinds.front();
    const int upperBox = firstBox + 2;
    int box = -1;
    // A hidden box still holds its kind, but no queued object is of it before it is shown.
    if (kind == boxKinds[firstBox])
        box = firstBox;
    else if (kind == boxKinds[upperBox])
        box = upperBox;
    Ptr<Sprite> lowest = queue.front();
    playCue(box < 0 ? CUE_THROW_WRONG : CUE_THROW_RIGHT);
    if (box < 0) {
        if (!lowest->getActionByTag(kBlinkTag)) {
            ActionPtr blink = repeat(sequence({fadeOut(0.1f), fadeIn(0.1f)}), 2);
            blink->setTag(kBlinkTag);
            lowest->runAction(blink);
        }
        return;
    }
    queue.erase(queue.begin());
    queueKinds.erase(queueKinds.begin());
    // It leaves the column: its slide, and a blink from a wrong throw, go with it.
    lowest->stopAllActions();
    lowest->setOpacity(255);
    Sprite* thrown = lowest;
    lowest->runAction(sequence({spawn({moveTo(0.3f, labelPosition(box)), scaleTo(0.3f, 0.5f)}),
                                callFunc([thrown] { thrown->removeFromParent(true); })}));
    addNewObject();
}

void MGSortScreen::addNewObject() {
    score += 1;
    updateScoreLabel();
    const int b = boxesInPlay(score);
    if (b >= 3) showBox(2, true);
    if (b >= 4) showBox(3, true);

    int kind = boxKinds[random32() % unsigned(b)];
    Ptr<Sprite> object = Sprite::create(objectPicture(kind));
    object->setPosition(kEntry);
    addChild(object, 1);
    queue.push_back(object);
    queueKinds.push_back(kind);
    // Each object slides to the next lower slot. A throw during the slide takes over from where
    // the objects are, so two quick throws end with every object on its slot.
    for (size_t j = 0; j < queue.size(); ++j) {
        queue[j]->stopActionByTag(kSlideTag);
        ActionPtr slide = moveTo(kSlideSeconds, slotPosition(int(j)));
        slide->setTag(kSlideTag);
        queue[j]->runAction(slide);
    }
}

void MGSortScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json& boxList = d["boxes"] = Json::array();
    for (int i = 0; i < kBoxCount; ++i) {
        Json box{{"kind", boxKinds[i]},
                 {"side", i % 2 == 0 ? "left" : "right"},
                 {"shown", boxes[i] && boxes[i]->isVisible()}};
        boxList.push_back(addPoint(box, boxPosition(i)));
    }
    Json& column = d["column"] = Json::array();
    for (size_t j = 0; j < queue.size(); ++j) {
        Json object{{"kind", queueKinds[j]}, {"slot", int(j)}};
        column.push_back(addPoint(object, queue[j]->getPosition()));
    }
    d["touchPending"] = bTouchPending;
    d["columnX"] = kColumnX;
    d["throwLeftX"] = kThrowLeftX;
    d["throwRightX"] = kThrowRightX;
}
