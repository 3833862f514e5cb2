// The object model's promises: lifecycle order, message delivery, delayed calls and routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

// Records every lifecycle call and message it sees, tagged with its name.
class Probe : public Component {
public:
    // Probes can share one journal, which shows the order of calls across components as well as
    // within one. The journal is borrowed and must live as long as the probe writes to it.
    explicit Probe(std::vector<std::string>* journal, std::string name = "probe")
        : journal_(journal), name_(std::move(name)) {}
    // Leaves the journal null, so Note records nothing; enough for a probe whose message table is
    // all that is looked at.
    Probe() = default;

    std::string_view TypeName() const override { return "Probe"; }
    const MessageTable& Messages() const override {
        // A function-local static: built on the first call and shared by all probes. The name in
        // an entry is what senders use, and the method's parameter gives the argument kind, such
        // as int for TakeDamage and none for Ping.
        static const MessageTable table{Answer<&Probe::TakeDamage>("TakeDamage"), Answer<&Probe::Ping>("Ping"),
                                        Answer<&Probe::SetSpeed>("SetSpeed"), Answer<&Probe::SwitchOff>("SwitchOff")};
        return table;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void TakeDamage(int amount) { Note("TakeDamage " + std::to_string(amount)); }
    void Ping() { Note("Ping"); }
    // Cast to int because to_string of a float would write 3.000000; the tests compare against a
    // plain 3.
    void SetSpeed(float speed) { Note("SetSpeed " + std::to_string(static_cast<int>(speed))); }
    void SwitchOff() {
        Note("SwitchOff");
        // Deactivates the probe's own object while a message to it is still being delivered, so
        // the OnDisable notes land before SendMessage returns.
        gameObject().SetActive(false);
    }

private:
    void Note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        Log::SetCapture([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        Log::SetStderrEnabled(true);
    }
    // Matches a part of a line, so a test need not repeat the whole wording. Lines pile up over a
    // test until it clears them.
    bool Logged(std::string_view text) const {
        for (const auto& l : logged) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    World world;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
};

TEST_F(WorldTest, LifecycleRunsInOrderAndStopsForInactiveAndDisabled) {
    GameObject& o = world.CreateObject("A");
    Probe& p = o.AddComponent<Probe>(&journal);
    // Both calls happen inside AddComponent, before any frame; Start waits for the first Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));

    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:Start", "probe:FixedUpdate", "probe:Update", "probe:LateUpdate"}));

    journal.clear();
    p.SetEnabled(false);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:OnDisable"}));

    journal.clear();
    p.SetEnabled(true);
    // Enabling and deactivating take effect at once, so the Step that follows adds no phase call,
    // and Start does not run again for the re-enabled probe.
    o.SetActive(false);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:OnEnable", "probe:OnDisable"}));

    journal.clear();
    o.SetActive(true);
    world.Destroy(o);
    EXPECT_EQ(journal.back(), "probe:OnEnable") << "destroy waits for the end of the frame";
    world.Step();
    // No Update or other phase call shows up between OnEnable and OnDisable: an object waiting for
    // destruction takes no part in the frame that removes it.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:OnEnable", "probe:OnDisable", "probe:OnDestroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(WorldTest, AwakeWaitsUntilTheObjectIsFirstActiveAndStartRunsOnce) {
    GameObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("Child", &parent);
    // The child itself is active but its parent is not, so even Awake is held back until the
    // parent is switched on.
    child.AddComponent<Probe>(&journal);
    world.Step();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
    EXPECT_TRUE(child.activeInHierarchy());
    journal.clear();
    // Start runs in this Step. The parent then goes off and on, and the second Step must not run
    // Start again, so the count over both frames is 1.
    world.Step();
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step();
    int starts = 0;
    for (const auto& j : journal) starts += j == "probe:Start";
    EXPECT_EQ(starts, 1);
}

TEST_F(WorldTest, MessagesReachEveryAnsweringComponentOfTheTargetOnly) {
    GameObject& target = world.CreateObject("Target");
    target.AddComponent<Probe>(&journal, "first");
    target.AddComponent<Probe>(&journal, "second");
    GameObject& child = world.CreateObject("Child", &target);
    child.AddComponent<Probe>(&journal, "child");
    journal.clear();

    // The result counts the components that answered: two on the target, with the child's probe
    // left out. They are called in the order they were added.
    EXPECT_EQ(world.SendMessage(target, "TakeDamage", MessageArg::Int(7)), 2);
    EXPECT_EQ(world.SendMessage(target, "SetSpeed", MessageArg::Float(3.0f)), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:TakeDamage 7", "second:TakeDamage 7", "first:SetSpeed 3",
                                                 "second:SetSpeed 3"}));
}

TEST_F(WorldTest, InactiveTargetsHearNothingAndSwitchingOffEndsDelivery) {
    GameObject& target = world.CreateObject("Target");
    target.AddComponent<Probe>(&journal, "first");
    target.AddComponent<Probe>(&journal, "second");
    journal.clear();

    // The first probe's handler switches the object off, so the second gets OnDisable but not the
    // message, and just one answer is counted.
    EXPECT_EQ(world.SendMessage(target, "SwitchOff"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:SwitchOff", "first:OnDisable", "second:OnDisable"}));
    journal.clear();
    EXPECT_EQ(world.SendMessage(target, "Ping"), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Logged("no receiver")) << "an inactive target is not a missing receiver";
}

TEST_F(WorldTest, RequiredOptionalAndUnknownMessages) {
    GameObject& target = world.CreateObject("Target");
    target.AddComponent<Probe>(&journal);
    GameObject& deaf = world.CreateObject("Deaf");

    struct Case {
        const char* name;
        MessageArg arg;
        bool required;
        const char* expectedLog;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {"Ping", MessageArg::None(), true, "has no receiver on Deaf"},
        {"Ping", MessageArg::None(), false, nullptr},
        {"TakeDamage", MessageArg::Float(1.0f), true, "has no receiver on Deaf"},  // wrong argument kind
        {"RemoveAllSaves", MessageArg::None(), false, "unknown message \"RemoveAllSaves\""},
    };
    for (const Case& c : cases) {
        logged.clear();
        world.SendMessage(deaf, c.name, c.arg, c.required);
        // Without braces the else still pairs with this if, because gtest's assertion macros are
        // written to stand in an if/else.
        if (c.expectedLog) EXPECT_TRUE(Logged(c.expectedLog)) << c.name;
        else EXPECT_TRUE(logged.empty()) << c.name;
    }
    logged.clear();
    // This target does have a component, unlike Deaf, and the unknown name still gets no answer
    // from it.
    EXPECT_EQ(world.SendMessage(target, "RemoveAllSaves"), 0) << "an unknown name never reaches an operation";
}

// Runs what it is given in its Update, as game code that switches others on and off does.
class OnUpdate : public Component {
public:
    std::string_view TypeName() const override { return "OnUpdate"; }
    void Update() override {
        // Several cases pass nullptr as their action, which makes an empty std::function; calling
        // that would throw.
        if (act) act();
    }
    std::function<void()> act;
};

// A frame's phase calls, in creation order, whoever is live when its turn comes: one switched on
// by an earlier one this frame runs this frame, one switched on by a later one waits a frame, and
// switching off and on again between two turns neither skips nor doubles a call.
TEST_F(WorldTest, PhasesCallWhoeverIsLiveWhenItsTurnComes) {
    GameObject& early = world.CreateObject("Early");
    early.AddComponent<Probe>(&journal, "early");
    GameObject& switcher = world.CreateObject("Switcher");
    OnUpdate& act = switcher.AddComponent<OnUpdate>();
    GameObject& late = world.CreateObject("Late");
    Probe& lateProbe = late.AddComponent<Probe>(&journal, "late");
    world.Step();  // everyone has started

    auto updates = [this] {
        std::vector<std::string> out;
        for (const auto& j : journal) {
            // The colon matters: FixedUpdate and LateUpdate also end in Update, but their notes
            // read early:FixedUpdate, with no colon right before Update.
            if (j.ends_with(":Update")) out.push_back(j);
        }
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> before;  // between frames
        std::function<void()> during;  // in the switcher's Update
        std::vector<std::string> expected;
    };
    // The cases share one world and start from the state the previous one left, so their order
    // counts. After the first, both objects are off; in the second the switcher turns both on, but
    // early's turn has passed, so late alone updates. By the third both are live.
    const Case cases[] = {
        {"both off", [&] { early.SetActive(false); late.SetActive(false); }, nullptr, {}},
        {"switched on during the frame", nullptr, [&] { early.SetActive(true); late.SetActive(true); },
         {"late:Update"}},
        {"both on again", nullptr, nullptr, {"early:Update", "late:Update"}},
        {"off and on again before its turn", nullptr, [&] { late.SetActive(false); late.SetActive(true); },
         {"early:Update", "late:Update"}},
        {"a component disabled before its turn", nullptr, [&] { lateProbe.SetEnabled(false); }, {"early:Update"}},
        {"enabled again", nullptr, [&] { lateProbe.SetEnabled(true); }, {"early:Update", "late:Update"}},
    };
    for (const Case& c : cases) {
        if (c.before) c.before();
        act.act = c.during;
        journal.clear();
        world.Step();
        EXPECT_EQ(updates(), c.expected) << c.what;
    }
}

// A probe kind that extends the probe's table: it answers "Ping" its own way, adds "Shout",
// and keeps the rest of what the probe answers without naming it again.
class LoudProbe : public Probe {
public:
    using Probe::Probe;
    std::string_view TypeName() const override { return "LoudProbe"; }
    const MessageTable& Messages() const override {
        // The base's entries go in first and this class's own are laid over them, so a message
        // added to Probe is answered here too without a change.
        static const MessageTable table{Probe::Messages(),
                                        {Answer<&LoudProbe::Ping>("Ping"), Answer<&LoudProbe::Shout>("Shout")}};
        return table;
    }
    // Ping is not virtual in Probe, so this merely hides it. It is the entry in this class's table
    // that makes the message arrive here instead of at Probe's version.
    void Ping() { ++loudPings; }
    void Shout() { ++shouts; }
    int loudPings = 0;
    int shouts = 0;
};

TEST_F(WorldTest, ADerivedTableExtendsItsBasesAndOverridesByNameAndArgument) {
    GameObject& target = world.CreateObject("Target");
    auto& loud = target.AddComponent<LoudProbe>(&journal, "loud");
    journal.clear();

    EXPECT_EQ(world.SendMessage(target, "TakeDamage", MessageArg::Int(3)), 1) << "inherited from the base";
    EXPECT_EQ(world.SendMessage(target, "Ping"), 1) << "answered once, by the override";
    EXPECT_EQ(world.SendMessage(target, "Shout"), 1);
    // Had the base's Ping run as well, loud:Ping would stand in the journal too.
    EXPECT_EQ(journal, std::vector<std::string>{"loud:TakeDamage 3"});
    EXPECT_EQ(loud.loudPings, 1);
    EXPECT_EQ(loud.shouts, 1);

    // The base's entries keep their places, the override stands where the base's entry stood,
    // and the base's own table is left as it was.
    std::vector<std::string_view> names;
    for (const MessageEntry& e : loud.Messages().Entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"TakeDamage", "Ping", "SetSpeed", "SwitchOff", "Shout"}));
    Probe plain;
    EXPECT_EQ(plain.Messages().Entries().size(), 4u);
    EXPECT_EQ(world.SendMessage(target, "SetSpeed", MessageArg::Float(2.0f)), 1);
    EXPECT_EQ(world.SendMessage(target, "Ping", MessageArg::Int(1), false), 0) << "another argument kind is another entry";
}

// Counts its own delayed calls.
class Ticker : public Component {
public:
    std::string_view TypeName() const override { return "Ticker"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&Ticker::Tick>("Tick")};
        return table;
    }
    void Tick() { ++ticks; }
    // A coroutine without an end of its own: it runs until it is stopped or its object is
    // deactivated or destroyed. It counts after a wait completes, so a wait that is cut short adds
    // nothing.
    Routine CountSeconds(bool real) {
        for (;;) {
            if (real) co_await WaitRealSeconds(1.0);
            else co_await WaitSeconds(1.0);
            ++seconds;
        }
    }
    int ticks = 0;
    int seconds = 0;
};

