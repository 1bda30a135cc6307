#include "engine/PlayerControls.h"

#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/HostOverlay.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {

// The press sources that can hold the sling, so that letting go of another
// does not lift it.
constexpr int kBySpace = 0;
constexpr int kByEnter = 1;
constexpr int kByPadA = 2;

}  // namespace

// Both callbacks capture this, so the object has to stay at one address for as long as
// slingControl may call them.
PlayerControls::PlayerControls(Setup s)
    : setup(std::move(s)),
      slingControl([this](SlingControl::Phase p, const Vec2& at) { setup.touch(p, at); },
                   [this] { return freePointNear(root(), canvas(), anchor()); }) {}

// The keys that move the focus answer true; press, back, pause and Shift keys answer false.
bool PlayerControls::stepsWhenRepeated(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::W:
        case Key::A:
        case Key::S:
        case Key::D:
        case Key::Tab:
            return true;
        default:
            return false;
    }
}

HostOverlay* PlayerControls::panelOverlay() const {
    HostOverlay* overlay = Director::getInstance()->getHostOverlay();
    return overlay != nullptr && overlay->isShown() && overlay->takesControls() ? overlay : nullptr;
}

Node* PlayerControls::root() const {
    Director* director = Director::getInstance();
    // The panel is asked first, so it takes presses even while the scene beneath is in transition.
    if (HostOverlay* panel = panelOverlay()) return panel->root();
    Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getNextScene() != nullptr ||
        dynamic_cast<TransitionScene*>(scene) != nullptr) {
        return nullptr;  // one screen turning into the next takes no presses
    }
    return scene;
}

Size PlayerControls::canvas() const {
    return Director::getInstance()->getWinSize();
}

// An empty result also serves as the test for "no pull possible here" in press() and update(). A
// panel on top makes it empty, so the sling can not be grabbed through it.
std::optional<Vec2> PlayerControls::anchor() const {
    if (!setup.slingAnchor || root() == nullptr || panelOverlay() != nullptr) return std::nullopt;
    return setup.slingAnchor();
}

std::optional<Vec2> PlayerControls::freePointNear(Node* root, const Size& canvas,
                                                  const std::optional<Vec2>& anchor) {
    if (!anchor || root == nullptr) return std::nullopt;
    if (MenuFocus::itemAt(root, *anchor) == nullptr) return anchor;
    // A button stands on the hero: the nearest free point of a coarse grid
    // will do, since a pull counts from wherever the finger went down.
    std::optional<Vec2> best;
    // Compares squared distances over points 5, 15, 25 and so on. For an anchor at (100, 60) the
    // four nearest points tie at 50, and the strict comparison keeps the first free one, starting
    // with (95, 55). The cheap distance test comes first, so itemAt runs just for points that
    // would improve the result. If buttons cover every grid point, the result is empty.
    float bestDistance = std::numeric_limits<float>::max();
    for (float y = 5; y < canvas.height; y += 10) {
        for (float x = 5; x < canvas.width; x += 10) {
            const float dx = x - anchor->x, dy = y - anchor->y;
            const float d = dx * dx + dy * dy;
            if (d < bestDistance && MenuFocus::itemAt(root, Vec2(x, y)) == nullptr) {
                bestDistance = d;
                best = Vec2(x, y);
            }
        }
    }
    return best;
}

// Answers the screen's back button, or null without one, for menuFocus to treat apart when it
// chooses where to start.
const MenuItem* PlayerControls::notFirst() const {
    if (panelOverlay() != nullptr) return nullptr;  // a panel has no back button of the game's
    auto back = MenuFocus::taggedButton(root(), setup.backTag);
    return back ? back->item : nullptr;
}

void PlayerControls::tap(const Vec2& point) {
    // A finger already down (the mouse, or a pull) keeps the touch: a second
    // one would be ignored anyway.
    if (Director::getInstance()->getTouchDispatcher()->isFingerDown()) return;
    // Began and Ended go out together at one point, so no finger is left down afterwards.
    setup.touch(SlingControl::Phase::Began, point);
    setup.touch(SlingControl::Phase::Ended, point);
}

