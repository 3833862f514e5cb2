/*
 * Shows one page of a list at a time and moves between pages by button, key, pad or swipe. Every
 * step goes through Step, which lets GoToScreen clamp and show the page and then adds the sound
 * and the slide; a direct GoToScreen call has neither. Start records where each page rests before
 * anything moves it, and Show and the slide both return pages to those places.
 */
#include "shell/MapPages.h"

#include <algorithm>
#include <cmath>

#include "core/SoundPlayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIEventSystem.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "shell/AudioClips.h"

namespace sv {

const MessageTable& MapPages::Messages() const {
    static const MessageTable table{Answer<&MapPages::NextScreen>("NextScreen"),
                                    Answer<&MapPages::PreviousScreen>("PreviousScreen"),
                                    Answer<&MapPages::GoToScreen>("GoToScreen")};
    return table;
}

void MapPages::Reflect(FieldVisitor& v) {
    v.Field("pages", pages);
    v.Field("btnPrevious", btnPrevious);
    v.Field("btnNext", btnNext);
    v.Field("currentPage", currentPage);
    v.Field("swipeDistance", swipeDistance);
    v.Field("swipeMinY", swipeMinY);
    v.Field("swipeMaxY", swipeMaxY);
    v.Field("slideDistance", slideDistance);
    v.Field("slideSeconds", slideSeconds);
}

void MapPages::Awake() {
    // The callbacks capture this, so OnDestroy must remove them, using the same owner pointer,
    // before the object is gone.
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("NextScreen", [this] { NextScreen(); }, this);
    ops.Register("PreviousScreen", [this] { PreviousScreen(); }, this);
}

void MapPages::OnDestroy() { world().services().Get<UIOperations>().UnregisterAll(this); }

void MapPages::Start() {
    // Read once the whole screen is built: the pages may come after this component in its layout.
    for (const std::string& name : pages) {
        GameObject* o = world().FindIncludingInactive(name);
        // A page that is not found still gets an entry, which keeps rest_ in step with the indexes
        // of pages.
        rest_.push_back(o ? o->transform().localPosition() : Vec2{});
    }
    Show();
}

void MapPages::GoToScreen(int page) {
    if (pages.empty()) return;
    currentPage = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    Show();
}

void MapPages::NextScreen() { Step(1); }
void MapPages::PreviousScreen() { Step(-1); }

void MapPages::Step(int by) {
    const int before = currentPage;
    GoToScreen(currentPage + by);
    // At either end the clamp leaves the page unchanged, so there is no sound or slide. With three
    // pages, a step on from page 2 asks for 3 and gets 2 again. An empty list also stops here,
    // before pages is indexed.
    if (currentPage == before) return;
    const AudioClips* clips = AudioClips::current();
    world().services().Get<SoundPlayer>().PlaySound(clips ? clips->btnMapSwipe : "btnMapSwipe");
    Engine* e = Engine::Of(world());
    GameObject* page = world().FindIncludingInactive(pages[static_cast<std::size_t>(currentPage)]);
    if (!e || !page || static_cast<std::size_t>(currentPage) >= rest_.size()) return;
    // The next map comes in from the right, the one before from the left.
    const Vec2 rest = rest_[static_cast<std::size_t>(currentPage)];
    page->transform().SetLocalPosition(rest + Vec2{by > 0 ? slideDistance : -slideDistance, 0.0f});
    TweenOptions slide;
    // Real time lets the slide finish even when the game's time scale is zero.
    slide.realTime = true;
    e->tweens().MoveLocal(*page, rest, slideSeconds, slide);
}

void MapPages::Update() {
    Engine* e = Engine::Of(world());
    if (!e) return;
    // A dialog or panel over the maps keeps them where they are.
    if (e->ui().TopModal()) {
        // Forgetting the touch stops a drag begun before the dialog from turning the page once it
        // closes.
        swipeTouch_ = -1;
        return;
    }
    const Input& input = e->input();
    if (input.KeyPressed(Key::E) || input.PadPressed(Input::PadSwitch)) NextScreen();
    else if (input.KeyPressed(Key::Q) || input.PadPressed(Input::PadHeal)) PreviousScreen();
    WatchSwipe();
}

// Needs an engine, which Update has checked before calling. One touch is followed at a time, and
// further fingers are ignored until it ends.
void MapPages::WatchSwipe() {
    const Input& input = Engine::Of(world())->input();
    for (const Input::Touch& t : input.touches()) {
        if (t.phase == Input::Touch::Phase::Began && swipeTouch_ < 0 && t.position.y >= swipeMinY &&
            t.position.y <= swipeMaxY) {
            swipeTouch_ = t.id;
            swipeFrom_ = t.position;
        }
        // This test comes after the start test, so a touch pressed and released within one frame
        // is handled in a single pass.
        if (t.id != swipeTouch_ || (t.phase != Input::Touch::Phase::Ended && !t.releasedSameFrame)) continue;
        swipeTouch_ = -1;
        const Vec2 moved = t.position - swipeFrom_;
        // Only the distance between start and end counts. A move of (-200, 100) passes, as 200 is
        // at least 160 and at least 150; (-200, 150) fails because it needs 225.
        if (std::fabs(moved.x) < swipeDistance || std::fabs(moved.x) < 1.5f * std::fabs(moved.y)) continue;
        // Dragging the map to the left brings in the one on its right.
        if (moved.x < 0.0f) NextScreen();
        else PreviousScreen();
    }
}

void MapPages::Show() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (GameObject* o = world().FindIncludingInactive(pages[i])) {
            o->SetActive(static_cast<int>(i) == currentPage);
            // Undoes the offset of a slide that was cut short. Before Start has run rest_ is empty
            // and positions are left alone.
            if (i < rest_.size()) o->transform().SetLocalPosition(rest_[i]);
        }
    }
    if (GameObject* o = world().FindIncludingInactive(btnPrevious)) o->SetActive(currentPage > 0);
    if (GameObject* o = world().FindIncludingInactive(btnNext)) o->SetActive(currentPage + 1 < static_cast<int>(pages.size()));
}

}  // namespace sv