void StepSeconds(World& world, double seconds) {
    // At 60 frames a second, 2.0 seconds are 120 steps. Adding 0.5 rounds to the nearest frame,
    // since the cast alone would drop one if the product came out just below a whole number.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) world.Step();
}

TEST_F(WorldTest, DelayedCallsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        int expectedTicksAfterTwoRealSeconds;
    };
    // 120 frames at full speed reach the due times 0.5, 1.0, 1.5 and 2.0, the last on the final
    // frame: 4 ticks. At half speed game time gets to 1.0, which gives 2; at scale 0 it never
    // moves.
    for (const Case c : {Case{1.0f, 4}, Case{0.5f, 2}, Case{0.0f, 0}}) {
        World w;
        GameObject& o = w.CreateObject("T");
        Ticker& t = o.AddComponent<Ticker>();
        w.SetTimeScale(c.timeScale);
        t.InvokeRepeating("Tick", 0.5f, 0.5f);
        StepSeconds(w, 2.0);
        EXPECT_EQ(t.ticks, c.expectedTicksAfterTwoRealSeconds) << "time scale " << c.timeScale;
    }
}

// Schedules one delayed or repeated call of its own from the phase it is told, on the first
// frame, and notes the frames the call fires on.
class FrameNoter : public Component {
public:
    enum class From { BeforeFirstFrame, Update, LateUpdate };
    FrameNoter(From from, float delay, float rate) : from_(from), delay_(delay), rate_(rate) {}
    std::string_view TypeName() const override { return "FrameNoter"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&FrameNoter::Fire>("Fire")};
        return table;
    }
    void Schedule() {
        // A rate of 0 means a single call, as in the table of cases below.
        if (rate_ > 0.0f) InvokeRepeating("Fire", delay_, rate_);
        else Invoke("Fire", delay_);
    }
    void Update() override {
        // The frame check makes Update schedule once; without it a new call would be added on
        // later frames too.
        if (from_ == From::Update && time().frameCount == 1) Schedule();
    }
    void LateUpdate() override {
        if (from_ == From::LateUpdate && time().frameCount == 1) Schedule();
    }
    // Keeps the frame number rather than a time, so expectations are exact whole numbers.
    void Fire() { fired.push_back(time().frameCount); }
    std::vector<std::uint64_t> fired;