bool PlayerControls::tapTagged(int tag) {
    if (tag < 0 || slingControl.isDown()) return false;
    if (HostOverlay* panel = panelOverlay()) {
        // The layer's own buttons carry no tag of the game's: back and the
        // pause key are its to answer.
        if (tag == setup.backTag) return panel->backPressed();
        return tag == setup.pauseTag && panel->pausePressed();
    }
    return tapOnScreen(tag);
}

bool PlayerControls::tapOnScreen(int tag) {
    if (tag < 0 || slingControl.isDown()) return false;
    if (Director::getInstance()->getTouchDispatcher()->isFingerDown()) return false;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getNextScene() != nullptr ||
        dynamic_cast<TransitionScene*>(scene) != nullptr) {
        return false;
    }
    auto button = MenuFocus::taggedButton(scene, tag);
    if (!button) return false;
    tap(button->centre);
    return true;
}

bool PlayerControls::back() {
    if (panelOverlay() != nullptr) return tapTagged(setup.backTag);
    // A running battle pauses first, as a desktop player expects of Escape.
    if (anchor() && tapTagged(setup.pauseTag)) return true;
    return tapTagged(setup.backTag) || tapTagged(setup.noTag);
}

bool PlayerControls::pauseBattle() {
    return panelOverlay() == nullptr && anchor() && tapTagged(setup.pauseTag);
}

bool PlayerControls::resumeBattle() {
    return tapOnScreen(setup.pauseTag);
}

bool PlayerControls::leaveScreen() {
    return tapOnScreen(setup.backTag);
}

void PlayerControls::direction(SlingControl::Direction d, MenuFocus::Move move, bool down) {
    // Passed on before the early return, so slingControl also hears of releases and of keys held
    // during a pull. While the sling is down a direction steers it and leaves the focus alone.
    slingControl.setHeld(d, down);
    if (!down || slingControl.isDown()) return;
    focusMove(move);
}

namespace {

// The first visible scrolling list of the screen that takes touches.
ScrollView* findScrollView(Node* node) {
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* view = dynamic_cast<ScrollView*>(node); view != nullptr && view->isTouchEnabled()) {
        return view;
    }
    for (Node* child : node->getChildren()) {
        if (ScrollView* found = findScrollView(child)) return found;
    }
    return nullptr;
}

}  // namespace

void PlayerControls::focusMove(MenuFocus::Move move) {
    if (!anchor() && !atRest()) {
        wait({false, -1, move, !keysBefore});
        return;
    }
    moveNow(move);
}

void PlayerControls::wait(Pending p) {
    if (pending.empty()) pendingAge = 0;
    if (pending.size() < kMaxPending) pending.push_back(p);
}

void PlayerControls::moveNow(MenuFocus::Move move) {
    autoPlaced = false;  // the player chose where the focus stands
    const bool vertical = move == MenuFocus::Move::Up || move == MenuFocus::Move::Down;
    // A list that scrolls takes up and down where no button lies that way.
    const bool list = vertical && findScrollView(root()) != nullptr;
    const bool wasShown = menuFocus.isShown();
    if (!wasShown) {
        placeFocus(root());  // the first press only shows where the focus is
        return;
    }
    if (menuFocus.move(root(), canvas(), move, notFirst(), !list) || !list) return;
    scrollStep(move == MenuFocus::Move::Down);
}

namespace {

bool sameTargets(const std::vector<MenuFocus::Target>& a, const std::vector<MenuFocus::Target>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].item != b[i].item || !(a[i].bounds == b[i].bounds)) return false;
    }
    return true;
}

}  // namespace

bool PlayerControls::atRest() const {
    if (updating) return settledNow;
    Node* now = root();
    if (now == nullptr || now != seenRoot) return false;
    if (!MenuFocus::hasTarget(now, canvas())) return false;  // nothing to press yet
    if (movingFrames >= kSettleFrames) return true;
    return sameTargets(MenuFocus::allItems(now), seen);
}

void PlayerControls::placeFocus(Node* now) {
    if (now == nullptr) return;
    autoPlaced = true;
    placedAmong = MenuFocus::allItems(now);
    const bool backToPlace = backFromPanel;
    backFromPanel = false;
    if (!backToPlace && panelOverlay() == nullptr) {
        for (int tag : setup.firstTags) {
            auto button = MenuFocus::taggedButton(now, tag);
            if (button && menuFocus.showOn(now, canvas(), button->item)) return;
        }
    }
    menuFocus.show(now, canvas(), notFirst());
}