private:
    From from_;
    float delay_;
    float rate_;
};

// A call due at game time T fires on the first frame whose game time has reached T, wherever in
// a frame it was scheduled, and a repeated call's k-th firing is due at its first plus k periods.
TEST_F(WorldTest, DelayedCallsFireOnTheFirstFrameThatReachesTheirDueTime) {
    using From = FrameNoter::From;
    struct Case {
        const char* what;
        From from;
        float timeScale, delay, rate;  // rate 0: once
        std::vector<std::uint64_t> frames;  // the first firings; frame 1 is the first step, at 1/60 s
    };
    // From Update on frame 1, half a second is 30 frames, due on 31; before the first frame the
    // clock is at 0, so it is 30. At half speed a frame adds 1/120 s, hence 61. The zero-delay
    // rows place delayed calls after Update and before LateUpdate. A period of 0.025 s is 1.5
    // frames, so firings are due at 1, 2.5, 4, 5.5 and land on 1, 3, 4, 6.
    const Case cases[] = {
        {"half a second from Update", From::Update, 1.0f, 0.5f, 0.0f, {31}},
        {"half a second from LateUpdate", From::LateUpdate, 1.0f, 0.5f, 0.0f, {31}},
        {"half a second before the first frame", From::BeforeFirstFrame, 1.0f, 0.5f, 0.0f, {30}},
        {"one frame from Update", From::Update, 1.0f, 1.0f / 60.0f, 0.0f, {2}},
        {"no delay from Update runs in the same frame", From::Update, 1.0f, 0.0f, 0.0f, {1}},
        {"no delay from LateUpdate waits for the next", From::LateUpdate, 1.0f, 0.0f, 0.0f, {2}},
        {"a tenth (a float a little over it) is six frames", From::Update, 1.0f, 0.1f, 0.0f, {7}},
        {"slow motion doubles the frames", From::Update, 0.5f, 0.5f, 0.0f, {61}},
        {"repeated every quarter second", From::Update, 1.0f, 0.5f, 0.25f, {31, 46, 61, 76, 91}},
        {"a period of a frame and a half keeps its beat", From::Update, 1.0f, 0.0f, 0.025f,
         {1, 3, 4, 6, 7, 9, 10, 12}},
    };
    for (const Case& c : cases) {
        World w;
        w.SetTimeScale(c.timeScale);
        GameObject& o = w.CreateObject("T");
        FrameNoter& n = o.AddComponent<FrameNoter>(c.from, c.delay, c.rate);
        // No phase runs outside Step, so this case has to be scheduled by hand, after the
        // component is added and before the first frame.
        if (c.from == From::BeforeFirstFrame) n.Schedule();
        // Stops once enough firings are seen. The limit of 200 frames ends the loop if the call
        // never fires, and lies well past 91, the latest frame expected.
        for (int frame = 0; frame < 200 && n.fired.size() < c.frames.size(); ++frame) w.Step();
        EXPECT_EQ(n.fired, c.frames) << c.what;
    }
}

// Ten minutes of a repeated call: every firing stays on its own frame, none lost or doubled.
TEST_F(WorldTest, ARepeatedCallDoesNotDriftOverALongRun) {
    World w;
    GameObject& o = w.CreateObject("T");
    FrameNoter& n = o.AddComponent<FrameNoter>(FrameNoter::From::BeforeFirstFrame, 0.1f, 0.1f);
    n.Schedule();
    StepSeconds(w, 600.0);
    // 600 seconds are 36,000 frames and a tenth of a second is 6, so 6000 firings, the last on the
    // final frame. The size is asserted first so a wrong count stops the test there.
    ASSERT_EQ(n.fired.size(), 6000u);
    // 0.1f is a little more than a tenth, and over 6000 periods the excess grows to about 9
    // microseconds. That must not push a firing to the next frame.
    for (std::size_t k = 0; k < n.fired.size(); ++k) ASSERT_EQ(n.fired[k], 6 * (k + 1)) << "firing " << k;
}

TEST_F(WorldTest, RoutinesWaitGameOrRealSeconds) {
    World w;
    GameObject& o = w.CreateObject("T");
    Ticker& game = o.AddComponent<Ticker>();
    Ticker& real = o.AddComponent<Ticker>();
    // Both routines are called count without clashing, because a name belongs to the component
    // that started it.
    game.StartRoutine("count", game.CountSeconds(false));
    real.StartRoutine("count", real.CountSeconds(true));
    w.SetTimeScale(0.5f);
    StepSeconds(w, 4.0);
    // Four real seconds at half speed are two game seconds, so the same loop counts 2 with one
    // kind of wait and 4 with the other.
    EXPECT_EQ(game.seconds, 2);
    EXPECT_EQ(real.seconds, 4);
    w.SetTimeScale(0.0f);
    StepSeconds(w, 2.0);
    EXPECT_EQ(game.seconds, 2) << "game time stands still while paused";
    EXPECT_EQ(real.seconds, 6) << "real-time countdowns keep running in a pause";
    real.StopRoutine("count");
    StepSeconds(w, 2.0);
    EXPECT_EQ(real.seconds, 6);
}