void PlayerControls::runPending(Node* now) {
    std::vector<Pending> waiting = std::move(pending);
    pending.clear();
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].showsOnly && menuFocus.isShown()) continue;  // it has shown it
        if (!waiting[i].press) {
            moveNow(waiting[i].move);
            continue;
        }
        if (pressNow(waiting[i].source, false) && root() != now) {
            // The press led to another screen: the rest waits for its buttons.
            pending.assign(waiting.begin() + static_cast<std::ptrdiff_t>(i) + 1, waiting.end());
            pendingAge = 0;
            return;
        }
    }
}

void PlayerControls::scrollStep(bool down) {
    ScrollView* view = findScrollView(root());
    if (view == nullptr || Director::getInstance()->getTouchDispatcher()->isFingerDown()) return;
    const Size size = view->getViewSize();
    // The drag starts in the middle of the visible part of the list, converted to world space as
    // touches are.
    const Vec2 from = view->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    if (MenuFocus::itemAt(root(), from) != nullptr) return;  // a button there would take it
    // Further down the list: the content moves up under a finger moving up.
    const Vec2 to = from + Vec2(0, down ? kScrollStep : -kScrollStep);
    // A whole drag within one call, so it can not overlap with a real finger's touch.
    setup.touch(SlingControl::Phase::Began, from);
    setup.touch(SlingControl::Phase::Moved, to);
    setup.touch(SlingControl::Phase::Ended, to);
}

void PlayerControls::press(bool down, int source) {
    if (!down) {
        if (grabbedBy == source && slingControl.isDown() && !slingControl.isStickPull()) {
            slingControl.letGo();
        }
        if (grabbedBy == source) grabbedBy = -1;
        return;
    }
    if (slingControl.isDown()) return;
    const bool pulls = anchor().has_value();
    if (!pulls && !atRest()) {
        // A button sliding in or away is pressed once it has come to rest,
        // and a screen turning into the next one gets the press when it is
        // there.
        wait({true, source, MenuFocus::Move::Next, !keysBefore});
        return;
    }
    pressNow(source, pulls);
}

bool PlayerControls::pressNow(int source, bool pulls) {
    // Space always pulls in a running battle; Enter and A press a focused
    // button first.
    if (menuFocus.isShown() && !(pulls && source == kBySpace)) {
        if (auto at = menuFocus.pressPoint(root(), canvas())) {
            tap(*at);
            return true;
        }
    }
    if (pulls && source != kByPadA) {
        menuFocus.hide();
        if (slingControl.grab()) grabbedBy = source;
        return false;
    }
    placeFocus(root());
    return false;
}

void PlayerControls::key(Key k, bool down) {
    keysBefore = keyMode;
    keyMode = true;
    using D = SlingControl::Direction;
    using M = MenuFocus::Move;
    switch (k) {
        case Key::Left:
        case Key::A:
            direction(D::Left, M::Left, down);
            break;
        case Key::Right:
        case Key::D:
            direction(D::Right, M::Right, down);
            break;
        case Key::Up:
        case Key::W:
            direction(D::Up, M::Up, down);
            break;
        case Key::Down:
        case Key::S:
            direction(D::Down, M::Down, down);
            break;
        case Key::Shift:
            shiftHeld = down;
            slingControl.setFine(down);
            break;
        case Key::Space:
            press(down, kBySpace);
            break;
        case Key::Enter:
            press(down, kByEnter);
            break;
        case Key::Escape:
            if (down) back();
            break;
        case Key::P:
            if (down) tapTagged(setup.pauseTag);
            break;
        case Key::Tab:
            if (down && !slingControl.isDown()) focusMove(shiftHeld ? M::Previous : M::Next);
            break;
        case Key::Count:
            break;
    }
}