TEST_F(WorldTest, NothingScheduledRunsIntoADestroyedOrDeactivatedObject) {
    World w;
    GameObject& a = w.CreateObject("A");
    Ticker& ta = a.AddComponent<Ticker>();
    ta.Invoke("Tick", 0.1f);
    ta.StartRoutine("count", ta.CountSeconds(false));
    // Taken while the component is alive: after the steps below the reference ta may no longer be
    // used, and the handle is what can still be asked.
    ComponentHandle handle = ta.handle();
    w.Destroy(a);
    StepSeconds(w, 2.0);
    EXPECT_FALSE(handle) << "the handle of a destroyed component resolves to nothing";

    GameObject& b = w.CreateObject("B");
    Ticker& tb = b.AddComponent<Ticker>();
    tb.Invoke("Tick", 0.5f);
    tb.StartRoutine("count", tb.CountSeconds(false));
    b.SetActive(false);
    // Both are cancelled by the deactivation itself, with no frame in between, and switching the
    // object back on does not bring them back.
    EXPECT_FALSE(tb.IsRoutineRunning("count"));
    EXPECT_FALSE(tb.IsInvoking("Tick"));
    b.SetActive(true);
    StepSeconds(w, 2.0);
    EXPECT_EQ(tb.ticks, 0);
    EXPECT_EQ(tb.seconds, 0);
}

TEST_F(WorldTest, InvokingAnUndeclaredOperationIsRefused) {
    GameObject& o = world.CreateObject("T");
    Ticker& t = o.AddComponent<Ticker>();
    // The refusal comes when the call is made: it is logged and nothing is left pending, though no
    // frame has run.
    t.Invoke("Explode", 0.0f);
    EXPECT_TRUE(Logged("no operation \"Explode\""));
    EXPECT_FALSE(t.IsInvoking("Explode"));
}

TEST_F(WorldTest, FindByNamePathAndTagSeesActiveObjectsOnly) {
    GameObject& hud = world.CreateObject("HUD");
    GameObject& pause = world.CreateObject("Pause", &hud);
    pause.SetTag("Dialog");
    // A second Pause at the root, so the path lookup has to respect the parent and not just the
    // last name.
    world.CreateObject("Pause");
    EXPECT_EQ(world.Find("HUD/Pause"), &pause);
    EXPECT_EQ(world.FindWithTag("Dialog"), &pause);
    // The dialog's own switch is untouched; it drops out of the searches because its parent is
    // off.
    hud.SetActive(false);
    EXPECT_EQ(world.Find("HUD/Pause"), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("HUD/Pause"), &pause);
    EXPECT_EQ(world.FindWithTag("Dialog"), nullptr);
}

// Repeated finds are remembered; renames, re-parenting and destruction must still change the
// answer to the first match in creation order, as a fresh search would give.
TEST_F(WorldTest, RepeatedFindsFollowRenamesReparentingAndDestruction) {
    GameObject& first = world.CreateObject("Panel");
    GameObject& second = world.CreateObject("Panel");
    GameObject& button = world.CreateObject("Button", &second);
    EXPECT_EQ(world.FindIncludingInactive("Panel"), &first);
    // The first Panel has no Button yet, so the search must go on to the second instead of giving
    // up at the first name that fits.
    EXPECT_EQ(world.FindIncludingInactive("Panel/Button"), &button);

    first.SetName("Old");
    EXPECT_EQ(world.FindIncludingInactive("Panel"), &second);
    // Taking the name back puts it in front again: the order is that of creation, not of naming.
    first.SetName("Panel");
    EXPECT_EQ(world.FindIncludingInactive("Panel"), &first);

    // The first panel gains a button of its own: it is now the first match of the path.
    GameObject& stray = world.CreateObject("Button");
    stray.SetParent(&first);
    EXPECT_EQ(world.FindIncludingInactive("Panel/Button"), &stray);
    GameObject& made = world.CreateObject("Button", &first);
    // No flush follows, yet the next find must already pass over stray, which is merely waiting to
    // be destroyed, and give made.
    world.Destroy(stray);
    EXPECT_EQ(world.FindIncludingInactive("Panel/Button"), &made);

    world.Destroy(first);
    world.FlushDestroys();
    EXPECT_EQ(world.FindIncludingInactive("Panel"), &second);
    // Destroying the first panel took its child made along, so the path leads to the second
    // panel's button again.
    EXPECT_EQ(world.FindIncludingInactive("Panel/Button"), &button);
}