void PlayerControls::button(PadButton b, bool down) {
    keysBefore = keyMode;
    keyMode = true;
    using M = MenuFocus::Move;
    switch (b) {
        case PadButton::A:
            if (down && slingControl.isStickPull()) {
                slingControl.letGo();
                return;
            }
            press(down, kByPadA);
            break;
        case PadButton::X:
        case PadButton::RightShoulder:
            if (down && slingControl.isStickPull()) slingControl.letGo();
            break;
        case PadButton::B:
        case PadButton::Back:
            if (down) back();
            break;
        case PadButton::Start:
            if (down) tapTagged(setup.pauseTag);
            break;
        case PadButton::DpadUp:
            if (down && !slingControl.isDown()) focusMove(M::Up);
            break;
        case PadButton::DpadDown:
            if (down && !slingControl.isDown()) focusMove(M::Down);
            break;
        case PadButton::DpadLeft:
            if (down && !slingControl.isDown()) focusMove(M::Left);
            break;
        case PadButton::DpadRight:
            if (down && !slingControl.isDown()) focusMove(M::Right);
            break;
        case PadButton::Y:
        case PadButton::LeftShoulder:
        case PadButton::Count:
            break;
    }
}

void PlayerControls::axis(PadAxis a, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    if (a == PadAxis::LeftX)
        stick.x = value;
    else if (a == PadAxis::LeftY)
        stick.y = value;
    else
        return;
    keysBefore = keyMode;
    if (std::fabs(value) >= SlingControl::kStickGrab) keyMode = true;
    slingControl.setStick(stick.x, stick.y);
}

void PlayerControls::stickMenus() {
    // Without a battle to pull in, the stick steps through the buttons.
    const float len = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // One push gives one step: the stick has to come back below kStickRearm before the next one
    // counts. Lengths between the two thresholds change nothing, so jitter near one of them does
    // not repeat the step.
    if (len < kStickRearm) {
        stickArmed = true;
        return;
    }
    if (!stickArmed || len < kStickStep) return;
    stickArmed = false;
    using M = MenuFocus::Move;
    // The larger axis wins and a tie goes to the vertical: (0.5, 0.5) moves Down, as positive y
    // points down here.
    const M move = std::fabs(stick.x) > std::fabs(stick.y) ? (stick.x > 0 ? M::Right : M::Left)
                                                           : (stick.y > 0 ? M::Down : M::Up);
    focusMove(move);
}

void PlayerControls::pointerUsed() {
    keyMode = false;
    menuFocus.hide();
}

void PlayerControls::releaseAll() {
    grabbedBy = -1;
    shiftHeld = false;
    stick = Vec2();
    slingControl.releaseAll();
    pending.clear();  // what was pressed before the window went away is stale
}

void PlayerControls::update() {
    Node* now = root();
    if (now != nullptr && now != lastRoot) {
        const bool intoPanel = panelOverlay() != nullptr;
        if (intoPanel && rootUnderPanel == nullptr) {
            rootUnderPanel = lastRoot;
            placeUnderPanel = menuFocus.place();
        }
        menuFocus.forget();  // a new screen starts at its first button
        // Back from the panel to the same screen: where the focus was.
        backFromPanel = !intoPanel && now == rootUnderPanel;
        if (backFromPanel) menuFocus.setPlace(placeUnderPanel);
        if (!intoPanel) rootUnderPanel = nullptr;
        autoPlaced = false;
        lastRoot = now;
    }
    const bool pulls = anchor().has_value();
    if (pulls && !hadAnchor) menuFocus.hide();  // the battle began: hands on the sling
    hadAnchor = pulls;
    if (pulls) pending.clear();  // the battle takes the keys as they come

    // The buttons are at rest when they stand where they stood a frame ago.
    MenuFocus::allItems(now, latest);
    const bool still = now != nullptr && now == seenRoot && sameTargets(latest, seen);
    movingFrames = still ? 0 : movingFrames + 1;
    seen.swap(latest);  // both keep their memory for the next frames
    seenRoot = now;
    if (!pending.empty() && ++pendingAge > kPendingFrames) pending.clear();

    updating = true;
    settledNow = now != nullptr && (still || movingFrames >= kSettleFrames) &&
                 MenuFocus::hasTarget(now, canvas());
    if (!pulls && !slingControl.isDown()) stickMenus();
    menuFocus.refresh(now, canvas());
    if (settledNow && !pulls) {
        // Other buttons came in under a focus the game placed: it goes where
        // a player presses next (off the back button that stood alone).
        const bool arrived = autoPlaced && menuFocus.isShown() && !sameTargets(seen, placedAmong);
        if (arrived) menuFocus.hide();
        if ((keyMode && !menuFocus.isShown()) || arrived) placeFocus(now);
        runPending(now);
    }
    updating = false;
    if (pulls || slingControl.isDown()) slingControl.update();
}

}  // namespace engine