// The first active object with a component of the type, as a walk over every object finds it,
// while the world remembers where those components are between calls.
TEST_F(WorldTest, FindObjectOfTypeFollowsActivationNewComponentsAndDestruction) {
    std::vector<std::string> journal;
    GameObject& early = world.CreateObject("Early");
    GameObject& late = world.CreateObject("Late");
    Probe& lateProbe = late.AddComponent<Probe>(&journal, "late");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &lateProbe);

    // Added after late's probe but on an object created earlier, so it becomes the answer: the
    // order of objects decides, not the order in which components were added.
    Probe& earlyProbe = early.AddComponent<Probe>(&journal, "early");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &earlyProbe);
    early.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &lateProbe);
    early.SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &earlyProbe);

    // A second one on the same object counts once its first is gone.
    Probe& second = early.AddComponent<Probe>(&journal, "second");
    // Destroys the component alone; its object stays and its second probe takes over.
    world.Destroy(earlyProbe);
    world.FlushDestroys();
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &second);
    world.Destroy(early);
    world.FlushDestroys();
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &lateProbe);
}

TEST_F(WorldTest, TransformHierarchyCarriesPositionRotationAndScale) {
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetPosition({10.0f, 0.0f});
    parent.transform().SetLocalRotation(90.0f);
    parent.transform().SetLocalScale({2.0f, 2.0f});
    GameObject& child = world.CreateObject("C", &parent);
    child.transform().SetLocalPosition({1.0f, 0.0f});
    // The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (10, 0) to (10, 2).
    Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    // The way back undoes those steps in reverse: less the parent's position it is (0, -4), turned
    // back (-4, 0), and halved (-2, 0). The tolerance is there because a float rotation by 90
    // degrees is not exact.
    child.transform().SetPosition({10.0f, -4.0f});
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(WorldTest, SceneChangeKeepsPersistentObjectsOnly) {
    GameObject& keeper = world.CreateObject("AdManager");
    world.DontDestroyOnLoad(keeper);
    world.CreateObject("LevelThing");
    world.DestroySceneObjects();
    // DestroySceneObjects, like Destroy, leaves the removal for later; the flush carries it out
    // without running a frame.
    world.FlushDestroys();
    EXPECT_NE(world.Find("AdManager"), nullptr);
    EXPECT_EQ(world.Find("LevelThing"), nullptr);
}

TEST(WorldTree, ASiblingMovesToItsPlaceAmongItsParentsChildren) {
    struct Case {
        const char* moved;
        std::size_t index;
        const char* order;
    };
    // The index is the place the child ends up in: a moved to 2 gives bca. One past the end, such
    // as 99, means last, and moving b to 1, where it already stands, changes nothing.
    const Case cases[] = {{"c", 0, "cab"}, {"a", 2, "bca"}, {"a", 99, "bca"}, {"b", 1, "abc"}};
    for (const Case& c : cases) {
        World world;
        GameObject& list = world.CreateObject("List");
        for (const char* n : {"a", "b", "c"}) world.CreateObject(n, &list);
        world.FindIncludingInactive(std::string("List/") + c.moved)->SetSiblingIndex(c.index);
        std::string order;
        for (GameObject* child : list.children()) order += child->name();
        EXPECT_EQ(order, c.order) << c.moved << " to " << c.index;
    }
    World world;
    GameObject& lone = world.CreateObject("Lone");
    lone.SetSiblingIndex(3);  // no parent: nothing to move among
    EXPECT_EQ(lone.parent(), nullptr);
}

}  // namespace
}  // namespace sv
